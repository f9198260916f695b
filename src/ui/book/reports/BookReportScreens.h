#pragma once

namespace dalvira {

class AppContext;
class BookReportWindow;

// "Raporlama" with its detail lists and "Hareket Raporu", and the main menu's "Gelir ve Gider
// Raporu".
void registerBookReportScreens(AppContext &app);

// The report screen of the program (nullptr while it is not registered).
BookReportWindow *bookReportWindow(AppContext &app);

} // namespace dalvira
