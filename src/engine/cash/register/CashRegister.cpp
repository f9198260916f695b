/*
 * Reads the cash movements of kasa.nakit and turns them into the register's structures: the
 * running daily register per currency and payment method, the day list, movement rows, totals per
 * transaction type and per-currency period balances. Each statement is built as text with ?
 * placeholders, and its values go into a parameter list in the same order. So filterConditions is
 * always appended after the conditions whose values were added before it. Days are compared as ISO
 * text: the first ten characters of islem_tarihi are the day, and an upper bound of the day after
 * the period keeps stored times inside it.
 */
#include "cash/register/CashRegister.h"

#include "book/ChoiceEntries.h"
#include "storage/MoneyFunctions.h"
#include "storage/Sql.h"

#include <QStringList>
#include <QVariantList>
#include <map>
#include <utility>

namespace dalvira {

namespace {

using Account = std::pair<QString, QString>; // currency, payment method

// One account's money in and out on one day, kept until the running balance is walked in day
// order.
struct DayAmounts
{
    Money in;
    Money out;
};

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// " AND doviz_cinsi = ? AND bankaadi = ?" as the filter asks, its values appended to params.
QString filterConditions(const CashRegisterFilter &filter, QVariantList &params)
{
    // Values are appended in the order of their conditions, after whatever the caller already put
    // into params.
    QString sql;
    if (filter.currency) {
        sql += QStringLiteral(" AND doviz_cinsi = ?");
        params << *filter.currency;
    }
    if (filter.method) {
        sql += QStringLiteral(" AND bankaadi = ?");
        params << *filter.method;
    }
    return sql;
}

bool isPeriod(const QDate &from, const QDate &to)
{
    // A period needs two valid dates with from not after to; a single day is from == to, and
    // callers return an empty result otherwise.
    return from.isValid() && to.isValid() && from <= to;
}

// Money in and money out of a group, as whole kuruş; an empty amount counts as 0.
QString inOutSums()
{
    // Each side is passed through the function named by kKurusFunction before summing, and callers
    // read the sums with Money::fromKurus; a group without any amount sums to NULL, which COALESCE
    // turns into 0.
    return QStringLiteral("COALESCE(SUM(%1(borc_tutar)), 0), COALESCE(SUM(%1(alacak_tutar)), 0)")
        .arg(QLatin1String(kKurusFunction));
}

QDate storedDate(const QVariant &value)
{
    // Only the first ten characters are parsed, so a stored time of day is dropped; text that is
    // not an ISO date gives an invalid QDate.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The movements from first to last (whole days) that the filter lets through, in order of date,
// then of entry.
QList<CashMovementRow> movementRows(const QSqlDatabase &db, const QDate &first, const QDate &last,
                                    const CashRegisterFilter &filter)
{
    QVariantList params{isoDate(first), isoDate(last.addDays(1))};
    // The bounds are first and the day after last; ordering by the day text and then nid keeps one
    // day's rows in stored order, and the column list must match the positions readCashMovementRow
    // reads.
    const QString sql =
        QStringLiteral("SELECT nid, islem_tarihi, fatura_no, aciklama, borc_tutar, alacak_tutar, "
                       "doviz_cinsi, bankaadi, neden, uye_adi_soyadi, firmaadi, doviz_kuru, "
                       "isletme_var FROM kasa.nakit "
                       "WHERE islem_tarihi >= ? AND islem_tarihi < ?") +
        filterConditions(filter, params) +
        QStringLiteral(" ORDER BY substr(islem_tarihi, 1, 10), nid");
    QList<CashMovementRow> rows;
    QSqlQuery q = exec(db, sql, params);
    while (q.next())
        rows << readCashMovementRow(q);
    throwIfFetchFailed(q);
    return rows;
}

} // namespace

CashMovementRow readCashMovementRow(const QSqlQuery &q)
{
    CashMovementRow row;
    // Columns are read by position, in the SELECT order of movementRows; single amounts come from
    // double, while the grouped sums elsewhere arrive as whole kuruş.
    row.nid = q.value(0).toLongLong();
    row.date = storedDate(q.value(1));
    row.documentNumber = q.value(2).toString();
    row.description = q.value(3).toString();
    row.in = Money::fromDouble(q.value(4).toDouble());
    row.out = Money::fromDouble(q.value(5).toDouble());
    row.currency = q.value(6).toString();
    row.method = q.value(7).toString();
    row.type = q.value(8).toString();
    row.memberName = q.value(9).toString();
    row.firmName = q.value(10).toString();
    row.rate = q.value(11).toDouble();
    row.inBook = q.value(12).toString();
    return row;
}

CashRegisterFilter CashRegisterFilter::fromChoices(const QString &method, const QString &currency)
{
    CashRegisterFilter filter;
    // The kAllEntry text leaves that filter unset, so no condition is added; any other text, even
    // an empty one, becomes an equality condition.
    if (method != kAllEntry)
        filter.method = method;
    if (currency != kAllEntry)
        filter.currency = currency;
    return filter;
}

QList<QDate> CashRegister::days() const
{
    QList<QDate> result;
    // Only adjacent lines are compared, which relies on lines being grouped by date as
    // buildCashRegister emits them.
    for (const CashRegisterLine &line : lines)
        if (result.isEmpty() || result.last() != line.date)
            result << line.date;
    return result;
}

QList<CashDayTotal> CashRegister::dayTotals(const QDate &day) const
{
    std::map<QString, CashDayTotal> byCurrency;
    for (const CashRegisterLine &line : lines) {
        if (line.date != day)
            continue;
        // Every payment method of a currency adds into one total; std::map returns the totals in
        // order of currency, and a day without lines gives an empty list.
        CashDayTotal &total = byCurrency[line.currency];
        total.date = day;
        total.currency = line.currency;
        total.opening += line.opening;
        total.in += line.in;
        total.out += line.out;
    }
    QList<CashDayTotal> result;
    for (const auto &entry : byCurrency)
        result << entry.second;
    return result;
}

QList<CashDayTotal> CashRegister::allDayTotals() const
{
    QList<CashDayTotal> result;
    for (const QDate &day : days())
        result << dayTotals(day);
    return result;
}

ResultOf<CashRegister> buildCashRegister(const QSqlDatabase &db, const QDate &from, const QDate &to,
                                         const CashRegisterFilter &filter)
{
    return guardedRead([&] {
        CashRegister reg;
        reg.from = from;
        reg.to = to;
        reg.filter = filter;
        // An invalid or reversed period returns a register without lines that still carries its
        // dates and filter.
        if (!isPeriod(from, to))
            return reg;

        // Everything before the period falls into the day '' of its currency and method.
        // The upper bound is the day after the period, so a stored time of day still counts.
        QVariantList params{isoDate(from), isoDate(to.addDays(1))};
        // A NULL islem_tarihi fails the < comparison and is left out; NULL currency or method
        // merge with empty ones, and grouping by the CASE result gives at most one pre-period row
        // per account.
        const QString sql = QStringLiteral("SELECT CASE WHEN islem_tarihi < ? THEN '' "
                                           "ELSE substr(islem_tarihi, 1, 10) END AS day, "
                                           "COALESCE(doviz_cinsi, '') AS currency, "
                                           "COALESCE(bankaadi, '') AS method, ") +
                            inOutSums() +
                            QStringLiteral(" FROM kasa.nakit WHERE islem_tarihi < ?") +
                            filterConditions(filter, params) +
                            QStringLiteral(" GROUP BY day, currency, method ORDER BY day");

        std::map<Account, Money> balances;
        std::map<QString, std::map<Account, DayAmounts>> periodDays;
        QSqlQuery q = exec(db, sql, params);
        while (q.next()) {
            const QString day = q.value(0).toString();
            const Account account{q.value(1).toString(), q.value(2).toString()};
            const Money in = Money::fromKurus(q.value(3).toLongLong());
            const Money out = Money::fromKurus(q.value(4).toLongLong());
            // A pre-period row is the account's opening balance; a period row is kept by its day
            // text, which as ISO text sorts oldest first in the std::map.
            if (day.isEmpty())
                balances[account] = in - out;
            else
                periodDays[day][account] = DayAmounts{in, out};
        }
        throwIfFetchFailed(q);

        // Each listed day emits a line for every account seen so far, in currency then method
        // order, carrying its balance forward. With TL cash at 300 before the period, +100 on the
        // first listed day and no TL cash movement on the second, the lines read 300 to 400, then
        // 400 to 400.
        for (const auto &[dayText, amounts] : periodDays) {
            const QDate day = QDate::fromString(dayText, Qt::ISODate);
            for (const auto &[account, amount] : amounts)
                balances.try_emplace(account);
            for (auto &[account, balance] : balances) {
                CashRegisterLine line;
                line.date = day;
                line.currency = account.first;
                line.method = account.second;
                line.opening = balance;
                if (const auto found = amounts.find(account); found != amounts.end()) {
                    line.in = found->second.in;
                    line.out = found->second.out;
                }
                balance = line.closing();
                reg.lines << line;
            }
        }
        return reg;
    });
}

ResultOf<QList<QDate>> loadCashDays(const QSqlDatabase &db, const CashRegisterFilter &filter)
{
    return guardedRead([&] {
        QVariantList params;
        // NULL dates are skipped in SQL, and days that do not parse are dropped below; DISTINCT on
        // the ten-character day folds entries with different times.
        const QString sql = QStringLiteral("SELECT DISTINCT substr(islem_tarihi, 1, 10) AS day "
                                           "FROM kasa.nakit WHERE islem_tarihi IS NOT NULL") +
                            filterConditions(filter, params) + QStringLiteral(" ORDER BY day DESC");
        QList<QDate> days;
        QSqlQuery q = exec(db, sql, params);
        while (q.next()) {
            const QDate day = storedDate(q.value(0));
            if (day.isValid())
                days << day;
        }
        throwIfFetchFailed(q);
        return days;
    });
}

ResultOf<QList<CashMovementRow>> loadCashMovements(const QSqlDatabase &db, const QDate &day,
                                                   const CashRegisterFilter &filter)
{
    return guardedRead([&] { return movementRows(db, day, day, filter); });
}

ResultOf<QList<CashTypeTotal>> buildCashTypeTotals(const QSqlDatabase &db, const QDate &from,
                                                   const QDate &to,
                                                   const CashRegisterFilter &filter)
{
    return guardedRead([&] {
        QList<CashTypeTotal> totals;
        if (!isPeriod(from, to))
            return totals;
        QVariantList params{isoDate(from), isoDate(to.addDays(1))};
        // A NULL type or currency is grouped with the empty one; types sort by the collation named
        // TURKISH, then currency.
        const QString sql =
            QStringLiteral("SELECT COALESCE(neden, '') AS type, "
                           "COALESCE(doviz_cinsi, '') AS currency, ") +
            inOutSums() +
            QStringLiteral(" FROM kasa.nakit WHERE islem_tarihi >= ? AND islem_tarihi < ?") +
            filterConditions(filter, params) +
            QStringLiteral(" GROUP BY type, currency ORDER BY type COLLATE TURKISH, currency");
        QSqlQuery q = exec(db, sql, params);
        while (q.next()) {
            CashTypeTotal total;
            total.type = q.value(0).toString();
            total.currency = q.value(1).toString();
            total.in = Money::fromKurus(q.value(2).toLongLong());
            total.out = Money::fromKurus(q.value(3).toLongLong());
            totals << total;
        }
        throwIfFetchFailed(q);
        return totals;
    });
}

ResultOf<CashPeriodMovements> buildCashPeriodMovements(const QSqlDatabase &db, const QDate &from,
                                                       const QDate &to,
                                                       const CashRegisterFilter &filter)
{
    return guardedRead([&] {
        CashPeriodMovements report;
        report.from = from;
        report.to = to;
        report.filter = filter;
        if (!isPeriod(from, to))
            return report;
        report.rows = movementRows(db, from, to, filter);

        // An empty amount (NULL) counts as 0 on either side.
        const QString before = QStringLiteral("COALESCE(SUM(CASE WHEN islem_tarihi < ? THEN "
                                              "%1(%2) END), 0), ");
        const QString within = QStringLiteral("COALESCE(SUM(CASE WHEN islem_tarihi >= ? THEN "
                                              "%1(%2) END), 0), ");
        const QString kurus = QLatin1String(kKurusFunction);
        // Four placeholders take the first day, one per CASE, and the fifth the day after the
        // period for WHERE; filter values follow.
        QVariantList params{isoDate(from), isoDate(from), isoDate(from), isoDate(from),
                            isoDate(to.addDays(1))};
        const QString sql = QStringLiteral("SELECT ") +
                            before.arg(kurus, QStringLiteral("borc_tutar")) +
                            before.arg(kurus, QStringLiteral("alacak_tutar")) +
                            within.arg(kurus, QStringLiteral("borc_tutar")) +
                            within.arg(kurus, QStringLiteral("alacak_tutar")) +
                            QStringLiteral("COALESCE(doviz_cinsi, '') AS currency "
                                           "FROM kasa.nakit WHERE islem_tarihi < ?") +
                            filterConditions(filter, params) +
                            QStringLiteral(" GROUP BY currency ORDER BY currency");
        QSqlQuery q = exec(db, sql, params);
        while (q.next()) {
            CashCurrencyBalance balance;
            // Before the period, in 1000 and out 400 give opening 600; a currency without
            // movements inside the period matches no within CASE, so its in and out are 0 while it
            // is still listed.
            balance.opening = Money::fromKurus(q.value(0).toLongLong()) -
                              Money::fromKurus(q.value(1).toLongLong());
            balance.in = Money::fromKurus(q.value(2).toLongLong());
            balance.out = Money::fromKurus(q.value(3).toLongLong());
            balance.currency = q.value(4).toString();
            report.balances << balance;
        }
        throwIfFetchFailed(q);
        return report;
    });
}

} // namespace dalvira
