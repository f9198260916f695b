// The supplier ledger's operations of the benchmark (see Operations.h).

#include "Baselines.h"
#include "OperationSupport.h"
#include "Operations.h"
#include "suppliers/ledger/SupplierLedger.h"

#include <QElapsedTimer>

namespace dalvira::bench {

// Times the firm balance list against its baseline. The answers match only when the row count
// agrees, and so do the debit and credit summed over every currency's totals.
Measurement Benchmark::measureSupplierBalances()
{
    Measurement m;
    m.name = QStringLiteral("supplier_balances");
    m.target = {100, 0};

    SupplierBalanceQuery query;
    query.reportDate = QDate::currentDate();
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        timer.start();
        const ResultOf<SupplierBalances> built = loadSupplierBalances(m_db, query);
        require(built.result(), "loadSupplierBalances");
        m.engineRun(elapsedMs(timer));
        // rows counts the firm rows, not the currency totals.
        m.rows = built.value().rows.size();
        Money debit, credit;
        // Debit and credit are added across all currencies' totals into one pair, which is
        // compared with the baseline's.
        for (const SupplierSums &total : built.value().totals) {
            debit += total.debit;
            credit += total.credit;
        }

        timer.start();
        const BaselineAnswer answer = supplierBalancesBaseline(m_raw, query.reportDate);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;
        m.sameAnswer = m.sameAnswer && answer.rows == m.rows &&
                       answer.debitKurus == debit.kurus() && answer.creditKurus == credit.kurus();
    }
    return m;
}

} // namespace dalvira::bench
