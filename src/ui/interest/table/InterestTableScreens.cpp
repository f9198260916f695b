/*
 * Registers the monthly interest table screen, hooks it to the balance list's command and opens it
 * from there. openInterestTable needs the balance list window to exist and be visible. It switches
 * that window to its general flat kind and refreshes it, and it requires at least one flat row in
 * the result. It then reads the site's monthly rate and passes the list, its report date and that
 * rate to the window's open.
 */
#include "interest/table/InterestTableScreens.h"

#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "common/Prompt.h"
#include "interest/InterestRate.h"
#include "interest/table/InterestTableWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

#include <QRadioButton>
#include <algorithm>

namespace dalvira {

namespace {

const QString kOpenCommand = QStringLiteral("GENEL DETAY FAİZ RAPORU");

// Total rows never count, and neither do rows whose flatNumber is 0, so an empty list or one
// holding only totals gives false.
bool hasFlatRows(const BalanceList &list)
{
    return std::any_of(list.rows.cbegin(), list.rows.cend(),
                       [](const BalanceRow &r) { return !r.total && r.flatNumber != 0; });
}

} // namespace

void registerInterestTableScreens(AppContext &app)
{
    app.screens().registerScreen(InterestTableWindow::kScreenName,
                                 [&app] { return new InterestTableWindow(app); });
    // The command handler is installed only if the balance list window exists at registration;
    // otherwise the command has no handler.
    if (BalanceListWindow *balances = balanceListWindow(app))
        balances->setCommandHandler(kOpenCommand, [&app] { openInterestTable(app); });
}

InterestTableWindow *interestTableWindow(AppContext &app)
{
    return app.screens().screen<InterestTableWindow>(InterestTableWindow::kScreenName);
}

void openInterestTable(AppContext &app)
{
    BalanceListWindow *balances = balanceListWindow(app);
    if (!balances)
        return;
    if (balances->isVisible()) {
        // The table works on the list of one row per flat and currency.
        balances->kindChoice(BalanceListKind::GeneralFlat)->setChecked(true);
        if (!balances->refresh())
            return; // the balance list has shown why
    }
    // A hidden balance list is never refreshed here and always leads to the message.
    if (!balances->isVisible() || !hasFlatRows(balances->list())) {
        app.prompt().information(
            kCaption,
            QStringLiteral("Bu raporu sadece \"Genel Daire Rapor\"u üzerinden kullanabilirsiniz."));
        return;
    }
    InterestTableWindow *window = interestTableWindow(app);
    if (!window)
        return;
    // The screen is added to the main menu's working screens before the rate is read, so it is
    // listed even when the rate error below stops the opening.
    if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
        menu->addWorkingScreen(InterestTableWindow::kScreenName);
    const ResultOf<double> rate = siteMonthlyRate(app.storage(), app.session().siteCode);
    if (!rate) {
        app.prompt().error(kCaption, rate.message());
        return;
    }
    window->open(balances->list(), balances->reportDate(), *rate);
}

} // namespace dalvira
