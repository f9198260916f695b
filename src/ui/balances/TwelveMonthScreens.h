#pragma once

namespace dalvira {

class AppContext;
class TwelveMonthWindow;

// The twelve-month report, its main menu command "Aylık Aidat Ödeme Raporu" and the balance
// list's "AYLIK HAREKET RAPORU" with its popup entry; after the balance list.
void registerTwelveMonthScreens(AppContext &app);
TwelveMonthWindow *twelveMonthWindow(AppContext &app);
void openTwelveMonthReport(AppContext &app);

} // namespace dalvira
