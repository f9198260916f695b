// dalvira-cli sms-list, run as a script would run it: the messages are the screen's, made with
// the saved texts of the program folder, and wrong command lines are refused.
#include "balances/sms/SmsCsv.h"
#include "balances/sms/SmsSettings.h"
#include "balances/sms/SmsSheet.h"
#include "spreadsheet/SheetReader.h"
#include "tst_twelvemonth_site.h"

#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace dalvira;

class SmsListCliTest : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase once the dalvira-cli check passes. folder() is the program folder
    // the command is pointed at and where the SMS texts are saved.
    std::unique_ptr<test::TwelveMonthSite> m_site;
    // Saved as SMSAciklama.sms in that folder. engineCsv uses the same object in-process, so a
    // match with the command's output shows the command used the saved texts.
    SmsSettings m_settings;

    // Every run targets site "S1" in the test site's folder with the sms-list command; the slot's
    // own arguments come last.
    test::CliRun cli(const QStringList &args)
    {
        return test::runCli(QStringList{QStringLiteral("--folder"), m_site->folder(),
                                        QStringLiteral("--site"), QStringLiteral("S1"),
                                        QStringLiteral("sms-list")} +
                            args);
    }
    // Builds the CSV for the date the runs pass with --date, 31.12.2025. An empty currency means
    // no currency restriction.
    QString engineCsv(SmsAddressee addressee, const QString &currency)
    {
        BalanceListSettings settings;
        settings.reportDate = QDate(2025, 12, 31);
        settings.currency = {!currency.isEmpty(), currency};
        SmsList list;
        test::succeeded(
            buildSmsList(m_site->db(), settings, smsOptions(m_settings, addressee), list));
        return smsListCsv(list);
    }

private slots:
    void initTestCase();
    void csvAsTheScreenMakesIt_data();
    void csvAsTheScreenMakesIt();
    void spreadsheetCarriesTheMessages();
    void errors_data();
    void errors();
};

void SmsListCliTest::initTestCase()
{
    QVERIFY2(QFileInfo(test::builtProgramFolder() + QStringLiteral("/dalvira-cli")).isExecutable(),
             "build the dalvira-cli target first");
    m_site = std::make_unique<test::TwelveMonthSite>();
    QVERIFY(m_site->ready());
    // Names with an apostrophe and a semicolon must come out of the command exactly as smsListCsv
    // writes them.
    m_site->flat(1, QStringLiteral("Ali'nin"), QStringLiteral("Dairesi"), QStringLiteral("Can"),
                 QStringLiteral("Işık"));
    m_site->flat(2, QStringLiteral("Ayşe"), QStringLiteral("Öz; Kaya"), QString(), QString());
    m_site->flat(3, QStringLiteral("Veli"), QStringLiteral("Borçsuz"), QString(), QString());
    // Flat 1 owes 1.400,00 TL, above the 1.000,00 threshold. Flat 2 owes 300 USD and 40 TL. Flat 3
    // is paid up.
    m_site->move(1, QStringLiteral("Can Işık"), QDate(2025, 3, 1), 1500, 100);
    m_site->move(2, QStringLiteral("Ayşe Öz; Kaya"), QDate(2025, 2, 28), 300, 0,
                 QStringLiteral("USD"));
    m_site->move(2, QStringLiteral("Ayşe Öz; Kaya"), QDate(2025, 2, 28), 40, 0);
    m_site->move(3, QStringLiteral("Veli Borçsuz"), QDate(2025, 2, 28), 50, 50);
    m_settings.generalText = {QStringLiteral("Lütfen "), QStringLiteral("ödeyiniz."), QString()};
    m_settings.largeDebtText = {QStringLiteral("Yasal işlem "), QStringLiteral("başlayacaktır."),
                                QString()};
    m_settings.threshold = QStringLiteral("1.000,00");
    // The minimum of 50 drops flat 2's 40 TL, leaving two messages for the unrestricted list.
    m_settings.minimumAmount = QStringLiteral("50");
    QVERIFY(test::succeeded(
        saveSmsSettings(m_settings, m_site->folder() + QStringLiteral("/SMSAciklama.sms"))));
}

void SmsListCliTest::csvAsTheScreenMakesIt_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<SmsAddressee>("addressee");
    QTest::addColumn<QString>("currency");
    // Counts the output's newlines: 3 when the list has two messages (flat 1 TL and flat 2 USD), 2
    // when only flat 2's USD remains. Each CSV therefore has one line more than its messages.
    QTest::addColumn<int>("lines");

    // Flat 2's 40 TL is below the minimum amount; flat 3 owes nothing.
    QTest::newRow("residents") << QStringList{} << SmsAddressee::Resident << QString() << 3;
    // "Sahibi" on the command line selects the owner addressee.
    QTest::newRow("owners") << QStringList{"--addressee", "Sahibi"} << SmsAddressee::Owner
                            << QString() << 3;
    QTest::newRow("USD only") << QStringList{"--currency", "USD"} << SmsAddressee::Resident
                              << QStringLiteral("USD") << 2;
}

void SmsListCliTest::csvAsTheScreenMakesIt()
{
    QFETCH(QStringList, args);
    QFETCH(SmsAddressee, addressee);
    QFETCH(QString, currency);
    QFETCH(int, lines);

    // The command takes the date as dd.MM.yyyy, and its output must equal the in-process CSV byte
    // for byte.
    const test::CliRun run = cli(QStringList{"--date", "31.12.2025"} + args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, engineCsv(addressee, currency));
    QCOMPARE(run.out.count(QLatin1Char('\n')), lines);
    // Only the unrestricted resident run carries flat 1's TL message, whose 1.400,00 reaches the
    // large-debt text.
    if (addressee == SmsAddressee::Resident && currency.isEmpty())
        QVERIFY(run.out.contains(QStringLiteral("Sn.Can Işık 31.12.2025 tarihli 1.400,00 TL aidat "
                                                "borcunuz bulunmaktadır. Yasal işlem "
                                                "başlayacaktır.")));
    if (addressee == SmsAddressee::Owner)
        QVERIFY(run.out.contains(QStringLiteral("Sn.Ali'nin Dairesi")));
}

void SmsListCliTest::spreadsheetCarriesTheMessages()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sms.xlsx"));
    // Given an .xlsx path with --out, the command writes the sheet instead. Its first data row
    // holds flat 1's resident message and the next row holds flat 2's USD debt.
    const test::CliRun run = cli({"--date", "31.12.2025", "--out", path});
    QCOMPARE(run.exitCode, 0);
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(path, grid)));
    QCOMPARE(grid.cell(kSmsFirstDataRow, kSmsMessageColumn).left(12),
             QStringLiteral("Sn.Can Işık "));
    QVERIFY(grid.cell(kSmsFirstDataRow + 1, kSmsMessageColumn)
                .contains(QStringLiteral("300,00 USD aidat borcunuz")));
}

void SmsListCliTest::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Each refused command line must end with exit code 2, the given words on standard error and
    // nothing on standard output. A .pdf output path is refused as having no printout.
    QTest::newRow("no date") << QStringList{} << 2 << QStringLiteral("--date");
    QTest::newRow("unknown addressee") << QStringList{"--date", "31.12.2025", "--addressee", "x"}
                                       << 2 << QStringLiteral("gönderilecek kişi");
    QTest::newRow("no printout") << QStringList{"--date", "31.12.2025", "--out", "liste.pdf"} << 2
                                 << QStringLiteral("çıktısı yok");
}

void SmsListCliTest::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const test::CliRun run = cli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(SmsListCliTest)
#include "tst_smslistcli.moc"
