/*
 * Turns period movements and per-type totals into CSV text through csvLine. The movement export
 * writes the table rows, a blank line, then a balance block whose captions carry the period's
 * dates. The type export follows its rows with one total line per currency, which it sums itself
 * while writing.
 */
#include "cash/register/CashReportCsv.h"

#include "spreadsheet/CsvText.h"

#include <map>

namespace dalvira {

namespace {

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A movement's side without money stays empty, as the table shows it.
QString sideText(Money amount)
{
    return amount.isZero() ? QString() : amount.toText();
}

} // namespace

QStringList cashReportCaptions()
{
    return {QStringLiteral("Tarih"),         QStringLiteral("Belge"),
            QStringLiteral("Açıklama"),      QStringLiteral("Giren Para"),
            QStringLiteral("Çıkan Para"),    QStringLiteral("PB"),
            QStringLiteral("Ödeme Şekli"),   QStringLiteral("İşlem Türü"),
            QStringLiteral("Üye Adı Soyadı")};
}

QString cashReportCsv(const CashPeriodMovements &report)
{
    QString text = csvLine(cashReportCaptions());
    for (const CashMovementRow &row : report.rows)
        text += csvLine({dateText(row.date), row.documentNumber, row.description, sideText(row.in),
                         sideText(row.out), row.currency, row.method, row.type, row.memberName});
    text += QLatin1Char('\n');
    text += csvLine({QStringLiteral("PB"),
                     dateText(report.from) + QStringLiteral(" GÜN BAŞI KASA MEVCUDU"),
                     QStringLiteral("DÖNEM GİREN PARA"), QStringLiteral("DÖNEM ÇIKAN PARA"),
                     QStringLiteral("DÖNEM BAKİYE"),
                     QStringLiteral("DÖNEM SONU KASA MEVCUDU ( ") + dateText(report.to) +
                         QStringLiteral(" )")});
    for (const CashCurrencyBalance &balance : report.balances)
        text += csvLine({balance.currency, balance.opening.toText(), balance.in.toText(),
                         balance.out.toText(), balance.net().toText(), balance.closing().toText()});
    return text;
}

QStringList cashTypeReportCaptions()
{
    return {QStringLiteral("İŞLEM TÜRÜ"), QStringLiteral("PARA BİRİMİ"),
            QStringLiteral("GİREN PARA"), QStringLiteral("ÇIKAN PARA"),
            QStringLiteral("GİREN - ÇIKAN PARA")};
}

QString cashTypeReportCsv(const QList<CashTypeTotal> &totals)
{
    QString text = csvLine(cashTypeReportCaptions());
    // std::map puts the total lines in order of currency after all type lines; TL rows of in
    // 100/out 0 and in 0/out 40 give one TL line of 100, 40 and 60.
    std::map<QString, CashTypeTotal> perCurrency;
    for (const CashTypeTotal &total : totals) {
        text += csvLine({total.type, total.currency, total.in.toText(), total.out.toText(),
                         total.net().toText()});
        CashTypeTotal &sum = perCurrency[total.currency];
        sum.in += total.in;
        sum.out += total.out;
    }
    for (const auto &[currency, sum] : perCurrency)
        text += csvLine({QStringLiteral("DÖNEME AİT KASA TOPLAMLARI"), currency, sum.in.toText(),
                         sum.out.toText(), sum.net().toText()});
    return text;
}

} // namespace dalvira
