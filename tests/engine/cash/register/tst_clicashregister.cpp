// dalvira-cli cash-register: the CSV lines per day, currency and payment method with the
// filters and "Hepsi", an empty period, and wrong command lines refused.
#include "TestSiteStorage.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

class CliCashRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // open() returns an empty string on success and an error text otherwise, which QCOMPARE
        // then prints.
        QCOMPARE(m_site.open(), QString());

        // This movement lies before the default March period and reaches the report only as the TL
        // Kasa opening of 1.500,50 on the first day.
        movement("2024-02-28", "TL", "Kasa", 1500.50, 0);
        movement("2024-03-04", "TL", "Kasa", 0, 250.25);
        movement("2024-03-04", "USD", "Banka", 100, 0);
        movement("2024-03-09", "TL", "Kasa", 1000, 0);
        // This movement lies after the period and must not appear in any expected line.
        movement("2024-04-01", "TL", "Kasa", 99, 0);
    }

    void csvLines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("lines");
        // Columns are date, currency, method, opening, in, out and closing. A day with a movement
        // also lists the USD Banka pair on 09.03 with its carried 100,00 and no movement, and
        // 04.03 TL runs 1.500,50 + 0,00 - 250,25 = 1.250,25.
        const QStringList both{
            "04.03.2024;TL;Kasa;1.500,50;0,00;250,25;1.250,25",
            "04.03.2024;USD;Banka;0,00;100,00;0,00;100,00",
            "09.03.2024;TL;Kasa;1.250,25;1.000,00;0,00;2.250,25",
            "09.03.2024;USD;Banka;100,00;0,00;0,00;100,00",
        };
        QTest::newRow("no filter") << QStringList{} << both;
        // "Hepsi" for the method and lowercase "hepsi" for the currency must both act as no filter
        // and give the same lines.
        QTest::newRow("Hepsi") << QStringList{"--method", "Hepsi", "--currency", "hepsi"} << both;
        QTest::newRow("TL Kasa") << QStringList{"--method", "Kasa", "--currency", "TL"}
                                 << QStringList{
                                        "04.03.2024;TL;Kasa;1.500,50;0,00;250,25;1.250,25",
                                        "09.03.2024;TL;Kasa;1.250,25;1.000,00;0,00;2.250,25"};
        QTest::newRow("USD") << QStringList{"--currency", "USD"}
                             << QStringList{"04.03.2024;USD;Banka;0,00;100,00;0,00;100,00"};
        // No movement falls between 10.03 and 31.03, so only the caption is printed, even though
        // balances carried from earlier days exist.
        QTest::newRow("empty period")
            << QStringList{"--from", "10.03.2024", "--to", "31.03.2024"} << QStringList{};
    }

    void csvLines()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        const CliRun run = cli(args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // SkipEmptyParts drops the piece after the trailing newline; value(0) then yields an empty
        // string instead of failing when the output is empty.
        QStringList shown = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(shown.value(0), QStringLiteral("Tarih;Para Birimi;Ödeme Şekli;Gün Başı Kasa "
                                                "Mevcudu;Kasaya Giren;Kasadan Çıkan;Gün Sonu "
                                                "Kasa Mevcudu"));
        shown.removeFirst();
        QCOMPARE(shown, lines);
    }

    void wrongCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        // Each case is a usage error, which must end with exit code 2 and an empty stdout.
        QTest::newRow("spreadsheet without a file") << QStringList{"--format", "xlsx"};
        QTest::newRow("reversed period")
            << QStringList{"--from", "31.03.2024", "--to", "01.03.2024"};
        QTest::newRow("unknown option") << QStringList{"--kind", "x"};
    }

    void wrongCommandLine()
    {
        QFETCH(QStringList, args);
        const CliRun run = cli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
    }

private:
    // The period 01-31.03.2024 unless args give another; later options win.
    CliRun cli(const QStringList &args)
    {
        return runCli(QStringList{QStringLiteral("--folder"), m_site.folder(),
                                  QStringLiteral("--site"), QStringLiteral("S1"),
                                  QStringLiteral("cash-register"), QStringLiteral("--from"),
                                  QStringLiteral("01.03.2024"), QStringLiteral("--to"),
                                  QStringLiteral("31.03.2024")} +
                      args);
    }
    // Money in is stored in borc_tutar, money out in alacak_tutar and the payment method in
    // bankaadi; the period filter reads islem_tarihi in ISO form.
    void movement(const char *date, const char *currency, const char *method, double in, double out)
    {
        insert(m_site.ana(), QStringLiteral("kasa.nakit"),
               {{QStringLiteral("islem_tarihi"), QString::fromLatin1(date)},
                {QStringLiteral("doviz_cinsi"), QString::fromLatin1(currency)},
                {QStringLiteral("bankaadi"), QString::fromLatin1(method)},
                {QStringLiteral("borc_tutar"), in},
                {QStringLiteral("alacak_tutar"), out}});
    }

    // This is one site for every test function, filled once in initTestCase.
    TestSiteStorage m_site;
};

QTEST_GUILESS_MAIN(CliCashRegisterTest)
#include "tst_clicashregister.moc"
