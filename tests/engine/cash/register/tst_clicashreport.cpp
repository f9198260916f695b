// dalvira-cli cash-report: the two-date report and the report by type as CSV lines, with the
// filters and "Hepsi", a period after the last movement, and wrong command lines refused.
#include "TestSiteStorage.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// The balance captions carry the default period's dates, so the case with its own period spells
// its captions out in full.
const QString kMovementCaptions = QStringLiteral(
    "Tarih;Belge;Açıklama;Giren Para;Çıkan Para;PB;Ödeme Şekli;İşlem Türü;Üye Adı Soyadı");
const QString kBalanceCaptions = QStringLiteral(
    "PB;01.03.2024 GÜN BAŞI KASA MEVCUDU;DÖNEM GİREN PARA;DÖNEM ÇIKAN PARA;DÖNEM BAKİYE;"
    "DÖNEM SONU KASA MEVCUDU ( 31.03.2024 )");
const QString kTypeCaptions =
    QStringLiteral("İŞLEM TÜRÜ;PARA BİRİMİ;GİREN PARA;ÇIKAN PARA;GİREN - ÇIKAN PARA");

} // namespace

class CliCashReportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(m_site.open(), QString());

        // This February movement reaches the March report only through the TL Kasa opening of
        // 1.500,50.
        movement("2024-02-28", "TL", "Kasa", 1500.50, 0, "Aidat", "Şubat aidatı", "Ayşe Kaya",
                 "T-1");
        // The description holds ";" and must be quoted, and the empty member leaves the last cell
        // empty.
        movement("2024-03-04", "TL", "Kasa", 0, 250.25, "Temizlik", "Temizlik; deterjan", "",
                 "G-7");
        movement("2024-03-04", "USD", "Banka", 100, 0, "Aidat", "Dövizle aidat", "John Smith", "");
        movement("2024-03-09", "TL", "Kasa", 1000, 0, "Aidat", "", "Ali Veli", "");
        // A null type is stored as SQL NULL (a null QVariant) and must print as an empty type
        // cell, grouped with other untyped rows.
        movement("2024-03-10", "TL", "Banka", 40, 0, nullptr, "", "", "");
        movement("2024-04-01", "TL", "Kasa", 99, 0, "Aidat", "", "", "");
    }

    void report_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("lines");

        // TL period in is 1.000,00 + 40,00 = 1.040,00, the period balance is 1.040,00 - 250,25 =
        // 789,75, and the closing is 1.500,50 + 789,75 = 2.290,25; empty document numbers leave
        // the second cell empty.
        const QStringList all{
            kMovementCaptions,
            "04.03.2024;G-7;\"Temizlik; deterjan\";;250,25;TL;Kasa;Temizlik;",
            "04.03.2024;;Dövizle aidat;100,00;;USD;Banka;Aidat;John Smith",
            "09.03.2024;;;1.000,00;;TL;Kasa;Aidat;Ali Veli",
            "10.03.2024;;;40,00;;TL;Banka;;",
            "",
            kBalanceCaptions,
            "TL;1.500,50;1.040,00;250,25;789,75;2.290,25",
            "USD;0,00;100,00;0,00;100,00;100,00",
        };
        QTest::newRow("no filter") << QStringList{} << all;
        QTest::newRow("Hepsi") << QStringList{"--method", "Hepsi", "--currency", "hepsi"} << all;
        // The Banka 40,00 drops out, so TL in becomes 1.000,00, the balance 749,75 and the closing
        // 2.250,25; the opening keeps 1.500,50 because the February movement is Kasa.
        QTest::newRow("TL Kasa")
            << QStringList{"--method", "Kasa", "--currency", "TL"}
            << QStringList{kMovementCaptions,
                           "04.03.2024;G-7;\"Temizlik; deterjan\";;250,25;TL;Kasa;Temizlik;",
                           "09.03.2024;;;1.000,00;;TL;Kasa;Aidat;Ali Veli",
                           "",
                           kBalanceCaptions,
                           "TL;1.500,50;1.000,00;250,25;749,75;2.250,25"};
        // The movement section is only captions and the separator, and the opening takes in the
        // whole book up to 01.05: 1.500,50 - 250,25 + 1.000,00 + 40,00 + 99,00 = 2.389,25 TL.
        QTest::newRow("after the last movement")
            << QStringList{"--from", "01.05.2024", "--to", "31.05.2024"}
            << QStringList{kMovementCaptions, "",
                           "PB;01.05.2024 GÜN BAŞI KASA MEVCUDU;DÖNEM GİREN PARA;DÖNEM ÇIKAN "
                           "PARA;DÖNEM BAKİYE;DÖNEM SONU KASA MEVCUDU ( 31.05.2024 )",
                           "TL;2.389,25;0,00;0,00;0,00;2.389,25",
                           "USD;100,00;0,00;0,00;0,00;100,00"};

        // By type, the NULL-typed 40,00 gets an empty first cell, and the totals per currency
        // match the movement report's 1.040,00 and 250,25.
        QTest::newRow("by type") << QStringList{"--by-type"}
                                 << QStringList{
                                        kTypeCaptions,
                                        ";TL;40,00;0,00;40,00",
                                        "Aidat;TL;1.000,00;0,00;1.000,00",
                                        "Aidat;USD;100,00;0,00;100,00",
                                        "Temizlik;TL;0,00;250,25;-250,25",
                                        "DÖNEME AİT KASA TOPLAMLARI;TL;1.040,00;250,25;789,75",
                                        "DÖNEME AİT KASA TOPLAMLARI;USD;100,00;0,00;100,00"};
        // The --by-type flag works between other options; the Banka filter leaves only the untyped
        // TL 40,00 and the USD 100,00.
        QTest::newRow("by type, Banka")
            << QStringList{"--method", "Banka", "--by-type", "--currency", "Hepsi"}
            << QStringList{kTypeCaptions, ";TL;40,00;0,00;40,00", "Aidat;USD;100,00;0,00;100,00",
                           "DÖNEME AİT KASA TOPLAMLARI;TL;40,00;0,00;40,00",
                           "DÖNEME AİT KASA TOPLAMLARI;USD;100,00;0,00;100,00"};
    }

    void report()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        const CliRun run = cli(args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The output ends with a newline, so the last piece of the split must be empty before the
        // rest is compared.
        QStringList shown = run.out.split(QLatin1Char('\n'));
        QCOMPARE(shown.takeLast(), QString());
        QCOMPARE(shown, lines);
    }

    void wrongCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("site");
        // Usage errors exit with 2 and an unknown site exits with 1; every case must write
        // something to stderr and nothing to stdout.
        QTest::newRow("spreadsheet without a file")
            << QStringList{"--format", "xlsx"} << 2 << QStringLiteral("S1");
        QTest::newRow("pdf by type without a file")
            << QStringList{"--by-type", "--format", "pdf"} << 2 << QStringLiteral("S1");
        QTest::newRow("reversed period")
            << QStringList{"--from", "31.03.2024", "--to", "01.03.2024"} << 2
            << QStringLiteral("S1");
        // --by-type takes no value, so the following "x" makes the command line wrong.
        QTest::newRow("flag given a value")
            << QStringList{"--by-type", "x"} << 2 << QStringLiteral("S1");
        QTest::newRow("unknown site") << QStringList{} << 1 << QStringLiteral("YOK");
    }

    void wrongCommandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, site);
        const CliRun run = cli(args, site);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

