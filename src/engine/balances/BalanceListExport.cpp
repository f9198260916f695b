#include "balances/BalanceListExport.h"

#include "balances/BalanceListColumns.h"
#include "balances/BalanceListPrintout.h"

namespace dalvira {

ExportSheet balanceListExportSheet(const BalanceList &list, const SiteLetterhead &site)
{
    ExportSheet sheet;
    sheet.siteName = site.name;
    sheet.siteAddress = site.addressLine();
    sheet.sitePhone = site.phone;
    sheet.title =
        balanceKindHeading(list.kind) + QStringLiteral(" - ") + balanceReportDateLine(list);
    const QList<BalanceColumn> columns = balanceColumns(list.kind, list.types);
    for (const BalanceColumn &column : columns) {
        ExportColumn c;
        c.caption = column.caption;
        if (isAmountField(column.field)) {
            c.kind = ExportKind::Amount;
            c.total = true;
        } else if (column.field == BalanceField::Number) {
            c.kind = ExportKind::Integer;
        }
        sheet.columns << c;
    }
    for (const BalanceRow &row : list.rows) {
        if (row.total)
            continue;
        QList<ExportValue> values;
        for (const BalanceColumn &column : columns) {
            if (isAmountField(column.field)) {
                values << balanceCellAmount(row, column);
            } else if (column.field == BalanceField::Number) {
                values << qint64(row.flatNumber);
            } else {
                const QString text = balanceCellText(list.kind, row, column);
                values << (text.isEmpty() ? ExportValue() : ExportValue(text));
            }
        }
        sheet.rows << values;
    }
    return sheet;
}

Result writeBalanceListExport(const QString &path, const BalanceList &list,
                              const SiteLetterhead &site)
{
    return writeExportFile(path, balanceListExportSheet(list, site));
}

} // namespace dalvira
