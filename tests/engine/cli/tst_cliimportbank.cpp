// dalvira-cli import-bank: the review lines of a bank's file read with the saved column
// settings, posting them, and a second import of the same file that posts nothing unless the
// duplicates are confirmed.
#include "../flats/FlatTestSite.h"
#include "TestSupport.h"
#include "bank/BankListImport.h"
#include "flats/FlatRecord.h"
#include "flats/FlatRegister.h"
#include "storage/Sql.h"

#include <QFileInfo>
#include <QtTest>

using namespace dalvira;

// The slots share one site made in initTestCase and run in order, so they depend on each other.
// reviewLines expects nothing posted yet, and errors sees the postings left by
// postOnceUnlessConfirmed.
class CliImportBankTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reviewLines();
    void postOnceUnlessConfirmed();
    void errors_data();
    void errors();

private:
    // Passes the bank_list.xlsx fixture after import-bank; the given args follow it.
    test::CliRun cli(const QStringList &args) const;
    // Runs sql on the site database and returns the first value as an int, used here for row
    // counts.
    int count(const QString &sql) const { return scalar(m_site->db(), sql).toInt(); }
    std::unique_ptr<test::FlatTestSite> m_site;
};

void CliImportBankTest::initTestCase()
{
    // Stops the whole test at once when the tool has not been built, instead of failing every run.
    QVERIFY2(QFileInfo(test::builtProgramFolder() + QStringLiteral("/dalvira-cli")).isExecutable(),
             "build the dalvira-cli target first");
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    FlatRecord flat;
    // Flat 12 is the number the bank rows give. Its owner's name, İsmail Şahin, is what the review
    // lines show for it.
    flat.set("sicil_kodu", 12);
    flat.set("adi", QStringLiteral("İsmail"));
    flat.set("soyadi", QStringLiteral("Şahin"));
    flat.set("oturan_adi", QStringLiteral("Ayşe"));
    flat.set("oturan_soyadi", QStringLiteral("Işık"));
    flat.set("blok", QStringLiteral("A"));
    QVERIFY(FlatRegister(m_site->db()).save(flat));
    // An income type named Aidat, which the runs name with --type.
    insert(m_site->db(), QStringLiteral("gelirtur"),
           {{"kodu", QStringLiteral("1")}, {"adi", QStringLiteral("Aidat")}});

    // The columns as the screen saves them.
    BankImportSettings settings;
    // Column and row numbers in the bank sheet. Rows 5 to 9 give the five data lines of the
    // review.
    settings.dateColumn = 1;
    settings.descriptionColumn = 2;
    settings.incomeColumn = 3;
    settings.numberColumn = 5;
    settings.nameColumn = 6;
    settings.firstRow = 5;
    settings.lastRow = 9;
    settings.amountInOneColumn = true;
    // Written as BankaAyar.ini in the site folder that cli() passes as --folder.
    QVERIFY(saveBankImportSettings(m_site->folder() + QStringLiteral("BankaAyar.ini"), settings));
}

void CliImportBankTest::cleanupTestCase()
{
    m_site.reset();
}

test::CliRun CliImportBankTest::cli(const QStringList &args) const
{
    return test::runCli(QStringList{"--folder", m_site->folder(), "--site", "S1", "import-bank",
                                    test::fixturePath(QStringLiteral("bank_list.xlsx"))} +
                        args);
}

void CliImportBankTest::reviewLines()
{
    // Without --post the command only prints the review.
    const test::CliRun run = cli({"--date", "31.03.2024", "--mode", "2"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One caption line plus one line for each of sheet rows 5 to 9.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("Kayıt No;Adı Soyadı;Tarih;Gelir;Gider;Açıklama;İşlem "
                                      "Türü;Eşleşme"));
    // Mode 2: the number books the owner; 99 is not in the register and keeps the sheet's name.
    QVERIFY2(lines[1].startsWith(QStringLiteral("12;İsmail Şahin;05.03.2024;")),
             qPrintable(lines[1]));
    QVERIFY2(lines[3].startsWith(QStringLiteral("12;İsmail Şahin;06.03.2024;")),
             qPrintable(lines[3]));
    QVERIFY2(lines[5].startsWith(QStringLiteral(";Şükrü İnce")), qPrintable(lines[5]));
    // Reviewing alone leaves bankaaktar empty.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM bankaaktar")), 0);
}

void CliImportBankTest::postOnceUnlessConfirmed()
{
    // The lowercase "aidat" is still taken as the Aidat type, as the count below of rows with
    // geliradi = 'Aidat' shows.
    const QStringList post{"--date", "31.03.2024", "--post", "--type",
                           "aidat",  "--method",   "Banka"};
    const test::CliRun first = cli(post);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    // Two lines go to the flat accounts (sicilcarihar). The ledger gets three incomes and one
    // expense, and all three incomes are Banka Aidat.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 2);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM isletgelir")), 3);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM isletgider")), 1);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM isletgelir WHERE islemturu = 'Banka' "
                                  "AND geliradi = 'Aidat'")),
             3);

    // The same file again: every payment looks posted and is held back.
    const test::CliRun second = cli(post);
    // Exit code 1 with refused lines. The unchanged counts below show that nothing was posted.
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(second.err.contains(QStringLiteral("Satır 1 aktarılmadı")), qPrintable(second.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 2);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM isletgelir")), 3);

    // With --allow-duplicates the same payments post a second time, and the flat account lines
    // grow from 2 to 4.
    const test::CliRun confirmed = cli(post + QStringList{"--allow-duplicates"});
    QVERIFY2(confirmed.exitCode == 0, qPrintable(confirmed.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 4);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM bankaaktar")), 3);
}

void CliImportBankTest::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Rows with exit code 2 are refused command lines. The last row is read from the file and
    // refused with exit code 1.
    QTest::newRow("no date") << QStringList{} << 2 << QStringLiteral("--date");
    QTest::newRow("mode out of range")
        << QStringList{"--date", "31.03.2024", "--mode", "6"} << 2 << QStringLiteral("--mode");
    QTest::newRow("post without a type")
        << QStringList{"--date", "31.03.2024", "--post"} << 2 << QStringLiteral("--type");
    QTest::newRow("unknown type") << QStringList{"--date", "31.03.2024", "--post", "--type", "Yok"}
                                  << 2 << QStringLiteral("Bilinmeyen işlem türü: Yok");
    QTest::newRow("type without posting") << QStringList{"--date", "31.03.2024", "--type", "Aidat"}
                                          << 2 << QStringLiteral("yalnız --post ile");
    // A list date of 06.03.2024 is earlier than a line in the file, and nothing reaches the flat
    // accounts.
    QTest::newRow("line after the list date")
        << QStringList{"--date", "06.03.2024", "--post", "--type", "Aidat"} << 1
        << QStringLiteral("fiş tarihinden (06.03.2024) büyük olamaz!");
}

void CliImportBankTest::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // The count is taken before the run, because postOnceUnlessConfirmed has already left lines
    // here; each error row must leave it unchanged.
    const int before = count(QStringLiteral("SELECT count(*) FROM sicilcarihar"));
    const test::CliRun run = cli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM sicilcarihar")), before);
}

QTEST_GUILESS_MAIN(CliImportBankTest)
#include "tst_cliimportbank.moc"
