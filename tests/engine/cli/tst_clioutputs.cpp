// What dalvira-cli writes, and where: filter values checked against the lists they name,
// empty option values refused, write errors on stdout and on --out reported with exit code 1,
// and devices written straight, never replaced by a file.
#include "TestSupport.h"
#include "book/TransactionTypes.h"
#include "ledger/MovementWriter.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// Runs dalvira-cli against a site with one flat and four January movements, to pin down what it
// writes and where. It covers filter values and list captions typed in any case or keyboard,
// refusals of unknown and empty option values, and write failures reported with exit code 1.
// isCharacterDevice checks, before and after a run, that /dev/full and /dev/null are still
// character devices, showing that output was written into the device and the device was not
// replaced by a regular file. initTestCase writes the site once, and every slot then runs the CLI
// through cli(), which adds --folder.
bool isCharacterDevice(const QString &path)
{
    struct stat st;
    // False when stat fails, for example on a path that does not exist, as well as for any file
    // that is not a character device.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The base statement run: flat 1's movements up to 31.01.2024, in TL since no --currency is given.
// Rows add filters or --out to it.
const QStringList kStatement = {"--site", "S1", "statement", "--flat", "1", "--to", "31.01.2024"};
// The base balance-list run, kind 4 on 31.01.2024, written as CSV since no --format is given.
const QStringList kList = {"--site", "S1", "balance-list", "--kind", "4", "--date", "31.01.2024"};

} // namespace

class CliOutputsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filterChoices_data();
    void filterChoices();
    void listChoices_data();
    void listChoices();
    void refusals_data();
    void refusals();
    void fullDevice_data();
    void fullDevice();

private:
    // When stdoutFile is given, runCli sends the CLI's standard output there; fullDevice passes
    // /dev/full or /dev/null.
    CliRun cli(const QStringList &args, const QString &stdoutFile = {});

    std::unique_ptr<TempProgramFolder> m_folder;
    QTemporaryDir m_out;
};

void CliOutputsTest::initTestCase()
{
    QVERIFY2(QFileInfo(builtProgramFolder() + QStringLiteral("/dalvira-cli")).isExecutable(),
             "build the dalvira-cli target first");
    QVERIFY(m_out.isValid());
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    setProgramFolder(m_folder->path());
    // A local Storage that goes out of scope at the end of initTestCase. The CLI runs read the
    // files it wrote.
    Storage storage;
    QVERIFY(storage.open());
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Menekşe Sitesi"));
    QVERIFY(SiteDirectory(storage).createSite(site));
    QVERIFY(storage.selectSite(QStringLiteral("S1")));
    const QSqlDatabase db = storage.ana();

    TransactionTypes types(db);
    // Codes 1 to 3. The third name is longer than the movement rows show it, which the last two
    // filterChoices rows rely on.
    for (const auto &[code, name] : {std::pair{"1", "Aidat"}, std::pair{"2", "Isıtma"},
                                     std::pair{"3", "Çevre Düzenlemesi Gideri"}}) {
        TransactionType type{0, QString::fromUtf8(code), QString::fromUtf8(name)};
        const Result r = types.store(type);
        QVERIFY2(r, qPrintable(r.message()));
    }
    // Every movement belongs to flat 1 and Ali Yılmaz, falls on 10 January and is a debit only.
    // kurus is the amount in kuruş, so 10000 is 100,00.
    const auto movement = [&](const char *currency, const char *type, qint64 kurus) {
        LedgerMovement m;
        m.flatNumber = 1;
        m.holder = QStringLiteral("Ali Yılmaz");
        m.date = QDate(2024, 1, 10);
        m.debit = Money::fromKurus(kurus);
        m.currency = QString::fromUtf8(currency);
        m.type = QString::fromUtf8(type);
        m.description = QStringLiteral("Ocak");
        appendMovement(db, m);
    };
    movement("TL", "Aidat", 10000);
    movement("TL", "Isıtma", 3000);
    movement("TL", "Çevre Düzenlemesi Gideri", 700);
    // The only USD movement. TL-only totals leave its 40,00 out, and Hepsi adds it in: 100 + 30 +
    // 7 + 40 = 177.
    movement("USD", "Aidat", 4000);
}

CliRun CliOutputsTest::cli(const QStringList &args, const QString &stdoutFile)
{
    return runCli(QStringList{QStringLiteral("--folder"), m_folder->path()} + args, stdoutFile);
}

