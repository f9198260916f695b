/*
 * Wires the interest report screen into the app. It registers a factory that builds the window on
 * first use and binds two commands to one opener. Lookup returns the registered window, and
 * opening also records it on the main menu.
 */
#include "interest/report/InterestReportScreens.h"

#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "interest/report/InterestReportWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

namespace dalvira {

void registerInterestReportScreens(AppContext &app)
{
    app.screens().registerScreen(InterestReportWindow::kScreenName,
                                 [&app] { return new InterestReportWindow(app); });
    app.setMenuCommand(QStringLiteral("Faiz Tahakkuku"), [&app] { openInterestReport(app); });
    // The balance list's command is only attached if that window can already be had when this
    // runs.
    if (BalanceListWindow *balances = balanceListWindow(app))
        balances->setCommandHandler(QStringLiteral("FAİZ/ORT.VADE RAPORU"),
                                    [&app] { openInterestReport(app); });
}

InterestReportWindow *interestReportWindow(AppContext &app)
{
    return app.screens().screen<InterestReportWindow>(InterestReportWindow::kScreenName);
}

void openInterestReport(AppContext &app)
{
    InterestReportWindow *window = interestReportWindow(app);
    if (!window)
        return;
    // Skipped without complaint when there is no main menu screen; the report still opens.
    if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
        menu->addWorkingScreen(InterestReportWindow::kScreenName);
    window->open();
}

} // namespace dalvira
