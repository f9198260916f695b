// dalvira-cli notice, run as a script would run it: the PDF must carry the notice the
// statement's report list makes with the same settings.
#include "TestSupport.h"
#include "book/TransactionTypes.h"
#include "common/Formats.h"
#include "flats/FlatRegister.h"
#include "ledger/MovementWriter.h"
#include "ledger/notices/NoticeFigures.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// Runs the built dalvira-cli notice command against a one-flat site and reads the PDFs it writes
// back as text. initTestCase writes site S1, flat 7's register row and five movements of its
// resident into a temporary program folder, then closes the test's own storage connection before
// any run. Every run gets --folder and --site S1 from cli(). notices() checks phrases and the page
// count in the text pdftotext gives. errors() checks the exit code and the message, and that no
// refused run leaves x.pdf behind.
const QString kOwner = QStringLiteral("Hasan Öztürk");
const QString kResident = QStringLiteral("Ayşe Kaya");

} // namespace

class CliNoticeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void notices_data();
    void notices();
    void errors_data();
    void errors();

private:
    CliRun cli(const QStringList &args);
    QString pdfText(const QString &path);
    void add(const QString &holder, QDate date, double debit, double credit,
             const QString &currency = QStringLiteral("TL"), bool interest = false);

    // Created in initTestCase and passed to every run as --folder, so the CLI reads the files the
    // test wrote.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
    // Holds every PDF a run writes. notices() names each after its data tag so that rows never
    // share a file, and errors() moves x.pdf and x.csv in here.
    QTemporaryDir m_out;
};

// Puts the folder and site options first; the command name and its own options follow them, so
// here --site always comes before the command.
CliRun CliNoticeTest::cli(const QStringList &args)
{
    return runCli(QStringList{QStringLiteral("--folder"), m_folder->path(),
                              QStringLiteral("--site"), QStringLiteral("S1")} +
                  args);
}

QString CliNoticeTest::pdfText(const QString &path)
{
    // Empty when pdftotext is not on the PATH. notices() then skips, but only after it has checked
    // that the PDF exists and is not empty.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    // The "-" output argument makes pdftotext print the text to standard output instead of writing
    // a .txt file next to the PDF.
    p.start(tool, {path, QStringLiteral("-")});
    p.waitForFinished();
    // simplified() folds line breaks and runs of spaces into single spaces, so a phrase the PDF
    // wraps across lines still matches the single-spaced strings in notices_data.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Writes one movement of flat 7 straight through appendMovement, copying the door, block and flat
// the siciltablo row has. An interest movement gets the type Faiz and any other gets Aidat.
void CliNoticeTest::add(const QString &holder, QDate date, double debit, double credit,
                        const QString &currency, bool interest)
{
    LedgerMovement m;
    m.flatNumber = 7;
    m.holder = holder;
    m.date = date;
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    m.currency = currency;
    m.interest = interest;
    m.type = interest ? QStringLiteral("Faiz") : QStringLiteral("Aidat");
    m.block = QStringLiteral("B");
    m.flat = QStringLiteral("14");
    m.outerDoor = QStringLiteral("3A");
    m.description = QStringLiteral("Aidat");
    appendMovement(m_storage->ana(), m);
}

void CliNoticeTest::initTestCase()
{
    // Every test runs the binary in the build's program folder, so a missing target fails here
    // once rather than in every row.
    QVERIFY2(QFileInfo(builtProgramFolder() + QStringLiteral("/dalvira-cli")).isExecutable(),
             "build the dalvira-cli target first");
    QVERIFY(m_out.isValid());
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    // Set before the Storage is opened, so the site written below lands in the folder that every
    // run receives as --folder.
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open());
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Menekşe Sitesi"));
    site.set("firma_adresi_1", QStringLiteral("Lale Sok. No: 3"));
    // A monthly interest rate of 1,5; the bildirim row expects it printed as "aylık % 1,5 gecikme
    // faizi".
    site.set("faiz_aylik", 1.5);
    QVERIFY(SiteDirectory(*m_storage).createSite(site));
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")));
    // Registers Aidat so that --type aidat in notices_data names a known type.
    TransactionType dues{0, QStringLiteral("A"), QStringLiteral("Aidat")};
    QVERIFY(TransactionTypes(m_storage->ana()).store(dues));
    // Flat 7's register row. Its owner is the addressee when no --holder is given, as the first
    // notices row expects.
    insert(m_storage->ana(), QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 7},
            {QStringLiteral("adi"), QStringLiteral("Hasan")},
            {QStringLiteral("soyadi"), QStringLiteral("Öztürk")},
            {QStringLiteral("blok"), QStringLiteral("B")},
            {QStringLiteral("dairesi"), QStringLiteral("14")},
            {QStringLiteral("dis_kapi_numarasi"), QStringLiteral("3A")}});
    // The resident's TL movements total 1000 + 30 interest + 500 − 200 = 1330 open. The 80 USD of
    // 5 March stays out of every TL figure.
    add(kResident, QDate(2024, 1, 1), 1000, 0);
    add(kResident, QDate(2024, 2, 15), 30, 0, QStringLiteral("TL"), true);
    add(kResident, QDate(2024, 3, 11), 500, 0);
    add(kResident, QDate(2024, 3, 21), 0, 200);
    add(kResident, QDate(2024, 3, 5), 80, 0, QStringLiteral("USD"));
    // The CLI runs open the site themselves. This connection is not used again, and
    // cleanupTestCase releases it.
    m_storage->close();
}

