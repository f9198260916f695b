/*
 * Times each heavy ledger operation through the engine and then through its raw SQLite baseline,
 * one after the other inside every run, and checks that both give the same totals. Each measure
 * method builds its settings once, outside the loop, and restarts one QElapsedTimer just before
 * each timed call. It passes the engine and baseline times to the Measurement, whose row counts
 * are overwritten each run, so the last run's counts stand. sameAnswer is combined with && on
 * every run, so one mismatch leaves it false. Writing operations remove their own rows in the same
 * run, so later runs and later measurements see the same site.
 */
#include "Operations.h"

#include "Baselines.h"
#include "OperationSupport.h"
#include "book/TransactionTypes.h"
#include "book/TypeChoices.h"
#include "book/entry/BookEntry.h"
#include "book/reports/BookSummary.h"
#include "common/BatchProgress.h"
#include "common/Formats.h"
#include "interest/InterestTable.h"
#include "interest/report/InterestReport.h"
#include "ledger/BulkAccrual.h"
#include "ledger/InstalmentPlan.h"
#include "ledger/SingleEntry.h"
#include "ledger/Statement.h"

#include <QElapsedTimer>
#include <stdexcept>

namespace dalvira::bench {

namespace {

constexpr double kAccrualTotal = 9000; // twelve instalments of 750

// Stands in for the wait window the screens pass: the engine reports to it as it would to the
// window, and nothing is drawn.
class SilentProgress : public BatchProgress
{
public:
    void start(const QString &, const QString &, int, bool) override {}
    void step(int, int, int) override {}
    // Never asks to cancel, so every batch the engine starts runs to its end.
    bool cancelRequested() const override { return false; }
    void finish(const QString &) override {}
};

// What the bulk accrual screen passes after "ÖDEME PLANI OLUŞTUR" with a yearly total from
// next month on, the first type of its list and the home currency.
BulkAccrualRequest accrualRequest(const QSqlDatabase &db)
{
    // The plan starts on the first day of next month: a run on any day of a month starts on the
    // 1st of the following month, and in December addMonths carries into January of the next year.
    const QDate today = QDate::currentDate();
    InstalmentPlanRequest planRequest;
    planRequest.total = kAccrualTotal;
    planRequest.start = QDate(today.year(), today.month(), 1).addMonths(1);
    planRequest.count = kMaxInstalments;
    planRequest.stepMonths = 1;
    QList<Instalment> plan;
    // A plan that cannot be built ends the benchmark before any engine write.
    require(buildInstalmentPlan(planRequest, plan), "buildInstalmentPlan");

    BulkAccrualRequest request;
    request.instalments = plan;
    request.firstDate = planRequest.start;
    request.holder = AccountHolder::Resident;
    request.method = AccrualMethod::Fixed;
    request.roundingDecimals = 0;
    // The first entry of the short type list is used; when the list is empty the request carries
    // an empty type.
    const QStringList types = typeChoices(TransactionTypes(db).names(), TypeListKind::Short);
    request.type = types.isEmpty() ? QString() : types.first();
    request.currency = QStringLiteral("TL");
    request.description = QStringLiteral("Toplu aidat");
    return request;
}

// Turns the engine request into the baseline's plain lists, keeping only instalments with a
// positive amount and a valid date. The total comes from the engine's own summary rather than from
// adding the kept amounts, so both sides book the figure the engine reports.
RawAccrualPlan rawPlan(const BulkAccrualRequest &request)
{
    BulkAccrualSummary summary;
    require(summarizeBulkAccrual(request, summary), "summarizeBulkAccrual");
    RawAccrualPlan plan;
    for (const Instalment &instalment : request.instalments) {
        if (instalment.amount > 0 && instalment.date.isValid()) {
            plan.dates << instalment.date;
            plan.amounts << instalment.amount;
        }
    }
    plan.roundingDecimals = request.roundingDecimals;
    plan.type = request.type;
    plan.currency = request.currency;
    plan.description = request.description;
    // The batch text comes from the engine's accrualBatchText rather than being composed here.
    plan.batchText = accrualBatchText(request.type, request.description, request.currency);
    plan.total = summary.total.toDouble();
    return plan;
}

// Returns the first column of the first row, or 0 when the query yields no row.
qint64 scalarInteger(RawDatabase &raw, const char *sql)
{
    RawStatement q(raw, sql);
    return q.step() ? q.integer(0) : 0;
}

} // namespace

SiteFacts readSiteFacts(RawDatabase &raw)
{
    SiteFacts facts;
    facts.flats = scalarInteger(raw, "SELECT COUNT(*) FROM siciltablo");
    facts.movements = scalarInteger(raw, "SELECT COUNT(*) FROM sicilcarihar");
    // The busiest flat is the one with the most movements, the lower code winning a tie; MIN of
    // the date column gives its first movement in the same query.
    RawStatement busiest(raw, "SELECT sicil_kodu, MIN(islem_tarihi) FROM sicilcarihar"
                              " GROUP BY sicil_kodu ORDER BY COUNT(*) DESC, sicil_kodu LIMIT 1");
    // With an empty movement table the grouped query yields no row, and a statement would have no
    // flat to use.
    if (!busiest.step())
        throw std::runtime_error("the site has no movements");
    facts.statementFlat = int(busiest.integer(0));
    // Only the first ten characters, the yyyy-MM-dd part, are parsed, so anything stored after the
    // date is ignored; text in any other form leaves the date invalid.
    facts.statementFirstDay =
        QDate::fromString(QString::fromStdString(busiest.text(1)).left(10), Qt::ISODate);
    return facts;
}

// m_raw is held by reference, so the RawDatabase must outlive the Benchmark; m_db is a copied
// QSqlDatabase handle on the same connection.
Benchmark::Benchmark(const QSqlDatabase &db, RawDatabase &raw, int runs)
    : m_db(db), m_raw(raw), m_runs(runs)
{
}

AccrualMeasurements Benchmark::measureAccrual()
{
    AccrualMeasurements m;
    m.transfer.name = QStringLiteral("bulk_accrual");
    m.transfer.target = {2000, 2};
    m.undo.name = QStringLiteral("undo_accrual");
    m.undo.target = {1000, 0};

    // The request and the baseline plan are built once, untimed, and reused by every run.
    const BulkAccrualRequest request = accrualRequest(m_db);
    const RawAccrualPlan plan = rawPlan(request);
    SilentProgress progress;
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        BulkAccrualOutcome outcome;
        // Each run writes the engine batch, undoes it, then lets the baseline insert and delete
        // its own rows, so every step starts from the same site and the engine has committed
        // before the baseline touches the file.
        timer.start();
        require(transferBulkAccrual(m_db, request, &progress, &outcome), "transferBulkAccrual");
        m.transfer.engineRun(elapsedMs(timer));
        m.transfer.rows = outcome.movements;

        int removed = 0;
        timer.start();
        // The undo gets the batch id of the transfer just made; its removed count is later checked
        // against the baseline's deleted rows.
        require(undoAccrualBatch(m_db, outcome.batchId, &progress, &removed), "undoAccrualBatch");
        m.undo.engineRun(elapsedMs(timer));
        m.undo.rows = removed;

        timer.start();
        const BaselineAnswer inserted = insertAccrualBaseline(m_raw, plan);
        m.transfer.baselineRun(elapsedMs(timer));
        m.transfer.baselineRows = inserted.rows;
        // The baseline must insert exactly as many rows as the engine reported movements, in every
        // run.
        m.transfer.sameAnswer = m.transfer.sameAnswer && inserted.rows == outcome.movements;

        timer.start();
        // The baseline deletes by its own batch id, never by the engine's.
        const BaselineAnswer deleted = deleteAccrualBaseline(m_raw, inserted.batchId);
        m.undo.baselineRun(elapsedMs(timer));
        m.undo.baselineRows = deleted.rows;
        m.undo.sameAnswer = m.undo.sameAnswer && deleted.rows == removed;
    }
    return m;
}

