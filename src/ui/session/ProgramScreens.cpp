#include "session/ProgramScreens.h"

#include "backup/BackupScreens.h"
#include "balances/BalanceListReports.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "balances/TwelveMonthScreens.h"
#include "balances/sms/SmsScreens.h"
#include "bank/BankScreens.h"
#include "book/BookScreens.h"
#include "book/ReferenceScreens.h"
#include "book/transfer/TransferScreens.h"
#include "cash/CashScreens.h"
#include "cash/entry/CashEntryScreens.h"
#include "cash/entry/CashEntryWindow.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "flats/FlatRecordScreens.h"
#include "flats/FlatRecordWindow.h"
#include "flats/import/FlatImportScreens.h"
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
#include "ledger/correction/CorrectionScreens.h"
#include "ledger/notices/NoticeScreens.h"
#include "session/AppContext.h"
#include "suppliers/cards/SupplierCardScreens.h"
#include "suppliers/ledger/SupplierLedgerScreens.h"
#include "suppliers/ledger/SupplierLedgerWindow.h"

namespace dalvira {

void registerProgramScreens(AppContext &app)
{
    app.registerSessionScreens();
    registerReferenceScreens(app);
    registerBookScreens(app);
    registerFlatRecordScreens(app);
    registerFlatListScreens(app);
    registerFlatImportScreens(app);
    registerBackupScreens(app);
    registerSingleEntryScreens(app);
    registerStatementScreens(app); // after the flat list: it hands the list its statements
    registerNoticeScreens(app);    // after the statement: its report list opens "Faiz Raporu"
    registerBulkAccrualScreens(app);
    registerBatchSheetScreens(app);
    registerBalanceScreens(app);
    registerTwelveMonthScreens(app);    // after the balance list: it enables a command there
    registerCorrectionScreens(app);     // after the statement: it gives the statement two commands
    registerBalanceListReports(app);    // after the balance list: it enables two commands there
    registerInterestTableScreens(app);  // after the balance list: it enables a command there
    registerInterestReportScreens(app); // after the balance list: it enables a button there
    // The report's bulk accrual fills the batch sheet.
    if (InterestReportWindow *report = interestReportWindow(app))
        report->openBatchSheet = [&app](const SheetFill &fill) {
            return openFilledBatchSheet(app, fill);
        };
    registerInterestPaymentScreens(app);
    registerSmsScreens(app); // after the balance list: it enables commands there
    registerCashScreens(app);
    registerSupplierCardScreens(app);
    registerTransferScreens(app);
    registerSupplierLedgerScreens(app);
    registerBankScreens(app);
    // An open supplier ledger shows at once what the cash entry wrote to a firm's account.
    if (CashEntryWindow *cash = cashEntryWindow(app))
        cash->movementSaved = [saved = cash->movementSaved, &app](const CashMovement &movement) {
            if (saved)
                saved(movement);
            if (SupplierLedgerWindow *ledger = supplierLedgerWindow(app))
                ledger->movementsChanged();
        };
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
