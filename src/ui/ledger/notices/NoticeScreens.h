#pragma once

namespace dalvira {

class AppContext;
class StatementInterestReportWindow;

// The statement's "Faiz Raporu" screen, opened from the statement's report list. Register
// after the statement screens.
void registerNoticeScreens(AppContext &app);
StatementInterestReportWindow *statementInterestReportWindow(AppContext &app);

} // namespace dalvira
