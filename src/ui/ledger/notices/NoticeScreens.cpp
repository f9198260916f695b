/*
 * Registers the interest report screen's factory and, when the statement screen is registered and
 * obtainable, sets the statement's openInterestReport hook. That hook adds the report to the main
 * menu's working screens and opens it with the given figures and header. The hook captures app by
 * reference, so app must outlive the statement window.
 */
#include "ledger/notices/NoticeScreens.h"

#include "ledger/StatementScreens.h"
#include "ledger/StatementWindow.h"
#include "ledger/notices/StatementInterestReportWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

namespace dalvira {

void registerNoticeScreens(AppContext &app)
{
    app.screens().registerScreen(StatementInterestReportWindow::kScreenName,
                                 [&app] { return new StatementInterestReportWindow(app); });
    if (!app.screens().isRegistered(StatementWindow::kScreenName))
        return;
    // No hook is set if the statement window cannot be obtained.
    if (StatementWindow *statement = statementWindow(app)) {
        statement->notices().openInterestReport = [&app](const NoticeFigures &figures,
                                                         const QString &header) {
            StatementInterestReportWindow *window = statementInterestReportWindow(app);
            if (!window)
                return;
            if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
                menu->addWorkingScreen(StatementInterestReportWindow::kScreenName);
            window->open(figures, header);
        };
    }
}

StatementInterestReportWindow *statementInterestReportWindow(AppContext &app)
{
    return app.screens().screen<StatementInterestReportWindow>(
        StatementInterestReportWindow::kScreenName);
}

} // namespace dalvira