void CliNoticeTest::cleanupTestCase()
{
    m_storage.reset();
}

void CliNoticeTest::notices_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("pages");

    const QStringList period = {QStringLiteral("--from"), QStringLiteral("01.03.2024"),
                                QStringLiteral("--to"), QStringLiteral("31.03.2024")};
    // With no --holder the whole flat is addressed to its owner, and the TL debt is 1000 + 30 +
    // 500 − 200 = 1330,00; the USD movement is not added in.
    QTest::newRow("owner gets the whole flat's notice")
        << (QStringList{QStringLiteral("--kind"), QStringLiteral("bildirim")} + period)
        << QStringList{QStringLiteral("MUHATAP : 3A B 14 Kayıt No:7 Hasan Öztürk"),
                       QStringLiteral("toplam 1.330,00 TL ödenmemiş borcunuz"),
                       QStringLiteral("aylık % 1,5 gecikme faizi")}
        << 1;
    // Lower-case usd is accepted. The resident's only USD movement, 80, is the whole debt.
    QTest::newRow("holder's demand in USD")
        << (QStringList{QStringLiteral("--kind"), QStringLiteral("ihtarname"),
                        QStringLiteral("--holder"), kResident, QStringLiteral("--currency"),
                        QStringLiteral("usd")} +
            period)
        << QStringList{QStringLiteral("MUHATAP : 3A B 14 Kayıt No:7 Ayşe Kaya"),
                       QStringLiteral("faiz hariç 80,00 USD borcunuzu"),
                       QStringLiteral("Sayın Noter;")}
        << 1;
    // Ticked box: P = 1330 - 30; K = 30 × 1000 × 18 / 36500 = 14,79; the period's 500 at
    // 20 days 4,93, the 200 at 10 days 0,99; I = 14,79 + 3,94 + 30 = 48,73.
    QTest::newRow("interest notice with annex")
        << (QStringList{QStringLiteral("--kind"), QStringLiteral("faizli-bildirim"),
                        QStringLiteral("--faize-faiz"), QStringLiteral("--annex")} +
            period)
        << QStringList{QStringLiteral("1.300,00 TL anapara 48,73 TL faiz olmak üzere toplam "
                                      "1.348,73 TL"),
                       QStringLiteral("Faiz Hesap Dökümü"), QStringLiteral("Sayfa 2 / 2")}
        << 2;
    // The expected principal is the same 1330 − 30 = 1300,00 as in the annex row above.
    QTest::newRow("type filter narrows the principal")
        << (QStringList{QStringLiteral("--kind"), QStringLiteral("faizli-devirsiz-ihtarname"),
                        QStringLiteral("--type"), QStringLiteral("aidat")} +
            period)
        << QStringList{QStringLiteral("toplam 1.300,00 TL faiz hariç ödenmemiş")} << 1;
}

