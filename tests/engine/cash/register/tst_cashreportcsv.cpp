// The two-date cash report and the report by type as CSV: the movement lines with the empty
// side left empty, fields quoted, and the closing lines kept apart per currency.
#include "cash/register/CashReportCsv.h"

#include <QtTest>

using namespace dalvira;

namespace {

// Builds an amount from hundredths; the tests use it for every currency, so tl(150050) prints as
// 1.500,50 and tl(2500) as 25,00 whatever the row's PB.
Money tl(qint64 kurus)
{
    return Money::fromKurus(kurus);
}

// Document, method, type and member are fixed, so each expected line ends in
// ";B-1;...;Kasa;Aidat;Ayşe Kaya"; only the date, the two amounts, the currency and the
// description differ from row to row.
CashMovementRow movement(const QDate &date, Money in, Money out, const QString &currency,
                         const QString &description)
{
    CashMovementRow row;
    row.date = date;
    row.in = in;
    row.out = out;
    row.currency = currency;
    row.description = description;
    row.documentNumber = QStringLiteral("B-1");
    row.method = QStringLiteral("Kasa");
    row.type = QStringLiteral("Aidat");
    row.memberName = QStringLiteral("Ayşe Kaya");
    return row;
}

CashTypeTotal typeTotal(const QString &type, const QString &currency, qint64 in, qint64 out)
{
    CashTypeTotal total;
    total.type = type;
    total.currency = currency;
    total.in = tl(in);
    total.out = tl(out);
    return total;
}

// Splits the CSV into lines and drops the empty piece after the final newline, so an output that
// ends with a break compares line by line; an empty string gives an empty list.
QStringList lines(const QString &csv)
{
    QStringList result = csv.split(QLatin1Char('\n'));
    if (result.last().isEmpty()) // the break that ends the last line
        result.removeLast();
    return result;
}

} // namespace

class CashReportCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void movementReport()
    {
        CashPeriodMovements report;
        report.from = QDate(2024, 3, 1);
        report.to = QDate(2024, 3, 31);
        // The first description holds the separator and must come out quoted; the side passed as
        // {} (an empty Money) must leave its cell empty rather than print 0,00.
        report.rows << movement(QDate(2024, 3, 4), tl(150050), {}, QStringLiteral("TL"),
                                QStringLiteral("Mart; nakit"))
                    << movement(QDate(2024, 3, 5), {}, tl(2500), QStringLiteral("USD"),
                                QStringLiteral("Kırtasiye"));
        // The fields are currency, opening, in and out: TL gives a period balance of 1.500,50 -
        // 0,00 = 1.500,50 and a closing of 100,00 + 1.500,50 = 1.600,50, while USD gives -25,00
        // for both, so a negative sign must survive formatting.
        CashCurrencyBalance tlBalance{QStringLiteral("TL"), tl(10000), tl(150050), tl(0)};
        CashCurrencyBalance usdBalance{QStringLiteral("USD"), tl(0), tl(0), tl(2500)};
        report.balances << tlBalance << usdBalance;

        // The expected output is the captions, one line per movement, one empty separator line,
        // and then the balance captions with the period's from and to dates written into them,
        // followed by one line per currency in the order the balances were added.
        QCOMPARE(lines(cashReportCsv(report)),
                 (QStringList{
                     "Tarih;Belge;Açıklama;Giren Para;Çıkan Para;PB;Ödeme Şekli;İşlem Türü;"
                     "Üye Adı Soyadı",
                     "04.03.2024;B-1;\"Mart; nakit\";1.500,50;;TL;Kasa;Aidat;Ayşe Kaya",
                     "05.03.2024;B-1;Kırtasiye;;25,00;USD;Kasa;Aidat;Ayşe Kaya",
                     "",
                     "PB;01.03.2024 GÜN BAŞI KASA MEVCUDU;DÖNEM GİREN PARA;DÖNEM ÇIKAN PARA;"
                     "DÖNEM BAKİYE;DÖNEM SONU KASA MEVCUDU ( 31.03.2024 )",
                     "TL;100,00;1.500,50;0,00;1.500,50;1.600,50",
                     "USD;0,00;0,00;25,00;-25,00;-25,00",
                 }));
    }

    void typeReport_data()
    {
        QTest::addColumn<QList<CashTypeTotal>>("totals");
        QTest::addColumn<QStringList>("expected");

        // With no totals, only the caption line is written, and no grand total line is written
        // even with a zero amount.
        QTest::newRow("nothing in the period") << QList<CashTypeTotal>{} << QStringList{};
        // The untyped row keeps an empty first cell, and the grand totals are summed per currency:
        // TL in 40,00 + 1.000,00 = 1.040,00, out 250,25, net 789,75, while USD stays 100,00 on its
        // own line.
        QTest::newRow("currencies summed apart")
            << QList<CashTypeTotal>{typeTotal("", "TL", 4000, 0),
                                    typeTotal("Aidat", "TL", 100000, 0),
                                    typeTotal("Aidat", "USD", 10000, 0),
                                    typeTotal("Temizlik", "TL", 0, 25025)}
            << QStringList{";TL;40,00;0,00;40,00",
                           "Aidat;TL;1.000,00;0,00;1.000,00",
                           "Aidat;USD;100,00;0,00;100,00",
                           "Temizlik;TL;0,00;250,25;-250,25",
                           "DÖNEME AİT KASA TOPLAMLARI;TL;1.040,00;250,25;789,75",
                           "DÖNEME AİT KASA TOPLAMLARI;USD;100,00;0,00;100,00"};
        // Out is larger than in, so the net is 50,00 - 75,50 = -25,50; with one type, the total
        // line repeats the same figures.
        QTest::newRow("one type with money in and out")
            << QList<CashTypeTotal>{typeTotal("Virman", "EUR", 5000, 7550)}
            << QStringList{"Virman;EUR;50,00;75,50;-25,50",
                           "DÖNEME AİT KASA TOPLAMLARI;EUR;50,00;75,50;-25,50"};
    }

    void typeReport()
    {
        QFETCH(QList<CashTypeTotal>, totals);
        QFETCH(QStringList, expected);
        QStringList shown = lines(cashTypeReportCsv(totals));
        // The caption is taken off first, so each data row lists only the type lines and the total
        // lines, including the empty case.
        QCOMPARE(shown.takeFirst(),
                 QStringLiteral("İŞLEM TÜRÜ;PARA BİRİMİ;GİREN PARA;ÇIKAN PARA;GİREN - ÇIKAN PARA"));
        QCOMPARE(shown, expected);
    }
};

QTEST_GUILESS_MAIN(CashReportCsvTest)
#include "tst_cashreportcsv.moc"
