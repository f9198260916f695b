#include "balances/BalanceListPrintout.h"

#include "balances/BalanceListColumns.h"
#include "common/Formats.h"

namespace dalvira {

namespace {

// Relative widths of the printed columns: names get the room, codes and currencies little.
double printedWidth(BalanceField field)
{
    switch (field) {
    case BalanceField::Number:
    case BalanceField::Currency:
        return 0.6;
    case BalanceField::OuterDoor:
    case BalanceField::Block:
    case BalanceField::Flat:
        return 0.8;
    case BalanceField::Holder:
    case BalanceField::Owner:
    case BalanceField::Resident:
        return 2.4;
    case BalanceField::Type:
    case BalanceField::OwnerIdentity:
    case BalanceField::ResidentIdentity:
    case BalanceField::OwnerPhone:
    case BalanceField::ResidentPhone:
        return 1.4;
    default:
        return 1.3;
    }
}

QList<ReportValue> reportValues(const BalanceList &list, const BalanceRow &row,
                                const QList<BalanceColumn> &columns)
{
    QList<ReportValue> values;
    for (const BalanceColumn &column : columns) {
        if (isAmountField(column.field))
            values << ReportValue(balanceCellAmount(row, column));
        else if (column.field == BalanceField::Number && row.flatNumber > 0)
            values << ReportValue(row.flatNumber);
        else
            values << ReportValue(balanceCellText(list.kind, row, column));
    }
    return values;
}

} // namespace

QString balanceReportDateLine(const BalanceList &list)
{
    return QStringLiteral("Rapor Tarihi: ") + formatDate(list.reportDate);
}

Report balanceListReport(const BalanceList &list, const SiteLetterhead &site,
                         const QDateTime &printedAt)
{
    const QList<BalanceColumn> columns = balanceColumns(list.kind, list.types);
    Report report;
    report.previewTitle =
        QStringLiteral("Tolvek Rapor Önizleme - ") + balanceKindHeading(list.kind);
    if (columns.size() > 8)
        report.orientation = QPageLayout::Landscape;
    report.addTitleText(QStringLiteral("SiteName"), site.name, 12, true);
    report.addTitleText(QStringLiteral("SiteAddress"), site.addressAndPhoneLine());
    report.addTitleText(QStringLiteral("Heading"), balanceKindHeading(list.kind), 11, true);
    report.addTitleText(QStringLiteral("ReportDate"), balanceReportDateLine(list), 9, true);
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    report.alternateShading = true;

    for (const BalanceColumn &column : columns) {
        ColumnKind kind = ColumnKind::Text;
        if (isAmountField(column.field))
            kind = ColumnKind::Amount;
        else if (column.field == BalanceField::Number)
            kind = ColumnKind::Integer;
        report.addColumn(column.caption, printedWidth(column.field), kind);
    }
    // The list puts its per-currency total rows first; on paper they close the list.
    report.summary.totalsCaption.clear();
    for (const BalanceRow &row : list.rows) {
        if (row.total) {
            ReportRow total;
            total.total = true;
            total.bold = true;
            total.values = reportValues(list, row, columns);
            report.summary.rows << total;
        } else {
            report.addRow(reportValues(list, row, columns));
        }
    }
    // The grand totals add one currency only; the line names it, so that a list holding TL
    // and USD rows is not read as one sum of both.
    if (!isTypePivotKind(list.kind)) {
        report.summary.lines
            << QStringLiteral("%1  Borç: %2   Alacak: %3   Bakiye: %4")
                   .arg(grandTotalsCaption(list.totalsCurrency),
                        formatAmount(list.debitTotal.toDouble(), kAmountFormatNoZero),
                        formatAmount(list.creditTotal.toDouble(), kAmountFormatNoZero),
                        formatAmount(list.balanceTotal().toDouble(), kAmountFormatNoZero));
    }
    return report;
}

} // namespace dalvira