Measurement Benchmark::measureBalanceList(BalanceListKind kind)
{
    Measurement m;
    // The line name carries the kind's enum value as a number.
    m.name = QStringLiteral("balance_list_%1").arg(int(kind));
    const bool pivot = isTypePivotKind(kind);
    m.target = pivot ? Target{2000, 0} : Target{1000, 2};

    BalanceListSettings settings;
    settings.reportDate = QDate::currentDate();
    settings.kind = kind;
    settings.role = HolderRole::All;
    SilentProgress progress;
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        BalanceList list;
        timer.start();
        // The balance screen shows the wait window while kinds 1 to 4 are built only.
        require(buildBalanceList(m_db, settings, list, pivot ? nullptr : &progress),
                "buildBalanceList");
        m.engineRun(elapsedMs(timer));
        m.rows = list.rows.size();

        timer.start();
        // The baseline gets the kind as a plain int and the same report date as the engine.
        const BaselineAnswer answer = balanceBaseline(m_raw, int(kind), settings.reportDate);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;

        // Kinds 1 to 4 carry the grand totals; the pivot kinds only their per-type balances.
        bool same = false;
        if (pivot) {
            // Every type balance of every row is added. For example, balances of 500 and -120 give
            // 380, and the answers match only when the baseline's debitKurus minus creditKurus
            // equals kurus() of that sum.
            Money balance;
            for (const BalanceRow &row : std::as_const(list.rows))
                for (const Money &typeBalance : row.typeBalances)
                    balance += typeBalance;
            same = balance.kurus() == answer.debitKurus - answer.creditKurus;
        } else {
            // The grand totals add one currency; the total rows, one a currency, add up to the
            // whole ledger that the baseline sums.
            Money debit, credit;
            for (const BalanceRow &row : std::as_const(list.rows)) {
                // Rows without the total flag are left out, so each amount is counted once,
                // through its currency's total row.
                if (row.total) {
                    debit += row.debit;
                    credit += row.credit;
                }
            }
            // Debit and credit must both match the baseline's sums.
            same = debit.kurus() == answer.debitKurus && credit.kurus() == answer.creditKurus;
        }
        // Once any run differs, sameAnswer stays false for the rest of the runs.
        m.sameAnswer = m.sameAnswer && same;
    }
    return m;
}

