// dalvira-cli on a folder that is not a program folder yet: "demo" lays out an empty or missing
// one as the program's first start does and makes its site there; a folder holding someone
// else's files is never written into, and no other command starts a folder.
#include "TestSupport.h"
#include "session/SiteDirectory.h"
#include "storage/DatabaseFile.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// Every file under folder, relative to it, with its bytes' size; folders end in "/".
QStringList contentsOf(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(folder).relativeFilePath(it.filePath());
        entries << (it.fileInfo().isDir() ? relative + QLatin1Char('/') : relative);
    }
    entries.sort();
    return entries;
}

const QStringList kDemo = {QStringLiteral("demo"),    QStringLiteral("YENI"),
                           QStringLiteral("--flats"), QStringLiteral("4"),
                           QStringLiteral("--years"), QStringLiteral("1")};

} // namespace

class CliNewFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void demoLaysOutANewFolder_data();
    void demoLaysOutANewFolder();
    void refusedFoldersStayAsTheyWere_data();
    void refusedFoldersStayAsTheyWere();
};

void CliNewFolderTest::demoLaysOutANewFolder_data()
{
    QTest::addColumn<QString>("relative"); // the --folder under a temporary folder
    QTest::addColumn<bool>("exists");
    QTest::newRow("empty folder") << "Dalvira" << true;
    QTest::newRow("missing folder") << "Dalvira" << false;
    QTest::newRow("missing folder in a missing folder") << "yeni/Dalvira Verileri" << false;
}

void CliNewFolderTest::demoLaysOutANewFolder()
{
    QFETCH(QString, relative);
    QFETCH(bool, exists);
    QTemporaryDir temp;
    const QString folder = temp.filePath(relative);
    if (exists)
        QVERIFY(QDir().mkpath(folder));

    const CliRun run = runCli(QStringList{QStringLiteral("--folder"), folder} + kDemo);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.startsWith(QStringLiteral("\"YENI\" kodlu örnek site oluşturuldu: 4 daire")),
             qPrintable(run.out));

    // The same files as the program's own first start lays out, plus the new site's data and
    // cash files.
    QTemporaryDir firstStart;
    QVERIFY(prepareProgramFolder(firstStart.path(), builtProgramFolder()).ok());
    QStringList expected = contentsOf(firstStart.path());
    expected << QStringLiteral("Data/YENI.mdb") << QStringLiteral("Data/YENITUMK.mdb");
    expected.sort();
    QStringList made = contentsOf(folder);
    // What opening the files leaves beside them (settings, journals) is not part of the layout.
    made.removeIf([&](const QString &entry) {
        return !expected.contains(entry) && !entry.startsWith(QLatin1String("Data/"));
    });
    QCOMPARE(made, expected);
    for (const char *file : {"AnaData/Genel.mdb", "AnaData/SiteAna.mdb", "Kasa.mdb"})
        QVERIFY2(checkDatabaseFile(QDir(folder).filePath(QLatin1String(file))).ok(), file);

    // The result is a program folder with the site listed and opened by the other commands.
    setProgramFolder(folder);
    {
        Storage storage;
        QVERIFY(storage.open().ok());
        const auto site = SiteDirectory(storage).findByCode(QStringLiteral("YENI"));
        QVERIFY(site.has_value());
        QVERIFY(storage.selectSite(QStringLiteral("YENI")).ok());
        QCOMPARE(scalar(storage.ana(), QStringLiteral("SELECT COUNT(*) FROM siciltablo")).toInt(),
                 4);
    }
    const CliRun list =
        runCli({QStringLiteral("--folder"), folder, QStringLiteral("--site"),
                QStringLiteral("YENI"), QStringLiteral("balance-list"), QStringLiteral("--kind"),
                QStringLiteral("4"), QStringLiteral("--date"), QStringLiteral("31.12.2099")});
    QVERIFY2(list.exitCode == 0, qPrintable(list.err));
    QSet<QString> flats; // the first field: the flat number, empty on a total row
    const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    for (const QString &line : lines)
        flats << line.section(QLatin1Char(';'), 0, 0);
    QCOMPARE(flats, (QSet<QString>{"", "1", "2", "3", "4"}));

    // A second demo on the folder now in use adds its site beside the first.
    const CliRun second =
        runCli({QStringLiteral("--folder"), folder, QStringLiteral("demo"),
                QStringLiteral("IKINCI"), QStringLiteral("--flats"), QStringLiteral("2"),
                QStringLiteral("--years"), QStringLiteral("1")});
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    const CliRun sites = runCli({QStringLiteral("--folder"), folder, QStringLiteral("sites")});
    QCOMPARE(sites.out.count(QLatin1Char('\n')), 3);
    setProgramFolder({});
}

