/*
 * Registers the cash register window with the screen registry under kScreenName and hooks the
 * "Kasa İşlemleri" menu command to openCashRegister. Opening fetches the window through the
 * registry and returns quietly when there is none. When the main menu exists, it adds the window
 * to the menu's working screens, then calls openFromMenu. Both lambdas keep a reference to app, so
 * app must outlive them.
 */
#include "cash/register/CashRegisterScreens.h"

#include "cash/register/CashRegisterWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

namespace dalvira {

void registerCashRegisterScreens(AppContext &app)
{
    app.screens().registerScreen(CashRegisterWindow::kScreenName,
                                 [&app] { return new CashRegisterWindow(app); });
    app.setMenuCommand(QStringLiteral("Kasa İşlemleri"), [&app] { openCashRegister(app); });
}

CashRegisterWindow *cashRegisterWindow(AppContext &app)
{
    return app.screens().screen<CashRegisterWindow>(CashRegisterWindow::kScreenName);
}

void openCashRegister(AppContext &app)
{
    CashRegisterWindow *window = cashRegisterWindow(app);
    if (!window)
        return;
    if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
        menu->addWorkingScreen(CashRegisterWindow::kScreenName);
    window->openFromMenu();
}

} // namespace dalvira
