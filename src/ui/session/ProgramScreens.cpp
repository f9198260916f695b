#include "session/ProgramScreens.h"

#include "backup/BackupScreens.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "book/BookScreens.h"
#include "book/ReferenceScreens.h"
#include "book/transfer/TransferScreens.h"
#include "cash/CashScreens.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "flats/FlatRecordScreens.h"
#include "flats/FlatRecordWindow.h"
#include "interest/payment/InterestPaymentScreens.h"
#include "interest/report/InterestReportScreens.h"
#include "interest/report/InterestReportWindow.h"
#include "interest/table/InterestTableScreens.h"
#include "interest/table/InterestTableWindow.h"
#include "ledger/BulkAccrualScreens.h"
#include "ledger/SingleEntryScreens.h"
#include "ledger/SingleEntryWindow.h"
#include "ledger/StatementScreens.h"
#include "ledger/batch/BatchSheetScreens.h"
#include "session/AppContext.h"
#include "suppliers/cards/SupplierCardScreens.h"
#include "suppliers/ledger/SupplierLedgerScreens.h"

namespace dalvira {

void registerProgramScreens(AppContext &app)
{
    app.registerSessionScreens();
    registerReferenceScreens(app);
    registerBookScreens(app);
    registerFlatRecordScreens(app);
    registerFlatListScreens(app);
    registerBackupScreens(app);
    registerSingleEntryScreens(app);
    registerStatementScreens(app); // after the flat list: it hands the list its statements
    registerBulkAccrualScreens(app);
    registerBatchSheetScreens(app);
    registerBalanceScreens(app);
    registerInterestTableScreens(app);  // after the balance list: it enables a command there
    registerInterestReportScreens(app); // after the balance list: it enables a button there
    // The report's bulk accrual fills the batch sheet.
    if (InterestReportWindow *report = interestReportWindow(app))
        report->openBatchSheet = [&app](const SheetFill &fill) {
            return openFilledBatchSheet(app, fill);
        };
    registerInterestPaymentScreens(app);
    registerCashScreens(app);
    registerSupplierCardScreens(app);
    registerTransferScreens(app);
    registerSupplierLedgerScreens(app);
    // The table's "Tahsilat Ekle" opens the payment screen; a saved payment rebuilds the table.
    if (InterestTableWindow *table = interestTableWindow(app))
        table->openPayment = [&app, table](const InterestPaymentOpening &opening) {
            openInterestPayment(app, opening, [table] { table->refreshAfterPayment(); });
        };
    app.onProgramEnd = [&app] { runAutomaticBackups(app); };

    if (BalanceListWindow *balances = balanceListWindow(app)) {
        balances->openStatement = [&app](const StatementRequest &request) {
            openStatement(app, request);
        };
        balances->openPaymentEntry = [&app](const PaymentEntryRequest &request) {
            SingleEntryWindow::Prefill prefill;
            prefill.flatNumber = request.flatNumber;
            prefill.type = request.type;
            singleEntryWindow(app)->open(prefill);
        };
    }

    if (FlatListWindow *list = flatListWindow(app)) {
        list->setOpenFlatHandler([&app](qint64 hid) {
            if (auto *record =
                    app.screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName))
                record->showFlat(hid);
        });
    }
}

} // namespace dalvira