void CliNewFolderTest::refusedFoldersStayAsTheyWere_data()
{
    QTest::addColumn<QStringList>("files"); // made in the folder beforehand; "/" ends a folder
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // the start of stderr; <folder> is the folder
    QTest::addColumn<bool>("plainFile");  // --folder names a file, not a folder

    const QString foreign = QStringLiteral("\"<folder>\" bir program klasörü değil: "
                                           "AnaData/Genel.mdb bulunamadı.");
    QTest::newRow("someone's files")
        << QStringList{"notlar.txt", "Fotoğraflar/"} << kDemo << 1
        << foreign + QStringLiteral(" Yeni bir program klasörü") << false;
    QTest::newRow("a hidden file only")
        << QStringList{".ayarlar"} << kDemo << 1 << foreign << false;
    QTest::newRow("an empty folder only")
        << QStringList{"Yedek/"} << kDemo << 1 << foreign << false;
    QTest::newRow("a half-made program folder")
        << QStringList{"AnaData/", "AnaData/Kasa.mdb"} << kDemo << 1 << foreign << false;
    QTest::newRow("a file") << QStringList{} << kDemo << 1 << foreign << true;
    // Reports and backups never start a folder, not even an empty one.
    QTest::newRow("sites on an empty folder")
        << QStringList{} << QStringList{"sites"} << 1 << foreign << false;
    QTest::newRow("backup on an empty folder")
        << QStringList{} << QStringList{"--site", "YENI", "backup"} << 1 << foreign << false;
    // A refused command line leaves a new folder as empty as it was.
    QTest::newRow("demo without a code")
        << QStringList{} << QStringList{"demo", "--flats", "3"} << 2
        << QStringLiteral("Oluşturulacak sitenin kodu eksik.") << false;
    QTest::newRow("demo with a wrong code")
        << QStringList{} << QStringList{"demo", "ÇOK-UZUN-BİR-KOD"} << 2
        << QStringLiteral("Site kodu en çok 10 karakter") << false;
    QTest::newRow("demo with a wrong number")
        << QStringList{} << QStringList{"demo", "X1", "--years", "0"} << 2 << QString() << false;
}

void CliNewFolderTest::refusedFoldersStayAsTheyWere()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, command);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, plainFile);
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Klasör"));
    if (plainFile) {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("kullanıcının dosyası") > 0);
    } else {
        QVERIFY(QDir().mkpath(folder));
    }
    for (const QString &file : files) {
        const QString path = QDir(folder).filePath(file);
        if (file.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.write("kullanıcının dosyası") > 0);
    }
    const QStringList before = contentsOf(temp.path());

    const CliRun run = runCli(QStringList{QStringLiteral("--folder"), folder} + command);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(!run.err.trimmed().isEmpty());
    const QString expected =
        QString(message).replace(QStringLiteral("<folder>"), QDir::toNativeSeparators(folder));
    QVERIFY2(run.err.startsWith(expected), qPrintable(run.err));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    QCOMPARE(contentsOf(temp.path()), before);
}

QTEST_GUILESS_MAIN(CliNewFolderTest)
#include "tst_clinewfolder.moc"