Measurement Benchmark::measureInterestReport()
{
    Measurement m;
    m.name = QStringLiteral("interest_report");
    m.target = Target{1000, 2};
    InterestReportSettings settings;
    settings.calculationDate = QDate::currentDate();
    // The carry-over date is a year back; on 29 February, QDate::addYears gives 28 February of the
    // year before.
    settings.carryOverDate = settings.calculationDate.addYears(-1);
    settings.monthlyRate = 2;
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        InterestReport report;
        timer.start();
        require(buildInterestReport(m_db, settings, report), "buildInterestReport");
        m.engineRun(elapsedMs(timer));
        m.rows = report.rows.size();

        timer.start();
        const BaselineAnswer answer =
            interestReportBaseline(m_raw, settings.carryOverDate, settings.calculationDate);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;

        // The total rows, one a currency, add up the period's charges of every account.
        Money periodDebit;
        for (const InterestReportRow &row : std::as_const(report.rows))
            if (row.total)
                periodDebit += row.periodDebit;
        // Only the period charges are compared with the baseline; its credit is not used here.
        m.sameAnswer = m.sameAnswer && periodDebit.kurus() == answer.debitKurus;
    }
    return m;
}

Measurement Benchmark::measureInterestTable()
{
    Measurement m;
    m.name = QStringLiteral("interest_table");
    m.target = Target{1000, 2};

    InterestSettings settings;
    settings.reportDate = QDate::currentDate();
    settings.monthlyRate = 2; // the timing does not depend on the rate
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        InterestTable table;
        timer.start();
        require(buildInterestTable(m_db, settings, table), "buildInterestTable");
        m.engineRun(elapsedMs(timer));
        // rows counts the lines of every account, not the accounts, and is also checked against
        // the baseline's row count below.
        m.rows = 0;
        Money principal, interest;
        for (const InterestAccount &a : std::as_const(table.accounts)) {
            m.rows += a.lines.size();
            principal += a.principal;
            interest += a.interest;
        }

        timer.start();
        // The baseline gets the same date and rate, so its interest sum can be compared with the
        // engine's.
        const BaselineAnswer answer =
            interestTableBaseline(m_raw, settings.reportDate, settings.monthlyRate);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;
        // Principal is matched against the baseline's debit and interest against its credit.
        m.sameAnswer = m.sameAnswer && principal.kurus() == answer.debitKurus &&
                       interest.kurus() == answer.creditKurus && m.rows == answer.rows;
    }
    return m;
}

