/*
 * Builds the printable reports of the report by transaction type: the two one-side summaries, the
 * combined table of payments beside collections, and the detail of one type's movements. Each
 * print starts from framed(), which lays the shared cash header and a centred period title, then
 * adds columns, one row per report line or movement, and total lines through addCashTotalLine.
 * Totals come from collected(), paid() and balance() or from cashRowsTotal, passed through orZero
 * so an empty period still prints one zero line. Row and total values are given in column order,
 * so a column change must be matched in every value list.
 */
#include "cash/reports/CashTypeReportPrints.h"

#include "book/ChoiceEntries.h"
#include "cash/reports/CashTwoDateReports.h"

namespace dalvira {

namespace {

bool isCollections(CashSide side)
{
    return side == CashSide::Collections;
}

// Sets widthInMm on the new column so mm counts as millimetres; the description columns, added
// with plain addColumn and width 1, do not get the flag.
void addMm(Report &report, const QString &caption, double mm, ColumnKind kind = ColumnKind::Text)
{
    report.addColumn(caption, mm, kind).widthInMm = true;
}

// Every print starts here: the shared cash header with the heading, then title as a centred page
// header text under the key "Period".
Report framed(const QString &heading, const QString &title, const SiteLetterhead &site,
              const QDateTime &printedAt)
{
    Report report;
    addCashReportHeader(report, site, heading, printedAt);
    report.addPageHeaderText(QStringLiteral("Period"), title, 10, true, Qt::AlignHCenter);
    return report;
}

// One figure per currency; a list without any still shows a zero in the home currency.
QList<CurrencyAmount> orZero(const QList<CurrencyAmount> &amounts, const QString &currency)
{
    // An empty list stands for a period without movements on that side; the caller picks the
    // fallback currency, the chosen one or kHomeCurrency.
    if (!amounts.isEmpty())
        return amounts;
    return {CurrencyAmount{currency, Money()}};
}

// A currency missing from the list gives a default Money, the same zero orZero prints.
Money amountIn(const QList<CurrencyAmount> &amounts, const QString &currency)
{
    for (const CurrencyAmount &amount : amounts)
        if (amount.currency == currency)
            return amount.amount;
    return {};
}

} // namespace

// The captions follow the order of CashTypePrint's enumerators, CollectionsSummary first.
QStringList cashTypePrintChoices()
{
    return {QStringLiteral("Tahsilatlar Özet Tablosu"), QStringLiteral("Ödemeler Özet Tablosu"),
            QStringLiteral("Tahsilat/Ödeme Özeti"), QStringLiteral("Tahsilat Detay Raporu"),
            QStringLiteral("Ödeme Detay Raporu")};
}

// Each detail shares its side's summary title; Combined leaves the switch and gets only the
// bracketed period, e.g. "( 1/3/2024 - 31/3/2024 )".
QString cashTypeSummaryTitle(CashTypePrint print, const QDate &from, const QDate &to)
{
    const QString period =
        QStringLiteral("( ") + cashTypePeriodText(from, to) + QStringLiteral(" )");
    switch (print) {
    case CashTypePrint::CollectionsSummary:
    case CashTypePrint::CollectionsDetail:
        return QStringLiteral("DÖNEM TAHSİLATLARI ") + period;
    case CashTypePrint::PaymentsSummary:
    case CashTypePrint::PaymentsDetail:
        return QStringLiteral("DÖNEM ÖDEMELERİ ") + period;
    case CashTypePrint::Combined:
        break;
    }
    return period;
}

Report cashTypeSummaryReport(const CashTypeReport &data, CashSide side, const SiteLetterhead &site,
                             const QDateTime &printedAt)
{
    const bool in = isCollections(side);
    Report report = framed(in ? QStringLiteral("TAHSİLATLAR") : QStringLiteral("YAPILAN ÖDEMELER"),
                           cashTypeSummaryTitle(in ? CashTypePrint::CollectionsSummary
                                                   : CashTypePrint::PaymentsSummary,
                                                data.from, data.to),
                           site, printedAt);
    // The first value of each row and total line is an empty ReportValue under this line-number
    // column.
    report.addColumn(QString(), 10, ColumnKind::LineNumber).widthInMm = true;
    report.addColumn(
        in ? QStringLiteral("TAHSİLAT İŞLEM TÜRÜ") : QStringLiteral("ÖDEME İŞLEM TÜRÜ"), 1);
    addMm(report, in ? QStringLiteral("TAHSİLAT\nTUTARI") : QStringLiteral("ÖDEME\nTUTARI"), 30,
          ColumnKind::Amount);
    addMm(report, QStringLiteral("PARA\nBİRİMİ"), 18);
    // One row per type and currency, in the order data.side() holds them.
    for (const CashTypeAmount &line : data.side(side))
        report.addRow({ReportValue(), line.type, line.amount, line.currency});
    const QString caption =
        in ? QStringLiteral("DÖNEM TAHSİLAT TUTARI") : QStringLiteral("DÖNEM ÖDEME TUTARI");
    // One total line per currency: TL 1.250 and USD 300 of collections give two lines; with
    // "Hepsi" and no movements the single zero line is in kHomeCurrency.
    for (const CurrencyAmount &total :
         orZero(in ? data.collected() : data.paid(), data.currency.value_or(kHomeCurrency)))
        addCashTotalLine(report, {ReportValue(), caption, total.amount, total.currency});
    return report;
}

Report cashTypeCombinedReport(const CashTypeReport &data, const SiteLetterhead &site,
                              const QDateTime &printedAt)
{
    Report report =
        framed(QStringLiteral("TAHSİLATLAR / ÖDEMELER TABLOSU"),
               cashTypeSummaryTitle(CashTypePrint::Combined, data.from, data.to), site, printedAt);
    // Landscape, with payments in the left three columns and collections in the right three.
    report.orientation = QPageLayout::Landscape;
    report.addColumn(QStringLiteral("İŞLEM TÜRÜ ADI"), 1);
    addMm(report, QStringLiteral("ÖDEME\nTUTARI"), 30, ColumnKind::Amount);
    addMm(report, QStringLiteral("PARA\nBİRİMİ"), 18);
    report.addColumn(QStringLiteral("İŞLEM TÜRÜ ADI"), 1);
    addMm(report, QStringLiteral("TAHSİLAT\nTUTARI"), 30, ColumnKind::Amount);
    addMm(report, QStringLiteral("PARA\nBİRİMİ"), 18);
    const qsizetype lines = std::max(data.payments.size(), data.collections.size());
    // Row i pairs the i-th payment with the i-th collection, which need not share a type; 3
    // payments and 1 collection give 3 rows.
    for (qsizetype i = 0; i < lines; ++i) {
        QList<ReportValue> values;
        if (i < data.payments.size()) {
            const CashTypeAmount &p = data.payments.at(i);
            values << p.type << p.amount << p.currency;
        } else {
            // Three empty values keep later collections under the right-hand columns once payments
            // run out.
            values << ReportValue() << ReportValue() << ReportValue();
        }
        // Once collections run out nothing is appended, so such a row carries only its three
        // payment values.
        if (i < data.collections.size()) {
            const CashTypeAmount &c = data.collections.at(i);
            values << c.type << c.amount << c.currency;
        }
        report.addRow(values);
    }
    // Per currency: both totals on one line, then the difference.
    const QList<CurrencyAmount> collected = data.collected();
    const QList<CurrencyAmount> paid = data.paid();
    const QList<CurrencyAmount> balances =
        orZero(data.balance(), data.currency.value_or(kHomeCurrency));
    // Per balance currency, the total line puts paid under the payment amount and collected under
    // the collection amount, a currency absent from one side showing zero there; the difference
    // line puts the balance under the collection amount.
    for (const CurrencyAmount &balance : balances) {
        addCashTotalLine(report, {QStringLiteral("DÖNEM TAHSİLAT/ÖDEME TOPLAM TUTARLARI"),
                                  amountIn(paid, balance.currency), balance.currency, ReportValue(),
                                  amountIn(collected, balance.currency), balance.currency});
        addCashTotalLine(report, {QStringLiteral("DÖNEM TAHSİLAT/ÖDEME FARKI"), ReportValue(),
                                  ReportValue(), ReportValue(), balance.amount, balance.currency});
    }
    return report;
}

QString cashDetailPeriodText(const QDate &from, const QDate &to)
{
    return QStringLiteral("Rapor Tarihi: ") + cashTypePeriodText(from, to);
}

Report cashTypeDetailReport(const QList<CashMovementRow> &rows, const CashTypeDetailPrint &print,
                            const SiteLetterhead &site, const QDateTime &printedAt)
{
    // The title is the type itself; the period moves to a second header line keyed "ReportDate".
    const bool in = isCollections(print.side);
    Report report =
        framed(in ? QStringLiteral("DÖNEM TAHSİLATLARI") : QStringLiteral("YAPILAN ÖDEMELER"),
               print.type, site, printedAt);
    report.addPageHeaderText(QStringLiteral("ReportDate"),
                             cashDetailPeriodText(print.from, print.to), 9, false,
                             Qt::AlignHCenter);
    report.addColumn(QString(), 10, ColumnKind::LineNumber).widthInMm = true;
    addMm(report, in ? QStringLiteral("Tahsilat Tarihi") : QStringLiteral("Ödeme Tarihi"), 26,
          ColumnKind::Date);
    addMm(report, in ? QStringLiteral("Tahsilat Tutarı") : QStringLiteral("Ödeme Tutarı"), 28,
          ColumnKind::Amount);
    report.addColumn(QStringLiteral("Açıklama"), 1);
    addMm(report, QStringLiteral("PB"), 12);
    addMm(report, QStringLiteral("D.Kuru"), 22);
    // The rate is given as preformatted text, so its column is right-aligned explicitly.
    report.columns.last().alignment = Qt::AlignRight;
    addMm(report, QStringLiteral("Belge No"), 22);
    for (const CashMovementRow &row : rows)
        report.addRow({ReportValue(), row.date, cashRowAmount(row, print.side), row.description,
                       row.currency, formatAmount(row.rate, "#,##0.00000"), row.documentNumber});
    // The fallback currency is the first row's, or kHomeCurrency when there are no rows; the total
    // sits under the amount column and its currency under "PB".
    for (const CurrencyAmount &total :
         orZero(cashRowsTotal(rows, print.side),
                rows.isEmpty() ? kHomeCurrency : rows.first().currency))
        addCashTotalLine(report, {ReportValue(), QStringLiteral("TOPLAM TUTAR"), total.amount,
                                  ReportValue(), total.currency, ReportValue(), ReportValue()});
    return report;
}

} // namespace dalvira
