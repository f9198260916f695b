// dalvira-cli import-flats: the flats a sheet adds or updates with the column settings the
// import screen saved, printed as CSV, written only without --dry-run; and its exit codes.
#include "../flats/FlatTestSite.h"
#include "../flats/import/FlatListFixture.h"
#include "TestSupport.h"
#include "flats/import/FlatImportSettings.h"
#include "storage/Sql.h"

#include <QFileInfo>
#include <QtTest>

using namespace dalvira;

// init() gives each test function and each data row a fresh site, so a settings change made for
// one error row does not reach the next.
class CliImportFlatsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dryRunThenImport();
    void errors_data();
    void errors();

private:
    // The file and the options follow import-flats, in whatever order the test gives them.
    test::CliRun cli(const QStringList &args) const
    {
        return test::runCli(
            QStringList{"--folder", m_site->folder(), "--site", "S1", "import-flats"} + args);
    }
    // The number of flats in the register; it starts at 1 from init().
    int flatCount() const
    {
        return scalar(m_site->db(), "SELECT COUNT(*) FROM siciltablo").toInt();
    }
    std::unique_ptr<test::FlatTestSite> m_site;
};

void CliImportFlatsTest::init()
{
    QVERIFY2(QFileInfo(test::builtProgramFolder() + QStringLiteral("/dalvira-cli")).isExecutable(),
             "build the dalvira-cli target first");
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    // Flat 2 is already in the register, so the sheet row with number 2 updates it instead of
    // adding it.
    insert(m_site->db(), "siciltablo",
           {{"sicil_kodu", 2},
            {"adi", "Eski"},
            {"soyadi", "Sahip"},
            {"bos_number3", 99.0},
            {"oturan_adi", "Eski"},
            {"oturan_soyadi", "Oturan"}});
    // As the import screen saves them.
    const FlatImportSettings s = test::flatListFixtureSettings(3);
    // Saved as ExcelAAyar.ini in the site folder that cli() passes as --folder.
    QVERIFY(saveFlatImportSettings(m_site->folder() + "ExcelAAyar.ini", s));
}

void CliImportFlatsTest::cleanup()
{
    m_site.reset();
}

void CliImportFlatsTest::dryRunThenImport()
{
    const QString head = QStringLiteral(
        "Satır;İşlem;Numarası;Adı (Sahibi);Soyadı (Sahibi);Kayıt Tar.;Dış Kapı;Blok;Dairesi;Tel;"
        "CepTel;Tel (Oturan);CepTel (Otur.);Adı (Oturan);Soyadı (Oturan);GelişTarihi (Oturan);"
        "Kriter (Sahibi);Kriter (Oturan);Aidat (Sahibi);Sabit Aidat (Otur.);Adresi;TC Sah.;"
        "TC Otu.");
    // Builds the expected output: the captions, sheet rows 3, 4 and 7 with their action in the
    // second field, then the count line. Between the dry run and the import, only the action words
    // and the count caption differ.
    const auto lines = [&](const QString &added, const QString &updated, const QString &count) {
        return QStringList{
            head,
            "3;" + added +
                ";1;Şükrü;Öztürk;05.03.2024;;A;1;;(532) 123 45 67;;;Şükrü;Öztürk;;1,50;1,50;"
                "250,00;;Çiçek Sokak No: 3;;",
            "4;" + updated +
                ";2;Ayşe Nur;Çağlar;29.02.2024;;A;2;;(544) 111 22 33;;;İsmail;Işık;;2,00;2,00;"
                "99,00;;;;",
            "7;" + added +
                ";4;Gülşen;Ağaoğlu;;;B;2;;(216) 555 66 77;;;Çağrı;Öz;;1,00;1,00;300,50;;Lale "
                "Sk. 7/2;;",
            count};
    };
    const QString file = test::fixturePath("flats_list.xlsx");

    test::CliRun run = cli({file, "--dry-run"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Flat 2 already exists, so sheet row 4 is an update, while flats 1 and 4 are new.
    QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
             lines("Eklenecek", "Güncellenecek", "Aktarılacak daire sayısı;3"));
    // Row 6 is refused with a warning on stderr, yet the exit code stays 0.
    QVERIFY2(run.err.contains("6. satır aktarılmadı"), qPrintable(run.err));
    // The dry run wrote nothing: there is still one flat, still named Eski.
    QCOMPARE(flatCount(), 1);
    QCOMPARE(scalar(m_site->db(), "SELECT adi FROM siciltablo").toString(), QString("Eski"));

    // A semicolon-separated text file in cp1254, given after the option, yields the same lines as
    // the spreadsheet.
    run = cli({"--dry-run", test::fixturePath("flats_list_semicolon_cp1254.csv")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
             lines("Eklenecek", "Güncellenecek", "Aktarılacak daire sayısı;3"));

    run = cli({file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
             lines("Eklendi", "Güncellendi", "Aktarılan daire sayısı;3"));
    // 1 existing flat plus 2 added gives 3, and flat 2 now carries the sheet's name.
    QCOMPARE(flatCount(), 3);
    QCOMPARE(scalar(m_site->db(), "SELECT adi FROM siciltablo WHERE sicil_kodu = 2").toString(),
             QString("Ayşe Nur"));
}

void CliImportFlatsTest::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("noNumberColumn");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString file = test::fixturePath("flats_list.ods");
    QTest::newRow("no file") << QStringList{"--dry-run"} << false << 2 << "DOSYA";
    QTest::newRow("two files") << QStringList{file, file} << false << 2 << "Tek bir dosya";
    QTest::newRow("unknown option")
        << QStringList{file, "--post"} << false << 2 << "Bilinmeyen seçenek: --post";
    // The message is empty here. Since contains("") always holds, only the non-empty stderr check
    // in errors() applies to this row.
    QTest::newRow("file not there") << QStringList{file + ".yok"} << false << 1 << "";
    // Exit code 1 is used where the command line is accepted but the file or the settings stop the
    // import.
    QTest::newRow("no number column in the settings")
        << QStringList{file} << true << 1 << "Aktarma için üye numarası girmeniz gerekmektedir.";
}

void CliImportFlatsTest::errors()
{
    QFETCH(QStringList, args);
    QFETCH(bool, noNumberColumn);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Clears the number column in the saved settings; init() rebuilds the site before the next
    // row.
    if (noNumberColumn) {
        FlatImportSettings s = loadFlatImportSettings(m_site->folder() + "ExcelAAyar.ini");
        s.numberColumn = 0;
        QVERIFY(saveFlatImportSettings(m_site->folder() + "ExcelAAyar.ini", s));
    }
    const test::CliRun run = cli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message) && !run.err.isEmpty(), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // No error row may change the register.
    QCOMPARE(flatCount(), 1);
}

QTEST_GUILESS_MAIN(CliImportFlatsTest)
#include "tst_cliimportflats.moc"
