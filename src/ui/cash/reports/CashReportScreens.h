#pragma once

#include "cash/reports/CashTypeReport.h"

namespace dalvira {

class AppContext;
class CashTwoDateTableWindow;
class CashTypeDetailWindow;
class CashTypeReportWindow;

// The cash reports: the two-date table "kasaikitarihF", the type report "raporKasaF" with its
// two detail screens, and the work of the two-date dialog's five cash tags ("ikitariharasi",
// "ikitariharasidetay", "islemturu", "guntoplamlari" preview; "ikitarihtablo" fills the
// table). Registered after the book's screens, which register the dialog.
void registerCashReportScreens(AppContext &app);

// The register's "İşlem Türü Raporu": the type report of the current year, prepared and shown.
void openCashTypeReport(AppContext &app);

// The screens of the program (nullptr while they are not registered).
CashTwoDateTableWindow *cashTwoDateTableWindow(AppContext &app);
CashTypeReportWindow *cashTypeReportWindow(AppContext &app);
CashTypeDetailWindow *cashTypeDetailWindow(AppContext &app, CashSide side);

} // namespace dalvira