private:
    // The period 01-31.03.2024 unless args give another; later options win.
    CliRun cli(const QStringList &args, const QString &site = QStringLiteral("S1"))
    {
        // The site is a parameter so that the unknown-site case can pass a name the storage does
        // not hold.
        return runCli(QStringList{QStringLiteral("--folder"), m_site.folder(),
                                  QStringLiteral("--site"), site, QStringLiteral("cash-report"),
                                  QStringLiteral("--from"), QStringLiteral("01.03.2024"),
                                  QStringLiteral("--to"), QStringLiteral("31.03.2024")} +
                      args);
    }
    // Type, description, member and document go through fromUtf8 because they hold Turkish
    // letters; a null type becomes a null QVariant.
    void movement(const char *date, const char *currency, const char *method, double in, double out,
                  const char *type, const char *description, const char *member,
                  const char *document)
    {
        insert(m_site.ana(), QStringLiteral("kasa.nakit"),
               {{QStringLiteral("islem_tarihi"), QString::fromLatin1(date)},
                {QStringLiteral("doviz_cinsi"), QString::fromLatin1(currency)},
                {QStringLiteral("bankaadi"), QString::fromLatin1(method)},
                {QStringLiteral("borc_tutar"), in},
                {QStringLiteral("alacak_tutar"), out},
                {QStringLiteral("neden"), type ? QVariant(QString::fromUtf8(type)) : QVariant()},
                {QStringLiteral("aciklama"), QString::fromUtf8(description)},
                {QStringLiteral("uye_adi_soyadi"), QString::fromUtf8(member)},
                {QStringLiteral("fatura_no"), QString::fromUtf8(document)}});
    }

    // This is one site shared by all test functions and filled once in initTestCase.
    TestSiteStorage m_site;
};

QTEST_GUILESS_MAIN(CliCashReportTest)
#include "tst_clicashreport.moc"
