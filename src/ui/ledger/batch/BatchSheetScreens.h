#pragma once

#include "ledger/batch/BatchSheet.h"

namespace dalvira {

class AppContext;
class BatchSheetWindow;

// Registers the batch debit/credit sheet "borcalacak" with its spreadsheet import "BAAktar",
// and enables the main-menu command "Borç Alacak Girişi".
void registerBatchSheetScreens(AppContext &app);

// The screen (made on first use), or nullptr when it is not registered.
BatchSheetWindow *batchSheetWindow(AppContext &app);

// "Borç Alacak Girişi": the sheet shown with the saved sheets reread and the type list focused.
void openBatchSheet(AppContext &app);

// "EXCELDEN VERİ AL": the spreadsheet debit/credit import, which fills the sheet.
void openBatchSheetImport(AppContext &app);

// Replaces the sheet on the screen by the filled one (unsaved) and shows it.
// Typed lines not saved yet are replaced only with the user's word; false when they stay.
bool openFilledBatchSheet(AppContext &app, const SheetFill &fill);

} // namespace dalvira