Measurement Benchmark::measureStatement(const SiteFacts &facts)
{
    Measurement m;
    m.name = QStringLiteral("statement");
    m.target = {50, 0};

    // The whole statement of the busiest flat found by readSiteFacts, from its first movement, the
    // largest statement on the site.
    const StatementSelection selection = StatementSelection::wholeFlat(facts.statementFlat);
    StatementFilter filter;
    filter.firstDay = facts.statementFirstDay;
    filter.reportDate = QDate::currentDate();
    filter.currency = QStringLiteral("TL");
    filter.type = QString::fromLatin1(kAllChoice);
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        Statement statement;
        timer.start();
        require(loadStatement(m_db, selection, filter, statement), "loadStatement");
        m.engineRun(elapsedMs(timer));
        m.rows = statement.lines.size();

        timer.start();
        const BaselineAnswer answer = statementBaseline(m_raw, facts.statementFlat, filter.currency,
                                                        filter.firstDay, filter.reportDate);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;
        // Both the line count and the final balance must match; the baseline is given no type,
        // only flat, currency and dates.
        m.sameAnswer = m.sameAnswer && answer.rows == statement.lines.size() &&
                       answer.balanceKurus == statement.finalBalance().kurus();
    }
    return m;
}

Measurement Benchmark::measureBookSummary()
{
    Measurement m;
    m.name = QStringLiteral("book_summary");
    m.target = {500, 2};

    BookSummarySettings settings;
    // The period runs from 1 January to 31 December of the current year, whatever day the run is
    // made on.
    settings.from = QDate(QDate::currentDate().year(), 1, 1);
    settings.to = QDate(settings.from.year(), 12, 31);
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        timer.start();
        const ResultOf<BookSummary> built = buildBookSummary(m_db, settings);
        require(built.result(), "buildBookSummary");
        m.engineRun(elapsedMs(timer));
        const BookSummary &summary = built.value();
        // rows adds the sizes of the income, expense and method lists.
        m.rows = summary.income.size() + summary.expense.size() + summary.methods.size();

        timer.start();
        const BaselineAnswer answer = bookSummaryBaseline(m_raw, settings.from, settings.to);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;
        // Income is matched with the baseline's debit, expense with its credit, and the carried
        // result with its balance.
        m.sameAnswer = m.sameAnswer && answer.debitKurus == summary.periodIncome.kurus() &&
                       answer.creditKurus == summary.periodExpense.kurus() &&
                       answer.balanceKurus == summary.carriedResult().kurus();
    }
    return m;
}

