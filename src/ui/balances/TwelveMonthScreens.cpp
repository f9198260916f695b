/*
 * Registers the twelve-month report screen and wires three entry points to openTwelveMonthReport:
 * the main menu command and, when the balance list window can be obtained, its button and popup
 * entry. Every handler captures app by reference, so the AppContext must outlive them.
 */
#include "balances/TwelveMonthScreens.h"

#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "balances/TwelveMonthWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

namespace dalvira {

void registerTwelveMonthScreens(AppContext &app)
{
    app.screens().registerScreen(TwelveMonthWindow::kScreenName,
                                 [&app] { return new TwelveMonthWindow(app); });
    app.setMenuCommand(QStringLiteral("Aylık Aidat Ödeme Raporu"),
                       [&app] { openTwelveMonthReport(app); });
    // Without the balance list window its button and popup entry get no handler and stay disabled,
    // so this must run after the balance list is registered.
    if (BalanceListWindow *balances = balanceListWindow(app)) {
        balances->setCommandHandler(QStringLiteral("AYLIK HAREKET RAPORU"),
                                    [&app] { openTwelveMonthReport(app); });
        balances->setPopupHandler(QStringLiteral("Aylık Hareket Listesi"),
                                  [&app] { openTwelveMonthReport(app); });
    }
}

TwelveMonthWindow *twelveMonthWindow(AppContext &app)
{
    return app.screens().screen<TwelveMonthWindow>(TwelveMonthWindow::kScreenName);
}

void openTwelveMonthReport(AppContext &app)
{
    TwelveMonthWindow *window = twelveMonthWindow(app);
    // No window means no menu entry and nothing shown.
    if (!window)
        return;
    if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
        menu->addWorkingScreen(TwelveMonthWindow::kScreenName);
    window->open();
}

} // namespace dalvira
