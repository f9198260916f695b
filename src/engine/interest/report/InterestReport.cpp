/*
 * Builds the interest list from the ledger in two stages. One grouped SQL query returns raw sums
 * per account (flat number, holder, currency); each result row is copied into an account row and
 * also added into a per-currency total row. computeInterestColumns then derives every other column
 * of a row from those sums alone: the carry-over balance, average ages, interest and totals. The
 * totals are added up from raw sums before anything is derived, because averages and rounded days
 * do not add up across accounts. The remaining functions give the caption, the heading and a
 * wrapping name search over the built rows.
 */
#include "interest/report/InterestReport.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "ledger/LedgerAmounts.h"
#include "ledger/MovementWriter.h"
#include "storage/Sql.h"

#include <QMap>
#include <QSqlQuery>

namespace dalvira {

namespace {

QString isoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Interest at the yearly rate for days on amount, to the kuruş.
Money simpleInterest(double amount, double days, double yearlyRate)
{
    // yearlyRate is a percent per year, so dividing by 100 × 365 gives the share for the days. For
    // example, 1000.00 over 30 days at 24 gives 1000 × 30 × 24 / 36500 ≈ 19.73.
    return Money::fromDouble(amount * days * yearlyRate / 36500.0);
}

int wholeDays(double days)
{
    return int(roundHalfEven(days, 0));
}

// The sums of one account: carry-over (dated up to F) and period (after F up to R), ordinary
// and interest movements apart, and the period's ordinary amounts weighted by their age at R.
// Every movement up to R counts, so the ledger is read straight through (NOT INDEXED): through
// the (flat, date) index SQLite would look every movement up row by row.
QString accountSumsQuery(const InterestReportSettings &s, QVariantList &params)
{
    const QString debit = ledgerKurus(LedgerAmount::Debit);
    const QString credit = ledgerKurus(LedgerAmount::Credit);
    // Interest movements are told apart by faiz_id 2, and a NULL faiz_id counts as ordinary.
    const QString interest = QStringLiteral("IFNULL(faiz_id, 0) = 2");
    const QString ordinary = QStringLiteral("IFNULL(faiz_id, 0) <> 2");
    // Both date tests compare against the day after the carry-over date. A movement stamped at any
    // time on the carry-over date itself therefore falls in the carry-over, and the period starts
    // the next day.
    const QString carry = QStringLiteral("islem_tarihi < ?");
    const QString period = QStringLiteral("islem_tarihi >= ?");
    // Counts whole days from the movement's date part to the calculation date, so a movement ten
    // days before it weighs its amount × 10.
    const QString age =
        QStringLiteral("CAST(julianday(?) - julianday(substr(islem_tarihi, 1, 10)) AS INTEGER)");
    const QString afterCarry = isoDate(s.carryOverDate.addDays(1));
    const QString calculation = isoDate(s.calculationDate);

    auto sum = [&](const QString &condition, const QString &amount) {
        return QStringLiteral("SUM(CASE WHEN ") + condition + QStringLiteral(" THEN ") + amount +
               QStringLiteral(" END)");
    };
    // The order of these ten sums is the column order that buildInterestReport reads after the
    // three key columns.
    const QStringList sums = {
        sum(carry, debit),
        sum(carry, credit),
        sum(interest + QStringLiteral(" AND ") + carry, debit),
        sum(interest + QStringLiteral(" AND ") + carry, credit),
        sum(ordinary + QStringLiteral(" AND ") + period, debit),
        sum(interest + QStringLiteral(" AND ") + period, debit),
        sum(ordinary + QStringLiteral(" AND ") + period, credit),
        sum(interest + QStringLiteral(" AND ") + period, credit),
        sum(ordinary + QStringLiteral(" AND ") + period, debit + QStringLiteral(" * ") + age),
        sum(ordinary + QStringLiteral(" AND ") + period, credit + QStringLiteral(" * ") + age),
    };
    // Binds one value per placeholder, in sum order. The first eight sums each take afterCarry.
    // Each weighted sum then takes its period bound followed by the calculation date for its age.
    params << afterCarry << afterCarry << afterCarry << afterCarry << afterCarry << afterCarry
           << afterCarry << afterCarry << afterCarry << calculation << afterCarry << calculation;

    QString sql = QStringLiteral("SELECT IFNULL(sicil_kodu, 0), IFNULL(adi_soyadi, ''), "
                                 "IFNULL(para_cinsi, ''), ") +
                  sums.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM sicilcarihar NOT INDEXED WHERE islem_tarihi < ?");
    // Movements after the calculation date are left out. Using the next day as the bound keeps
    // every movement of the calculation date itself.
    params << isoDate(s.calculationDate.addDays(1));
    if (!s.currency.isEmpty()) {
        sql += QStringLiteral(" AND para_cinsi = ?");
        params << s.currency;
    }
    if (!s.interestBearingType.isEmpty()) {
        // Both types are cut to kTypeLength before they are compared and bound. When the interest
        // type differs, its movements are read as well, so interest booked under it enters the
        // sums.
        const QString bearing = s.interestBearingType.left(kTypeLength);
        const QString interestType = s.interestType.left(kTypeLength);
        if (interestType.isEmpty() || interestType == bearing) {
            sql += QStringLiteral(" AND aidat_turu = ?");
            params << bearing;
        } else {
            sql += QStringLiteral(" AND (aidat_turu = ? OR aidat_turu = ?)");
            params << bearing << interestType;
        }
    }
    // Grouping by holder name as well means a flat whose holder changed gives one row per name and
    // currency.
    return sql + QStringLiteral(" GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
}

// Adds only the raw ledger sums; the computed columns of a total are derived later from these
// sums.
void addSums(InterestReportRow &to, const InterestReportRow &from)
{
    to.carryDebitAll += from.carryDebitAll;
    to.carryCreditAll += from.carryCreditAll;
    to.carryDebitInterest += from.carryDebitInterest;
    to.carryCreditInterest += from.carryCreditInterest;
    to.periodDebit += from.periodDebit;
    to.bookedInterest += from.bookedInterest;
    to.periodCredit += from.periodCredit;
    to.paidInterest += from.paidInterest;
    to.debitWeight += from.debitWeight;
    to.creditWeight += from.creditWeight;
}

// The average age of the period's amounts with weight, joined by the carry-over (weight
// carryWeight, amount carry) when it counts on this side.
std::optional<int> averageAge(qint64 weight, Money amount, qint64 carryWeight, Money carry,
                              bool carryCounts)
{
    // When the carry-over counts on this side, it acts as one more amount aged the whole period.
    // For example, balance 100.00 (10000 kuruş) over n = 30 weighs 300000, and a debit of 50.00
    // aged 10 days weighs 50000. Then (300000 + 50000) / 15000 ≈ 23.3, which gives 23 days.
    if (carryCounts) {
        if (weight != 0 && amount > Money() && weight + carryWeight != 0 &&
            !(carry + amount).isZero())
            return wholeDays(double(weight + carryWeight) / double((carry + amount).kurus()));
        // Without usable period amounts, the age is the carry-over's alone, which is n days.
        if (carryWeight != 0 && !carry.isZero())
            return wholeDays(double(carryWeight) / double(carry.kurus()));
        return std::nullopt;
    }
    // There is no age when nothing was charged or paid in the period; the caller turns that into a
    // null date.
    if (weight != 0 && amount > Money())
        return wholeDays(double(weight) / double(amount.kurus()));
    return std::nullopt;
}

std::optional<Money> periodInterest(qint64 weight, Money amount, double yearlyRate)
{
    if (weight == 0 || amount <= Money())
        return std::nullopt;
    // Interest on the whole period amount over its rounded average age. For example, 50.00 aged 10
    // days at a yearly 24 gives 50 × 10 × 24 / 36500 ≈ 0.33.
    return simpleInterest(amount.toDouble(), wholeDays(double(weight) / double(amount.kurus())),
                          yearlyRate);
}

} // namespace

void computeInterestColumns(InterestReportRow &r, const InterestReportSettings &s)
{
    // n is the length of the whole period in days, from the carry-over date to the calculation
    // date.
    const qint64 n = s.carryOverDate.daysTo(s.calculationDate);
    const double yearlyRate = s.monthlyRate * 12.0;
    const Money zero;

    // Positive carry-over interest debits are taken out of the carry-over debit, because they are
    // shown apart in carryUnpaidInterest.
    r.carryDebit =
        r.carryDebitInterest > zero ? r.carryDebitAll - r.carryDebitInterest : r.carryDebitAll;
    r.carryCredit =
        r.carryCreditInterest > zero ? r.carryCreditAll - r.carryCreditInterest : r.carryCreditAll;
    r.carryUnpaidInterest = (r.carryDebitInterest > zero ? r.carryDebitInterest : zero) -
                            (r.carryCreditInterest > zero ? r.carryCreditInterest : zero);

    // With debit 500.00 and credit 200.00 the balance is 300.00. With no positive credit the
    // balance is the debit, and with credit but no positive debit it is the credit negated.
    if (r.carryDebit > zero && r.carryCredit > zero)
        r.carryBalance = r.carryDebit - r.carryCredit;
    else if (r.carryCredit <= zero)
        r.carryBalance = r.carryDebit;
    else
        r.carryBalance = -r.carryCredit;
    // A credit balance gives negative carry interest, which lowers netInterest.
    r.carryInterest = simpleInterest(r.carryBalance.toDouble(), double(n), yearlyRate);
    // The carry-over's weight in kuruş × days; its sign decides which side the carry-over joins
    // below.
    const qint64 carryWeight = n * r.carryBalance.kurus();

    r.debitDays =
        averageAge(r.debitWeight, r.periodDebit, carryWeight, r.carryBalance, carryWeight > 0);
    // The credit side gets the negated weight and balance, so a credit carry-over is averaged as a
    // positive amount.
    r.creditDays =
        averageAge(r.creditWeight, r.periodCredit, -carryWeight, -r.carryBalance, carryWeight < 0);
    // The average maturity date lies that many days before the calculation date.
    r.debitDate = r.debitDays ? s.calculationDate.addDays(-*r.debitDays) : QDate();
    r.creditDate = r.creditDays ? s.calculationDate.addDays(-*r.creditDays) : QDate();

    r.debitInterest = periodInterest(r.debitWeight, r.periodDebit, yearlyRate);
    r.creditInterest = periodInterest(r.creditWeight, r.periodCredit, yearlyRate);
    // Interest on the period's payments offsets interest on its charges.
    const Money periodNet = r.debitInterest.value_or(zero) - r.creditInterest.value_or(zero);

    r.netInterest = r.carryInterest + periodNet;
    // Everything owed: unpaid carried interest, the carry-over balance with its interest, the
    // period's movements less the interest paid, and the period's net interest.
    r.totalWithInterest = r.carryUnpaidInterest + r.carryBalance + r.carryInterest +
                          (r.periodDebit - r.periodCredit - r.paidInterest) + periodNet;
    // Interest computed but not booked yet; this is the amount an accrual charges.
    r.remainingInterest = r.carryInterest + (periodNet - r.bookedInterest);
    r.unpaidInterest = r.bookedInterest - r.paidInterest;
}

Result buildInterestReport(const QSqlDatabase &db, const InterestReportSettings &settings,
                           InterestReport &report)
{
    // Resetting first means a failure still leaves an empty report that carries the settings.
    report = InterestReport();
    report.settings = settings;
    if (!settings.carryOverDate.isValid() || !settings.calculationDate.isValid())
        return Result::failure(QStringLiteral("Geçerli bir tarih giriniz."));
    try {
        QVariantList params;
        // An OperationError thrown while the query runs or is read ends in the catch below as a
        // failure Result.
        QSqlQuery q = exec(db, accountSumsQuery(settings, params), params);
        QList<InterestReportRow> accounts;
        QMap<QString, InterestReportRow> totals;
        while (q.next()) {
            InterestReportRow r;
            int c = 0;
            r.flatNumber = q.value(c++).toInt();
            r.holder = q.value(c++).toString();
            r.currency = q.value(c++).toString();
            // The eight amount columns come in the order of the query's sums, and the two weights
            // follow them.
            Money *const amounts[] = {
                &r.carryDebitAll, &r.carryCreditAll, &r.carryDebitInterest, &r.carryCreditInterest,
                &r.periodDebit,   &r.bookedInterest, &r.periodCredit,       &r.paidInterest};
            for (Money *m : amounts)
                *m = kurusValue(q.value(c++));
            r.debitWeight = q.value(c++).toLongLong();
            r.creditWeight = q.value(c++).toLongLong();

            // One total row per currency, created with the first account of that currency; QMap
            // keeps the totals ordered by currency text.
            auto total = totals.find(r.currency);
            if (total == totals.end()) {
                InterestReportRow t;
                t.holder = QStringLiteral("Toplam");
                t.currency = r.currency;
                t.total = true;
                total = totals.insert(r.currency, t);
            }
            addSums(*total, r);
            accounts << r;
        }
        throwIfFetchFailed(q);

        // Totals come first, then the accounts in the query's order, and r is a copy of each. The
        // filter applies to total rows too, so a total shows only when its own net interest is
        // above zero.
        for (InterestReportRow r : totals.values() + accounts) {
            computeInterestColumns(r, settings);
            if (r.netInterest > Money())
                report.rows << r;
        }
    } catch (const OperationError &e) {
        return Result::failure(e.message());
    }
    return Result::success();
}

QString carryOverCaption(const QDate &carryOverDate)
{
    // Day and month print without zero padding.
    return QStringLiteral("Devir (%1/%2/%3)")
        .arg(carryOverDate.day())
        .arg(carryOverDate.month())
        .arg(carryOverDate.year());
}

QString interestReportHeading(const InterestReportSettings &settings)
{
    if (settings.interestBearingType.isEmpty())
        return QStringLiteral("Tüm Gelir Türlerine Ait Faiz Hesaplama Listesi");
    // The type name is used as given, not cut to kTypeLength.
    return settings.interestBearingType + QStringLiteral("- Faiz Hesaplama");
}

int findInterestReportRow(const InterestReport &report, const QString &text, int currentRow)
{
    const int count = int(report.rows.size());
    const QString needle = turkishLower(text);
    int row = currentRow;
    // The loop takes count + 1 steps, so every row is tried and currentRow itself comes last. With
    // 3 rows and currentRow 1 it visits 2, 0, 1 and then 2 again. An empty text matches the next
    // row, and an empty list gives -1.
    for (int visited = 0; visited <= count && count > 0; ++visited) {
        // A currentRow of -1 starts at row 0, and anything below -1 or at the last row wraps to 0.
        row = (row + 1 >= count || row < -1) ? 0 : row + 1;
        if (turkishLower(report.rows.at(row).holder).contains(needle))
            return row;
    }
    return -1;
}

} // namespace dalvira
