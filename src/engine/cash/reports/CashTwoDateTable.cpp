/*
 * Derives the texts shown above and below the two-date table's grid, and each row's colours, from
 * a period's movements. cashTableLabels takes its per-currency balances from cashBalancesOrZero,
 * so every amount label has at least one figure, and formats each set with currencyAmountsText.
 */
#include "cash/reports/CashTwoDateTable.h"

#include "cash/reports/CashTwoDateReports.h"
#include "cash/reports/CashTypeReport.h"

namespace dalvira {

CashTableLabels cashTableLabels(const CashPeriodMovements &movements, const QString &currencyText)
{
    CashTableLabels labels;
    labels.title = cashTwoDateTitle(movements.from, movements.to,
                                    QStringLiteral(" TARİHLERİ ARASI ") + currencyText +
                                        QStringLiteral(" KASA HAREKETLERİ"));
    labels.openingCaption = formatDate(movements.from) + QStringLiteral(" GÜN BAŞI KASA MEVCUDU");
    QList<CurrencyAmount> opening, in, out, net, closing;
    // Five lists are built in parallel, each with one entry per currency, in the order of the
    // balances.
    for (const CashCurrencyBalance &b : cashBalancesOrZero(movements)) {
        opening << CurrencyAmount{b.currency, b.opening};
        in << CurrencyAmount{b.currency, b.in};
        out << CurrencyAmount{b.currency, b.out};
        net << CurrencyAmount{b.currency, b.net()};
        closing << CurrencyAmount{b.currency, b.closing()};
    }
    labels.opening = currencyAmountsText(opening);
    labels.in = currencyAmountsText(in);
    labels.out = currencyAmountsText(out);
    labels.net = currencyAmountsText(net);
    labels.closing = currencyAmountsText(closing);
    labels.closingDate = QStringLiteral("( ") + formatDate(movements.to) + QStringLiteral(" )");
    return labels;
}

CashRowColours cashTableRowColours(const CashMovementRow &row)
{
    // Only money in decides the colours: a row with zero in gets the first pair, and any other row
    // gets the second pair with a default-constructed background.
    if (row.in.isZero())
        return {QColor(223, 235, 255), QColor(12, 47, 111)};
    return {QColor(), QColor(230, 98, 19)};
}

} // namespace dalvira
