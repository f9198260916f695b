#pragma once

namespace dalvira {

class AppContext;
class InterestReportWindow;

// Registers the interest report "faizraporumuF" and opens it from the main menu's
// "Faiz Tahakkuku" and from the balance list's "FAİZ/ORT.VADE RAPORU" (register the balance
// list first). Its openBatchSheet hook is set by whoever registers the batch sheet.
void registerInterestReportScreens(AppContext &app);

// The screen (made on first use); nullptr while it is not registered.
InterestReportWindow *interestReportWindow(AppContext &app);

// Both openings: the screen filled afresh and shown.
void openInterestReport(AppContext &app);

} // namespace dalvira
