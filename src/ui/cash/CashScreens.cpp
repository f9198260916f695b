#include "cash/CashScreens.h"

#include "cash/documents/CashDocumentScreens.h"
#include "cash/entry/CashEntryScreens.h"
#include "cash/entry/CashReceiptPrinting.h"
#include "cash/register/CashRegisterScreens.h"
#include "cash/register/CashRegisterWindow.h"
#include "cash/reports/CashReportScreens.h"
#include "cash/reports/CashTwoDateTableWindow.h"
#include "cash/reports/CashTypeDetailWindow.h"
#include "session/AppContext.h"

namespace dalvira {

void registerCashScreens(AppContext &app)
{
    registerCashEntryScreens(app);
    registerCashDocumentScreens(app);
    registerCashRegisterScreens(app);
    registerCashReportScreens(app); // after the book's screens: it uses their two-date dialog

    CashRegisterWindow *cashRegister = cashRegisterWindow(app);
    CashEntryWindow *entry = cashEntryWindow(app);
    CashTwoDateTableWindow *table = cashTwoDateTableWindow(app);
    if (!cashRegister || !entry || !table)
        return;

    const auto openEntry = [&app](const CashEntryOpening &opening) { openCashEntry(app, opening); };
    const auto openDocuments = [&app](qint64 nid) { openCashDocuments(app, nid); };

    cashRegister->openEntry = openEntry;
    cashRegister->openDocuments = openDocuments;
    // The register prints the receipt pair: the half-page form with its two copies.
    cashRegister->printReceipt = [&app, cashRegister](qint64 nid) {
        previewCashReceipt(app, nid, CashReceiptLayout::HalfPage, cashRegister);
    };
    cashRegister->openTypeReport = [&app] { openCashTypeReport(app); };

    table->openEntry = openEntry;
    table->tableHidden = [entry] { entry->forgetTwoDateTable(); };
    for (const CashSide side : {CashSide::Collections, CashSide::Payments}) {
        if (CashTypeDetailWindow *detail = cashTypeDetailWindow(app, side)) {
            detail->openEntry = openEntry;
            detail->openDocuments = openDocuments;
            detail->cashChanged = [cashRegister] { cashRegister->refreshAll(); };
        }
    }

    // A saved movement shows in the register on its day; one opened from the two-date table
    // shows there too (the entry screen then hides itself).
    entry->movementSaved = [entry, table, cashRegister](const CashMovement &saved) {
        cashRegister->movementSaved(saved.date);
        if (entry->openedFromTwoDateTable() && table->isVisible())
            table->prepareAgain();
    };
}

} // namespace dalvira