void CliNoticeTest::notices()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    QFETCH(int, pages);
    // The file name is the data tag with spaces turned into dashes, e.g.
    // "holder's-demand-in-USD.pdf", so each row keeps its own PDF in m_out.
    const QString path = m_out.filePath(
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
        QStringLiteral(".pdf"));
    const CliRun run =
        cli(QStringList{QStringLiteral("notice"), QStringLiteral("--flat"), QStringLiteral("7")} +
            options + QStringList{QStringLiteral("--out"), path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Checked before the text, so a run that wrote nothing fails even where pdftotext is missing.
    QVERIFY(QFileInfo(path).size() > 0);
    const QString text = pdfText(path);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral("\n---\n") + text));
    // Only the annex row has two pages; a one-page notice must not show "Sayfa 1 / 2".
    QCOMPARE(text.contains(QStringLiteral("Sayfa 1 / 2")), pages == 2);
}

void CliNoticeTest::errors_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QStringList base = {QStringLiteral("notice"),     QStringLiteral("--flat"),
                              QStringLiteral("7"),          QStringLiteral("--from"),
                              QStringLiteral("01.03.2024"), QStringLiteral("--to"),
                              QStringLiteral("31.03.2024")};
    const QString out = QStringLiteral("x.pdf");
    // A notice takes a single currency, so Hepsi is refused with exit code 2 and the text
    // noticeCurrencyMessage() gives.
    QTest::newRow("all currencies")
        << (base + QStringList{QStringLiteral("--kind"), QStringLiteral("bildirim"),
                               QStringLiteral("--currency"), QStringLiteral("Hepsi"),
                               QStringLiteral("--out"), out})
        << 2 << noticeCurrencyMessage();
    QTest::newRow("unknown kind") << (base + QStringList{QStringLiteral("--kind"),
                                                         QStringLiteral("mektup"),
                                                         QStringLiteral("--out"), out})
                                  << 2 << QStringLiteral("mektup");
    // An --out that does not end in .pdf is refused. Its x.csv is still moved into m_out by
    // errors().
    QTest::newRow("not a pdf") << (base +
                                   QStringList{QStringLiteral("--kind"), QStringLiteral("bildirim"),
                                               QStringLiteral("--out"), QStringLiteral("x.csv")})
                               << 2 << QStringLiteral("PDF");
    // Flat 99 is not in the register, which gives exit code 1 rather than the 2 of the option
    // errors.
    QTest::newRow("unknown flat") << QStringList{QStringLiteral("notice"),
                                                 QStringLiteral("--flat"),
                                                 QStringLiteral("99"),
                                                 QStringLiteral("--from"),
                                                 QStringLiteral("01.03.2024"),
                                                 QStringLiteral("--to"),
                                                 QStringLiteral("31.03.2024"),
                                                 QStringLiteral("--kind"),
                                                 QStringLiteral("bildirim"),
                                                 QStringLiteral("--out"),
                                                 out}
                                  << 1 << QStringLiteral("99 numaralı daire bulunamadı.");
}

void CliNoticeTest::errors()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Relative file names become paths in m_out, so no run writes into the working folder.
    for (QString &o : options) {
        if (o.endsWith(QStringLiteral(".pdf")) || o.endsWith(QStringLiteral(".csv")))
            o = m_out.filePath(o);
    }
    const CliRun run = cli(options);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // No refused run may leave its PDF behind. Three of the four rows name x.pdf.
    QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("x.pdf"))));
}

QTEST_MAIN(CliNoticeTest)
#include "tst_clinotice.moc"
