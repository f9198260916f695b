// The twelve-month dues report of the benchmark (see Operations.h).

#include "Baselines.h"
#include "OperationSupport.h"
#include "Operations.h"
#include "balances/twelve/TwelveMonthReport.h"

#include <QElapsedTimer>

namespace dalvira::bench {

Measurement Benchmark::measureTwelveMonth()
{
    Measurement m;
    m.name = QStringLiteral("twelve_month");
    m.target = Target{1000, 2};

    TwelveMonthSettings settings;
    settings.reportDate = QDate::currentDate();
    settings.kind = TwelveMonthKind::GeneralFlat;
    // The period and its month boundaries are worked out once from today, outside the timed loop.
    const TwelveMonthPeriod period = twelveMonthPeriod(settings.reportDate);
    QList<QDate> monthStarts;
    for (int i = 0; i < 12; ++i)
        monthStarts << period.monthStart(i);
    // Thirteen dates in all: the twelve month starts, then the day after the period's account
    // date.
    monthStarts << period.accountDate.addDays(1);

    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        TwelveMonthReport report;
        timer.start();
        require(buildTwelveMonthReport(m_db, settings, report), "buildTwelveMonthReport");
        m.engineRun(elapsedMs(timer));
        m.rows = report.rows.size();

        timer.start();
        const BaselineAnswer answer = twelveMonthBaseline(m_raw, monthStarts);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;

        // The twelve months' charges and payments over every currency's totals.
        Money debit;
        Money credit;
        for (const TwelveMonthTotals &t : report.totals()) {
            // Each currency's totals hold twelve months, and all twelve of every currency go into
            // one debit sum and one credit sum.
            for (size_t i = 0; i < 12; ++i) {
                debit += t.debits[i];
                credit += t.credits[i];
            }
        }
        // Only these grand sums are compared with the baseline.
        m.sameAnswer = m.sameAnswer && debit.kurus() == answer.debitKurus &&
                       credit.kurus() == answer.creditKurus;
    }
    return m;
}

} // namespace dalvira::bench