// A typed value is taken whatever its case and keyboard, and used in the list's spelling.
void CliOutputsTest::filterChoices_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("totals"); // the statement's "T." line
    QTest::addColumn<QString>("row");    // in the movement rows

    // usd is matched to USD, so only the 40,00 of USD Aidat counts.
    QTest::newRow("currency in lower case")
        << QStringList{"--currency", "usd"} << "T.;40,00;0,00;40,00"
        << ";USD;Aidat;";
    QTest::newRow("every currency, Turkish capitals")
        << QStringList{"--currency", "HEPSİ"} << "T.;177,00;0,00;177,00"
        << ";USD;Aidat;";
    QTest::newRow("type with ASCII I for i")
        << QStringList{"--type", "AIDAT"} << "T.;100,00;0,00;100,00"
        << ";TL;Aidat;";
    // isitma, typed without ı, finds Isıtma, the 30,00 movement.
    QTest::newRow("type with ASCII i for ı")
        << QStringList{"--type", "isitma"} << "T.;30,00;0,00;30,00"
        << ";TL;Isıtma;";
    // The full stored name and the shorter form the rows carry select the same 7,00 movement. The
    // row shows the shorter form either way.
    QTest::newRow("type, the whole stored name")
        << QStringList{"--type", "çevre düzenlemesi gideri"} << "T.;7,00;0,00;7,00"
        << ";TL;Çevre Düzenleme;";
    QTest::newRow("type as the screen's list cuts it")
        << QStringList{"--type", "Çevre Düzenleme", "--currency", "tl"} << "T.;7,00;0,00;7,00"
        << ";TL;Çevre Düzenleme;";
}

void CliOutputsTest::filterChoices()
{
    QFETCH(QStringList, options);
    QFETCH(QString, totals);
    QFETCH(QString, row);
    const CliRun run = cli(kStatement + options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The newline after the totals makes the match end with the line, so a longer figure that
    // starts the same way fails.
    QVERIFY2(run.out.contains(totals + QLatin1Char('\n')), qPrintable(run.out));
    QVERIFY2(run.out.contains(row), qPrintable(run.out));
}

// The balance list's role and kind captions are typed like the statement's filters: the list
// is the one the exact caption gives.
void CliOutputsTest::listChoices_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("exact");
    QTest::newRow("role in lower case")
        << QStringList{"--role", "eski sahibi"} << QStringList{"--role", "Eski Sahibi"};
    QTest::newRow("role in ASCII capitals")
        << QStringList{"--role", "OTURAN"} << QStringList{"--role", "Oturan"};
    QTest::newRow("kind by its caption in Turkish capitals")
        << QStringList{"--kind", "GELİR TÜRLÜ DETAY R."}
        << QStringList{"--kind", "Gelir Türlü Detay R."};
    // The files carry the listed spelling; a code typed in another case must still find them.
    QTest::newRow("site code in lower case")
        << QStringList{"--site", "s1"} << QStringList{"--site", "S1"};
}

void CliOutputsTest::listChoices()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, exact);
    const QStringList list = {"balance-list", "--date", "31.01.2024"};
    const QStringList kind = {"--kind", "4"};
    const QString option = exact.first();
    // Builds the run for one spelling. A --site value is the only site option and comes after the
    // command. A --kind value replaces kind 4. A --role value is added after kind 4.
    const auto command = [&](const QStringList &value) {
        if (option == QLatin1String("--site"))
            return list + kind + value;
        const QStringList site = {"--site", "S1"};
        return site + list + (option == QLatin1String("--kind") ? value : kind + value);
    };
    // The exact caption's run is the reference; the typed spelling must give exactly the same
    // standard output.
    const CliRun expected = cli(command(exact));
    QVERIFY2(expected.exitCode == 0, qPrintable(expected.err));
    const CliRun run = cli(command(typed));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, expected.out);
}

