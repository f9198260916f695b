/*
 * Renders an SMS list as CSV: the GeneralFlat balance columns, with no transaction types, then a
 * Mesaj column. Each row's balance cells go through balanceCellText, with its message last.
 */
#include "balances/sms/SmsCsv.h"

#include "balances/BalanceListColumns.h"
#include "spreadsheet/CsvText.h"

namespace dalvira {

QString smsListCsv(const SmsList &list)
{
    const QList<BalanceColumn> columns = balanceColumns(BalanceListKind::GeneralFlat, {});
    QStringList captions;
    for (const BalanceColumn &column : columns)
        captions << column.caption;
    captions << QStringLiteral("Mesaj");
    QString text = csvLine(captions);
    for (const SmsRow &row : list.rows) {
        QStringList cells;
        for (const BalanceColumn &column : columns)
            cells << balanceCellText(BalanceListKind::GeneralFlat, row.balance, column);
        cells << row.message;
        text += csvLine(cells);
    }
    return text;
}

} // namespace dalvira
