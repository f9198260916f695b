// dalvira-cli suppliers and supplier-statement: the CSV of the balances on a date and of one
// supplier's period with carry-over and running balance, the spreadsheet and PDF outputs, an
// unknown supplier, and wrong command lines refused.
#include "TestSiteStorage.h"
#include "storage/Sql.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

class CliSuppliersTest : public QObject
{
    Q_OBJECT

private slots:
    // The movements are inserted once for all tests, which only read them or write output files.
    // As of 31.03.2024, F1 TL has a credit of 1000 on 05.01 and 50 on 31.03, and a debit of 300,50
    // on 01.03. Its 999 on 01.04 falls after that date.
    void initTestCase()
    {
        QCOMPARE(m_site.open(), QString());
        movement("F1", "Ali'nin Yapı", "2024-01-05", "TL", 0, 1000);
        movement("F1", "Ali'nin Yapı", "2024-03-01", "TL", 300.5, 0);
        movement("F1", "Ali'nin Yapı", "2024-03-31", "TL", 0, 50);
        movement("F1", "Ali'nin Yapı", "2024-04-01", "TL", 999, 0);
        movement("F1", "Ali'nin Yapı", "2024-03-10", "USD", 0, 200);
        movement("F2", "Işık Elektrik", "2024-02-01", "TL", 75, 0);
    }

    void balances_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("lines");
        // F1 TL: debit 300,50, credit 1.000 + 50 = 1.050,00, balance -749,50 marked A. TL total:
        // debit 300,50 + 75 = 375,50, and balance 375,50 - 1.050,00 = -674,50. USD is totaled
        // separately.
        QTest::newRow("every currency")
            << QStringList{}
            << QStringList{"F1;Ali'nin Yapı;TL;300,50;1.050,00;-749,50;A",
                           "F1;Ali'nin Yapı;USD;0,00;200,00;-200,00;A",
                           "F2;Işık Elektrik;TL;75,00;0,00;75,00;B",
                           "TOPLAM;;TL;375,50;1.050,00;-674,50;A",
                           "TOPLAM;;USD;0,00;200,00;-200,00;A"};
        QTest::newRow("USD, as typed in lower case")
            << QStringList{"--currency", "usd"}
            << QStringList{"F1;Ali'nin Yapı;USD;0,00;200,00;-200,00;A",
                           "TOPLAM;;USD;0,00;200,00;-200,00;A"};
        // The extra --date comes after the fixed one and wins. 01.01.2024 is before the first
        // movement, so only the header is printed.
        QTest::newRow("before any movement")
            << QStringList{"--date", "01.01.2024"} << QStringList{};
    }

    void balances()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        const CliRun run = cli({"suppliers", "--date", "31.03.2024"}, args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // SkipEmptyParts drops the empty part after the final newline.
        QStringList shown = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(shown.value(0),
                 QStringLiteral("Kodu;Firma Adı;Cinsi;Borç Tutarı;Alacak Tutarı;Bakiye;BA"));
        shown.removeFirst();
        QCOMPARE(shown, lines);
    }

    void statement()
    {
        // Devir is the carry-over from before 01.03, the 1.000 credit, so -1.000,00. Then 01.03
        // gives -1.000 + 300,50 = -699,50, and 31.03 gives -749,50. Toplam includes the
        // carry-over. The last row covers the period only: 300,50 - 50 = 250,50. The USD and April
        // movements are left out.
        const CliRun run = cli({"supplier-statement", "--supplier", "F1", "--from", "01.03.2024",
                                "--to", "31.03.2024", "--currency", "TL"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(
            run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{"İşlem Tarihi;İşlem;Belge;Açıklama;Cinsi;Borç Tutarı;Alacak "
                         "Tutarı;Bakiye",
                         ";;;Devir;TL;0,00;1.000,00;-1.000,00", "01.03.2024;;;;TL;300,50;;-699,50",
                         "31.03.2024;;;;TL;;50,00;-749,50", ";;;Toplam;TL;300,50;1.050,00;-749,50",
                         ";;;Dönem İşlem Detayları;TL;300,50;50,00;250,50"}));
    }

    void files()
    {
        QTemporaryDir dir;
        // The output format follows the file's extension. Only a non-empty file is checked.
        for (const QString &ext : {QStringLiteral("xlsx"), QStringLiteral("pdf")}) {
            const QString path = dir.filePath(QStringLiteral("mizan.") + ext);
            const CliRun run = cli({"suppliers", "--date", "31.03.2024", "--out", path});
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QVERIFY(QFileInfo(path).size() > 0);
            const QString detail = dir.filePath(QStringLiteral("muavin.") + ext);
            const CliRun second = cli({"supplier-statement", "--supplier", "F1", "--from",
                                       "01.01.2024", "--to", "31.12.2024", "--out", detail});
            QVERIFY2(second.exitCode == 0, qPrintable(second.err));
            QVERIFY(QFileInfo(detail).size() > 0);
        }
    }

    void unknownSupplier()
    {
        const CliRun run = cli({"supplier-statement", "--supplier", "YOK", "--from", "01.01.2024",
                                "--to", "31.12.2024"});
        // An unknown supplier exits with 1, unlike the exit code 2 for a wrong command line.
        // Nothing goes to standard output, and the error names the code.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(QStringLiteral("YOK")));
    }

    void wrongCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no date") << QStringList{"suppliers"};
        // 31.02.2024 is not a real date.
        QTest::newRow("bad date") << QStringList{"suppliers", "--date", "31.02.2024"};
        QTest::newRow("unknown currency")
            << QStringList{"suppliers", "--date", "31.03.2024", "--currency", "XYZ"};
        // Asking for the xlsx format with no --out file is refused.
        QTest::newRow("sheet without a file")
            << QStringList{"suppliers", "--date", "31.03.2024", "--format", "xlsx"};
        QTest::newRow("no supplier")
            << QStringList{"supplier-statement", "--from", "01.01.2024", "--to", "31.12.2024"};
        QTest::newRow("reversed period") << QStringList{
            "supplier-statement", "--supplier", "F1", "--from", "31.12.2024", "--to", "01.01.2024"};
    }

    void wrongCommandLine()
    {
        QFETCH(QStringList, args);
        const CliRun run = cli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
    }

private:
    // The folder and site options come first. more is appended after command, so it can repeat and
    // override an option of command.
    CliRun cli(const QStringList &command, const QStringList &more = {})
    {
        return runCli(QStringList{QStringLiteral("--folder"), m_site.folder(),
                                  QStringLiteral("--site"), QStringLiteral("S1")} +
                      command + more);
    }
    void movement(const char *code, const char *name, const char *date, const char *currency,
                  double debit, double credit)
    {
        // The row goes through the main connection into the attached cash file's carihareket
        // table.
        insert(m_site.ana(), QStringLiteral("kasa.carihareket"),
               {{QStringLiteral("cari_kodu"), QString::fromLatin1(code)},
                {QStringLiteral("cari_hesap_adi"), QString::fromUtf8(name)},
                {QStringLiteral("islem_tarihi"), QString::fromLatin1(date)},
                {QStringLiteral("doviz_cinsi"), QString::fromLatin1(currency)},
                {QStringLiteral("borc_tutari"), debit},
                {QStringLiteral("alacak_tutari"), credit}});
    }

    TestSiteStorage m_site;
};

QTEST_GUILESS_MAIN(CliSuppliersTest)
#include "tst_clisuppliers.moc"