void CliOutputsTest::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // EUR is refused, and the message lists the four accepted values, EURO among them.
    QTest::newRow("unknown currency")
        << kStatement + QStringList{"--currency", "EUR"} << 2
        << "Bilinmeyen para birimi: EUR. Bilinen değerler: TL, USD, EURO, Hepsi.";
    QTest::newRow("unknown type")
        << kStatement + QStringList{"--type", "Su"} << 2
        << "Bilinmeyen gelir türü: Su. Bilinen değerler: Hepsi, Aidat, Isıtma, Çevre Düzenlemesi "
           "Gideri.";
    // An empty value is refused as empty, not looked up as an unknown currency.
    QTest::newRow("empty currency")
        << kStatement + QStringList{"--currency", ""} << 2 << "--currency seçeneğinin değeri boş.";
    QTest::newRow("empty --out") << kList + QStringList{"--out", ""} << 2
                                 << "--out seçeneğinin değeri boş.";
    // --site is checked for an empty value both before the command name and after it.
    QTest::newRow("empty --site before the command")
        << QStringList{"--site", "", "balance-list", "--kind", "4", "--date", "31.01.2024"} << 2
        << "--site seçeneğinin değeri boş.";
    QTest::newRow("empty --site after the command")
        << QStringList{"statement", "--site", "", "--flat", "1", "--to", "31.01.2024"} << 2
        << "--site seçeneğinin değeri boş.";
    // The system temporary folder exists and is a folder, so this is a write error with exit code
    // 1, not a usage error.
    QTest::newRow("--out names a folder")
        << kList + QStringList{"--out", QDir::tempPath()} << 1 << "Bu ad bir klasörün";
    // The message quotes the path and gives the reason, with exit code 1 as for every failed
    // write.
    QTest::newRow("--out in a missing folder")
        << kList + QStringList{"--out", "/yok/klasor/liste.csv"} << 1
        << "\"/yok/klasor/liste.csv\" dosyası yazılamadı: Dosya ya da klasör bulunamadı";
}

void CliOutputsTest::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const CliRun run = cli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A refused run prints nothing to standard output, so a script piping it gets no partial
    // report.
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
}

// Every write that fails is exit code 1 with its reason, and the device stays a device.
void CliOutputsTest::fullDevice_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("stdoutFile");
    QTest::addColumn<QString>("message");
    // Every write to /dev/full fails for lack of space, so each output path meets a write error
    // without filling a disk.
    const QString full = QStringLiteral("/dev/full");
    const QString noSpace = QStringLiteral("Diskte yer kalmadı");

    QTest::newRow("CSV on stdout") << kList << full << "Standart çıktıya yazılamadı: " + noSpace;
    QTest::newRow("statement on stdout")
        << kStatement << full << "Standart çıktıya yazılamadı: " + noSpace;
    QTest::newRow("CSV --out") << kList + QStringList{"--out", full} << QString()
                               << "\"/dev/full\" dosyası yazılamadı: " + noSpace;
    QTest::newRow("PDF --out") << kStatement + QStringList{"--format", "pdf", "--out", full}
                               << QString() << "\"/dev/full\" dosyası yazılamadı: " + noSpace;
    // The xlsx writer has its own wording, "kaydedilemedi", without the system's reason.
    QTest::newRow("xlsx --out") << kList + QStringList{"--format", "xlsx", "--out", full}
                                << QString() << "\"/dev/full\" dosyası kaydedilemedi";
    // The file is written, but the line naming it cannot be.
    QTest::newRow("--out a file, stdout full") << kList + QStringList{"--out", "OUT/liste.csv"}
                                               << full << "Standart çıktıya yazılamadı: " + noSpace;
}

void CliOutputsTest::fullDevice()
{
    QFETCH(QStringList, args);
    QFETCH(QString, stdoutFile);
    QFETCH(QString, message);
    QVERIFY(isCharacterDevice(QStringLiteral("/dev/full")));
    // Replaces OUT in the arguments with m_out's path, so the last row's CSV is written into the
    // temporary folder.
    args.replaceInStrings(QStringLiteral("OUT"), m_out.path());
    const CliRun run = cli(args, stdoutFile);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Exactly one report of the failure, so a script reading standard error sees a single reason.
    QCOMPARE(run.err.count(message), 1);
    // /dev/full must still be a character device: the CLI wrote into it and did not put a regular
    // file in its place.
    QVERIFY(isCharacterDevice(QStringLiteral("/dev/full")));

    // The same to /dev/null goes through: a device is written, not refused.
    args.replaceInStrings(QStringLiteral("/dev/full"), QStringLiteral("/dev/null"));
    // stdoutFile becomes /dev/null only where the row sent standard output to /dev/full; the other
    // rows keep runCli's default.
    const CliRun null = cli(args, stdoutFile.isEmpty() ? QString() : QStringLiteral("/dev/null"));
    QVERIFY2(null.exitCode == 0, qPrintable(null.err));
    QVERIFY(isCharacterDevice(QStringLiteral("/dev/null")));
}

QTEST_GUILESS_MAIN(CliOutputsTest)
#include "tst_clioutputs.moc"
