/*
 * Computes the sums and interest figures behind the notices and interest printouts.
 * loadNoticeFigures checks the dates and currency, then reads the ledger sums T, C, CI, PI and AI
 * through sumLedger and two age-weighted sums through averageDaysSums. It also stores the
 * carry-over interest unrounded. The NoticeFigures methods and interestReportFigures then combine
 * these stored fields without touching the database. Interest is simple interest, kuruş × days ×
 * yearly rate / 36500, rounded half to even to whole kuruş; average ages are computed exactly in
 * integer arithmetic.
 */
#include "ledger/notices/NoticeFigures.h"

#include "common/Formats.h"
#include "common/Rounding.h"
#include "ledger/LedgerAmounts.h"
#include "storage/Sql.h"

#include <QSqlQuery>
#include <algorithm>

namespace dalvira {

namespace {

bool isAll(const QString &choice)
{
    // An empty choice counts the same as the all-currencies choice.
    return choice.isEmpty() || choice == QLatin1String(kAllChoice);
}

// A sum of whole kuruş and an unrounded interest, rounded once: halves to even.
Money roundedKurus(double kurus)
{
    // With no decimals, halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14.
    return Money::fromKurus(qint64(roundHalfEven(kurus, 0)));
}

Money atLeastZero(Money amount)
{
    return std::max(amount, Money());
}

double kurusOf(Money amount)
{
    return double(amount.kurus());
}

} // namespace

Money AverageDaysSums::netInterest() const
{
    // An absent interest (no average days) contributes 0 to either side.
    return debitInterest.value_or(Money()) - creditInterest.value_or(Money());
}

QDate AverageDaysSums::dueDate(const QDate &reportDate, const std::optional<int> &days)
{
    // With 30 days this gives the day 30 days before the report date; with no days it gives an
    // invalid date that callers can test.
    return days ? reportDate.addDays(-*days) : QDate();
}

std::optional<int> averageDays(qint64 weight, Money amount)
{
    const qint64 sum = amount.kurus();
    // No average exists for an empty or non-positive sum, which also rules out division by zero.
    if (weight == 0 || sum <= 0)
        return std::nullopt;
    // Exact: weight / sum with the half judged on the remainder, not on a binary quotient.
    qint64 quotient = weight / sum;
    qint64 remainder = weight % sum;
    // C++ division truncates toward zero, so for a negative weight this turns it into floor
    // division: -250 / 100 first gives -2 remainder -50, which becomes -3 remainder 50.
    if (remainder < 0) {
        --quotient;
        remainder += sum;
    }
    const qint64 twice = 2 * remainder;
    // Rounding the half to even on the remainder: 250/100 gives 2 remainder 50, an exact half with
    // an even quotient, so it stays 2; 350/100 gives 3 remainder 50 and becomes 4; 260/100 gives 2
    // remainder 60 and becomes 3; the -3 above goes back to -2.
    if (twice > sum || (twice == sum && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

Money interestFor(Money amount, int days, double yearlyRate)
{
    // For example, 100000 kuruş × 30 days × 24 / 36500 = 1972.60, which rounds to 1973 kuruş.
    return roundedKurus(kurusOf(amount) * days * yearlyRate / 36500.0);
}

AverageDaysSums averageDaysSums(const QSqlDatabase &db, const StatementSelection &selection,
                                const QString &currency, const QDate &from, const QDate &reportDate,
                                bool withoutInterest, double yearlyRate)
{
    const QString debit = ledgerKurus(LedgerAmount::Debit);
    const QString credit = ledgerKurus(LedgerAmount::Credit);
    // The age is the whole number of days from a movement's date (its first 10 characters) to the
    // report date; it is multiplied into the second and fourth sums.
    const QString age =
        QStringLiteral(" * CAST(julianday(?) - julianday(substr(islem_tarihi, 1, 10)) AS INTEGER)");
    QString sql = QStringLiteral("SELECT SUM(") + debit + QStringLiteral("), SUM(") + debit + age +
                  QStringLiteral("), SUM(") + credit + QStringLiteral("), SUM(") + credit + age +
                  QStringLiteral(") FROM sicilcarihar WHERE islem_tarihi < ?");
    const QString r = isoDate(reportDate);
    // Parameter order must match the placeholders as they are appended: the report date twice for
    // the two ages, then the exclusive upper bound R + 1 day, so every movement of R counts
    // whatever its time part.
    QVariantList params = {r, r, isoDate(reportDate.addDays(1))};
    // Each optional filter appends its clause and its parameter together, which keeps placeholders
    // and values aligned.
    if (selection.usesFlat()) {
        sql += QStringLiteral(" AND sicil_kodu = ?");
        params << selection.flatNumber;
    }
    if (selection.usesHolder()) {
        sql += QStringLiteral(" AND adi_soyadi = ?");
        params << selection.holder;
    }
    if (!isAll(currency)) {
        sql += QStringLiteral(" AND para_cinsi = ?");
        params << currency;
    }
    if (from.isValid()) {
        sql += QStringLiteral(" AND islem_tarihi >= ?");
        params << isoDate(from);
    }
    // A movement whose flag was never set (older data) is an ordinary one here, as in C - CI.
    if (withoutInterest)
        sql += QStringLiteral(" AND IFNULL(faiz_id, 0) <> 2");

    AverageDaysSums sums;
    QSqlQuery q = exec(db, sql, params);
    // Without a row the sums keep their defaults.
    if (q.next()) {
        sums.debit = kurusValue(q.value(0));
        sums.debitWeight = q.value(1).toLongLong();
        sums.credit = kurusValue(q.value(2));
        sums.creditWeight = q.value(3).toLongLong();
    }
    // A missing average leaves the matching interest unset, and netInterest then counts it as 0.
    sums.debitDays = averageDays(sums.debitWeight, sums.debit);
    sums.creditDays = averageDays(sums.creditWeight, sums.credit);
    if (sums.debitDays)
        sums.debitInterest = interestFor(sums.debit, *sums.debitDays, yearlyRate);
    if (sums.creditDays)
        sums.creditInterest = interestFor(sums.credit, *sums.creditDays, yearlyRate);
    return sums;
}

QString noticeCurrencyMessage()
{
    return QStringLiteral("Bildirim ve faiz raporları tek para birimi için hazırlanır. Lütfen "
                          "bir para birimi seçin.");
}

Result loadNoticeFigures(const QSqlDatabase &db, const NoticeRequest &request,
                         NoticeFigures &figures, bool periodInterestAlways)
{
    const StatementFilter &f = request.filter;
    // Both F and R must be valid because every sum and the carry-over day count depend on them.
    if (!f.firstDay.isValid() || !f.reportDate.isValid())
        return Result::failure(QStringLiteral("Tarih hatalı!"));
    if (isAll(f.currency))
        return Result::failure(noticeCurrencyMessage());

    NoticeFigures out;
    out.request = request;
    const double yearly = request.yearlyRate();
    try {
        // Each query below starts from this base copy and adds only its own date or interest
        // limits.
        BalanceQuery q;
        q.selection = request.selection;
        q.currency = f.currency;
        q.type = f.type;

        BalanceQuery t = q;
        t.upToIncluding = f.reportDate;
        out.totals = sumLedger(db, t);

        BalanceQuery c = q;
        c.before = f.firstDay;
        out.carryOver = sumLedger(db, c);
        // The same before-F query is reused with the interest-only flag, so CI covers exactly C's
        // date range.
        c.interestOnly = true;
        out.carryInterest = sumLedger(db, c);
        // C - CI rather than "faiz_id <> 2": a movement whose flag is empty belongs to the
        // principal, so the two parts always add up to the carry-over.
        out.carryPrincipal =
            request.noInterestOnInterest ? out.carryOver - out.carryInterest : out.carryOver;

        // Otherwise PI keeps its default value.
        if (request.noInterestOnInterest || periodInterestAlways) {
            BalanceQuery pi = q;
            pi.from = f.firstDay;
            pi.upToIncluding = f.reportDate;
            pi.interestOnly = true;
            out.periodInterest = sumLedger(db, pi);
        }

        BalanceQuery ai = q;
        ai.upToIncluding = f.reportDate;
        ai.interestOnly = true;
        out.allInterest = sumLedger(db, ai);

        // The average-days sums take no type filter: interest runs on the whole account.
        out.period = averageDaysSums(db, request.selection, f.currency, f.firstDay, f.reportDate,
                                     request.noInterestOnInterest, yearly);
        out.history =
            averageDaysSums(db, request.selection, f.currency, QDate(), f.reportDate, true, yearly);
    } catch (const OperationError &e) {
        return Result::failure(e.message());
    }
    out.carryDays = int(f.firstDay.daysTo(f.reportDate));
    // Unrounded kuruş, which can be negative when the principal balance is a credit: 30 days ×
    // 100000 × 24 / 36500 = 1972.60.
    out.carryInterestRaw = out.carryDays * kurusOf(out.carryPrincipal.balance()) * yearly / 36500.0;
    figures = out;
    return Result::success();
}

Money NoticeFigures::carryOverInterest() const
{
    // K: negative raw interest becomes 0, and the result is rounded once.
    return roundedKurus(std::max(0.0, carryInterestRaw));
}

NoticeAmounts NoticeFigures::withCarryOver() const
{
    NoticeAmounts a;
    a.principal = totals.balance() - carryInterest.balance() - periodInterest.balance();
    // Booked interest is the period's net interest floored at 0, plus the CI balance, less the
    // interest paid in the period.
    const Money booked =
        atLeastZero(period.netInterest()) + carryInterest.balance() - periodInterest.credit;
    // Rounded once over the sum: a raw K of 1972.60 plus 500 booked kuruş gives 2472.60, which
    // becomes 2473, and the result is floored at 0.
    a.interest = atLeastZero(roundedKurus(std::max(0.0, carryInterestRaw) + kurusOf(booked)));
    return a;
}

NoticeAmounts NoticeFigures::overWholeHistory() const
{
    return {totals.balance() - allInterest.balance(), interestOverHistory()};
}

Money NoticeFigures::interestAfterCarryOver() const
{
    // Unlike withCarryOver, A's net is not floored on its own and CI is not added; only the total
    // is kept from going below 0.
    return atLeastZero(
        roundedKurus(kurusOf(period.netInterest()) + std::max(0.0, carryInterestRaw)));
}

Money NoticeFigures::debtWithInterestAfterCarryOver() const
{
    return totals.balance() + interestAfterCarryOver() - periodInterest.credit;
}

Money NoticeFigures::interestOverHistory() const
{
    // Floored at 0 after the interest already paid is taken off.
    return atLeastZero(history.netInterest() - allInterest.credit);
}

Money NoticeFigures::debtWithInterestOverHistory() const
{
    return totals.balance() + interestOverHistory();
}

InterestReportFigures interestReportFigures(const NoticeFigures &f)
{
    const QDate r = f.request.filter.reportDate;
    InterestReportFigures s;
    s.previousPrincipal = f.carryOver.balance() - f.carryInterest.balance();
    s.previousInterest = f.carryInterest.balance();
    s.previousTotal = f.carryOver.balance();
    s.periodDebit = f.period.debit;
    s.periodDebitDate = AverageDaysSums::dueDate(r, f.period.debitDays);
    s.periodCredit = f.period.credit;
    s.periodCreditDate = AverageDaysSums::dueDate(r, f.period.creditDays);
    // Here the carry-over's interest is not floored on its own: an advance payment brought
    // forward lowers the period's interest, and only the sum is kept from going below 0.
    s.periodInterest =
        atLeastZero(roundedKurus(kurusOf(f.period.netInterest()) + f.carryInterestRaw));
    // Uses A's debit and credit, which leave out interest movements when the box is ticked,
    // together with C and J.
    s.totalWithInterest =
        f.period.debit + f.carryOver.balance() + s.periodInterest - f.period.credit;
    s.periodInterestPaid = f.periodInterest.credit;
    s.netWithInterest = s.totalWithInterest - f.periodInterest.credit;

    s.historyDebit = f.history.debit;
    s.historyDebitDate = AverageDaysSums::dueDate(r, f.history.debitDays);
    s.historyCredit = f.history.credit;
    s.historyCreditDate = AverageDaysSums::dueDate(r, f.history.creditDays);
    // The history figures are not floored: historyNetInterest can be negative here, whereas
    // interestOverHistory stops at 0.
    s.historyInterest = f.history.netInterest();
    s.historyWithInterest = f.history.debit + s.historyInterest - f.history.credit;
    s.historyInterestPaid = f.allInterest.credit;
    s.historyNetInterest = s.historyInterest - f.allInterest.credit;
    s.historyNetWithInterest = s.historyWithInterest - f.allInterest.credit;
    return s;
}

} // namespace dalvira
