/*
 * Writes the daily register as CSV text: the caption line, then one line per register line in the
 * register's order, each closing computed from its line.
 */
#include "cash/register/CashRegisterCsv.h"

#include "spreadsheet/CsvText.h"

namespace dalvira {

QStringList cashRegisterCaptions()
{
    return {QStringLiteral("Tarih"),
            QStringLiteral("Para Birimi"),
            QStringLiteral("Ödeme Şekli"),
            QStringLiteral("Gün Başı Kasa Mevcudu"),
            QStringLiteral("Kasaya Giren"),
            QStringLiteral("Kasadan Çıkan"),
            QStringLiteral("Gün Sonu Kasa Mevcudu")};
}

QString cashRegisterCsv(const CashRegister &reg)
{
    QString text = csvLine(cashRegisterCaptions());
    for (const CashRegisterLine &line : reg.lines)
        text += csvLine({line.date.toString(QStringLiteral("dd.MM.yyyy")), line.currency,
                         line.method, line.opening.toText(), line.in.toText(), line.out.toText(),
                         line.closing().toText()});
    return text;
}

} // namespace dalvira
