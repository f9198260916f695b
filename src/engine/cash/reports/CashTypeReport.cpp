/*
 * Reads per-type cash totals and per-type movement detail for a period from kasa.nakit, and sums
 * amounts per currency. buildCashTypeReport runs two grouped queries, one over money in
 * (borc_tutar) and one over money out (alacak_tutar). CashTypeReport then derives collected, paid
 * and balance by merging those lines per currency through sumPerCurrency. loadCashTypeDetail lists
 * the movements behind one type and side, and cashRowsTotal and currencyAmountsText turn movements
 * or amounts into per-currency figures and text.
 */
#include "cash/reports/CashTypeReport.h"

#include "book/ChoiceEntries.h"
#include "storage/Sql.h"

#include <QVariantList>
#include <map>

namespace dalvira {

namespace {

QVariant optionalValue(const std::optional<QString> &value)
{
    // A null QVariant makes the SQL test "? IS NULL" true, so with no currency the condition
    // matches every row.
    return value ? QVariant(*value) : QVariant();
}

QList<CashTypeAmount> readTypeAmounts(QSqlQuery &q)
{
    QList<CashTypeAmount> amounts;
    // Columns are read by position: type, currency, then the summed kurus as an integer. The GROUP
    // BY yields one line per type and currency.
    while (q.next())
        amounts << CashTypeAmount{q.value(0).toString(), q.value(1).toString(),
                                  Money::fromKurus(q.value(2).toLongLong())};
    throwIfFetchFailed(q);
    return amounts;
}

QList<CurrencyAmount> amountsOf(const QList<CashTypeAmount> &lines)
{
    QList<CurrencyAmount> amounts;
    for (const CashTypeAmount &line : lines)
        amounts << CurrencyAmount{line.currency, line.amount};
    // Lines of different types in the same currency merge into a single amount.
    return sumPerCurrency(amounts);
}

} // namespace

QList<CurrencyAmount> CashTypeReport::collected() const
{
    return amountsOf(collections);
}

QList<CurrencyAmount> CashTypeReport::paid() const
{
    return amountsOf(payments);
}

QList<CurrencyAmount> CashTypeReport::balance() const
{
    QList<CurrencyAmount> amounts = collected();
    // Payments are added negated and merged with collections per currency, so a currency with only
    // payments shows a negative balance. Example: collected TL 500 and paid TL 200 and USD 30 give
    // TL 300 and USD -30.
    for (const CurrencyAmount &payment : paid())
        amounts << CurrencyAmount{payment.currency, -payment.amount};
    return sumPerCurrency(amounts);
}

std::optional<QString> currencyChoice(const QString &listText)
{
    // An empty list text and kAllEntry both mean no currency filter.
    if (listText.isEmpty() || listText == kAllEntry)
        return std::nullopt;
    return listText;
}

ResultOf<CashTypeReport> buildCashTypeReport(const QSqlDatabase &db, const QDate &from,
                                             const QDate &to,
                                             const std::optional<QString> &currency)
{
    return guardedRead([&] {
        CashTypeReport report;
        report.from = from;
        report.to = to;
        report.currency = currency;
        // A missing or reversed period gives an empty report that still has its bounds and
        // currency filled in; no query is run.
        if (!from.isValid() || !to.isValid() || to < from)
            return report;
        // The day after the period bounds it, so a stored time of day still counts.
        const QVariantList params{isoDate(from), isoDate(to.addDays(1)), optionalValue(currency),
                                  optionalValue(currency)};
        // Both queries use the same four parameters. The currency appears twice to fill both
        // placeholders of "(? IS NULL OR doviz_cinsi = ?)".
        QSqlQuery in =
            exec(db,
                 QStringLiteral("SELECT COALESCE(neden, '') AS type, COALESCE(doviz_cinsi, '') "
                                "AS currency, SUM(kurus(borc_tutar)) FROM kasa.nakit "
                                "WHERE borc_tutar > 0 AND islem_tarihi >= ? AND islem_tarihi < ? "
                                "AND (? IS NULL OR doviz_cinsi = ?) GROUP BY type, currency "
                                "ORDER BY type COLLATE TURKISH, currency"),
                 params);
        report.collections = readTypeAmounts(in);
        // Money out is read the same way from alacak_tutar. A row with both columns above zero
        // counts in both lists.
        QSqlQuery out =
            exec(db,
                 QStringLiteral("SELECT COALESCE(neden, '') AS type, COALESCE(doviz_cinsi, '') "
                                "AS currency, SUM(kurus(alacak_tutar)) FROM kasa.nakit "
                                "WHERE alacak_tutar > 0 AND islem_tarihi >= ? "
                                "AND islem_tarihi < ? AND (? IS NULL OR doviz_cinsi = ?) "
                                "GROUP BY type, currency ORDER BY type COLLATE TURKISH, currency"),
                 params);
        report.payments = readTypeAmounts(out);
        return report;
    });
}

ResultOf<QList<CashMovementRow>> loadCashTypeDetail(const QSqlDatabase &db,
                                                    const CashTypeDetailRequest &request)
{
    return guardedRead([&] {
        QList<CashMovementRow> rows;
        if (!request.from.isValid() || !request.to.isValid() || request.to < request.from)
            return rows;
        // The side flag is bound twice, once for each side test in the WHERE clause, so only the
        // branch for the requested side can match.
        const bool in = request.side == CashSide::Collections;
        // A movement without a type is found whether its type is NULL or empty.
        const QVariantList params{in ? 1 : 0,
                                  in ? 1 : 0,
                                  isoDate(request.from),
                                  isoDate(request.to.addDays(1)),
                                  request.type,
                                  optionalValue(request.currency),
                                  optionalValue(request.currency)};
        // Ordering by the first ten characters of islem_tarihi groups rows by day whatever their
        // time of day, then by nid within each day.
        QSqlQuery q = exec(
            db,
            QStringLiteral("SELECT nid, islem_tarihi, fatura_no, aciklama, borc_tutar, "
                           "alacak_tutar, doviz_cinsi, bankaadi, neden, uye_adi_soyadi, "
                           "firmaadi, doviz_kuru, isletme_var FROM kasa.nakit "
                           "WHERE ((? = 1 AND borc_tutar > 0) OR (? = 0 AND alacak_tutar > 0)) "
                           "AND islem_tarihi >= ? AND islem_tarihi < ? "
                           "AND COALESCE(neden, '') = ? AND (? IS NULL OR doviz_cinsi = ?) "
                           "ORDER BY substr(islem_tarihi, 1, 10), nid"),
            params);
        while (q.next())
            rows << readCashMovementRow(q);
        throwIfFetchFailed(q);
        return rows;
    });
}

Money cashRowAmount(const CashMovementRow &row, CashSide side)
{
    return side == CashSide::Collections ? row.in : row.out;
}

QList<CurrencyAmount> cashRowsTotal(const QList<CashMovementRow> &rows, CashSide side)
{
    // Each row adds only the chosen side's amount, even when it is zero, so any currency present
    // among the rows appears in the result.
    QList<CurrencyAmount> amounts;
    for (const CashMovementRow &row : rows)
        amounts << CurrencyAmount{row.currency, cashRowAmount(row, side)};
    return sumPerCurrency(amounts);
}

QList<CurrencyAmount> sumPerCurrency(const QList<CurrencyAmount> &amounts)
{
    // std::map orders the result by currency string, so the output order does not depend on the
    // input order. Example: TL 10, USD 5 and TL 3 give TL 13, then USD 5.
    std::map<QString, Money> sums;
    for (const CurrencyAmount &amount : amounts)
        sums[amount.currency] += amount.amount;
    QList<CurrencyAmount> result;
    for (const auto &[currency, sum] : sums)
        result << CurrencyAmount{currency, sum};
    return result;
}

QString currencyAmountsText(const QList<CurrencyAmount> &amounts, const char *format)
{
    // An empty list prints as a zero figure, and a single amount prints as its figure alone;
    // neither shows a currency.
    if (amounts.isEmpty())
        return formatAmount(0, format);
    if (amounts.size() == 1)
        return formatAmount(amounts.first().amount.toDouble(), format);
    // With several currencies, each gets its own line of figure and currency, and the lines are
    // joined with newlines.
    QStringList lines;
    for (const CurrencyAmount &amount : amounts)
        lines << formatAmount(amount.amount.toDouble(), format) + QLatin1Char(' ') +
                     amount.currency;
    return lines.join(QLatin1Char('\n'));
}

QString cashTypePeriodText(const QDate &from, const QDate &to)
{
    // The d and M patterns give no leading zeros, unlike the dd.MM.yyyy dates of the printed
    // reports.
    const auto dmy = [](const QDate &date) { return date.toString(QStringLiteral("d/M/yyyy")); };
    return dmy(from) + QStringLiteral(" - ") + dmy(to);
}

} // namespace dalvira