Measurement Benchmark::measureBookSave()
{
    Measurement m;
    m.name = QStringLiteral("book_save");
    m.target = {100, 0};

    const QDate today = QDate::currentDate();
    // One lookup object serves every run.
    const SingleEntry flats(m_db);
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        // Typed as on the screen, member lookup included; the typing is not timed.
        BookEntry entry(m_db, BookSide::Income);
        require(entry.reset(today), "BookEntry::reset");
        BookGrid &grid = entry.grid();
        // Clears the grid to room for the first data row, the kBookSaveLines lines and one row
        // more.
        grid.clear(BookGrid::kFirstDataRow + kBookSaveLines + 1);
        std::vector<RawBookLine> raw;
        for (int i = 0; i < kBookSaveLines; ++i) {
            const int row = BookGrid::kFirstDataRow + i;
            const int number = i + 1;
            grid.setCell(row, BookGrid::DocumentDateColumn, formatDate(today));
            // Document numbers run from 70001 upward, one per line.
            grid.setCell(row, BookGrid::DocumentNumberColumn, QString::number(70001 + i));
            grid.setCell(row, BookGrid::DescriptionColumn,
                         today.toString(QStringLiteral("MM.yyyy")) + QStringLiteral(" aidatı"));
            grid.setCell(row, BookGrid::PaymentMethodColumn, QStringLiteral("Kasa"));
            grid.setCell(row, BookGrid::TypeColumn, QStringLiteral("Aidat"));
            // Amounts rise by 17.35 a line: 1250.00 for the first line and 1250 + 17.35 × 49 =
            // 2100.15 for the fiftieth.
            grid.setCell(row, BookGrid::AmountColumn, formatAmount(1250.0 + 17.35 * i));
            // A date the grid refuses ends the benchmark with the grid's own message.
            if (const QString refused = grid.checkDates(row, today.year()); !refused.isEmpty())
                require(Result::failure(refused), "BookGrid::checkDates");
            // Line i is paid by flat number i + 1, so the site must have flats 1 to
            // kBookSaveLines; a missing flat ends the benchmark.
            grid.setCell(row, BookGrid::PartyColumn, QString::number(number));
            const std::optional<SingleEntryFlat> flat = flats.findFlat(number).value();
            if (!flat)
                require(Result::failure(SingleEntry::notFoundMessage()), "SingleEntry::findFlat");
            // When the lookup asks which holder is meant, false is answered on every line, so each
            // run makes the same choice.
            if (grid.lookUpMember(row, flat).outcome == BookGrid::MemberLookup::Outcome::AskHolder)
                grid.answerHolder(row, *flat, false);
            // The baseline gets each line as the grid holds it after the lookup, so both sides
            // store the same names and fields.
            const BookLine line = grid.line(row);
            raw.push_back({line.flatNumber, line.name.toStdString(), line.block.toStdString(),
                           line.flat.toStdString(), line.outerDoor.toStdString(),
                           line.documentNumber.toStdString(), line.description.toStdString(),
                           line.paymentMethod.toStdString(), line.type.toStdString(),
                           line.amount.toDouble()});
        }
        // The receipt total is read before saving; the baseline's credit must equal it.
        const Money total = entry.receiptTotal();

        timer.start();
        // Only the save is timed; typing the lines and deleting them are not.
        const ResultOf<BookSaveOutcome> saved = entry.save();
        require(saved.result(), "BookEntry::save");
        m.engineRun(elapsedMs(timer));
        m.rows = saved.value().written;
        const qint64 receipt = saved.value().receipt;
        // Rows are deleted from the last one back, so the index of every row still to be deleted
        // stays the same even if the rows below move up.
        for (int i = kBookSaveLines - 1; i >= 0; --i)
            require(entry.deleteRow(BookGrid::kFirstDataRow + i), "BookEntry::deleteRow");

        timer.start();
        // The baseline reuses the engine's receipt number; its own rows are then removed, untimed.
        const BaselineAnswer answer = insertBookReceiptBaseline(m_raw, raw, today, receipt);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;
        deleteBookReceiptBaseline(m_raw, receipt);
        m.sameAnswer = m.sameAnswer && answer.rows == m.rows && answer.creditKurus == total.kurus();
    }
    return m;
}

} // namespace dalvira::bench
