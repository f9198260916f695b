/*
 * Tests compactDatabase and Storage::compactSiteFiles against a temporary program folder that
 * holds one site, S1. Each test first fills a site file with rows and deletes most of them, so a
 * compacted copy comes out much smaller. A successful compaction must shrink the file while
 * keeping the surviving rows and the key counter. A failed one must leave the file byte for byte
 * as it was, with no file named path + "x" beside it. The failure cases are a file held by another
 * process, a read transaction on another connection, a file that is not a database, a missing
 * file, and a write made through the swap hook between copy and swap.
 */
#include "StorageTestSupport.h"
#include "TestSupport.h"
#include "storage/Compaction.h"
#include "storage/DatabaseFile.h"
#include "storage/ProgramFolder.h"
#include "storage/ScopedConnection.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "storage/Transaction.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace dalvira;
using namespace dalvira::test;

class CompactionTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void compactionKeepsDataAndShrinksTheFile();
    void fileInUseIsLeftUnchanged_data();
    void fileInUseIsLeftUnchanged();
    void unusableFileIsLeftUnchanged();
    void writeBetweenCopyAndSwapIsKept();
    void siteFilesAreCompactedAndReopened();

private:
    // Fills the site's data file and cash file, then deletes most of it.
    void fillAndThin(const QSqlDatabase &db);
    // Made fresh in init for every test function and data row, and reset in cleanup, so no test
    // sees another test's site files.
    std::unique_ptr<TempProgramFolder> m_folder;
};

void CompactionTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    // The program folder is set before the site is made, so S1 is created inside this test's
    // temporary folder.
    setProgramFolder(m_folder->path());
    QVERIFY(makeSite("S1"));
}

void CompactionTest::cleanup()
{
    // The swap hook is cleared before the folder goes, so a hook set by one test is never left in
    // place for the next.
    setCompactionSwapHook({});
    m_folder.reset();
}

// The 1500 inserts and the delete share one transaction. Keys 0 to 9 survive, which gives the
// count of 10 that every caller checks, and the rest of the file is left as free space.
void CompactionTest::fillAndThin(const QSqlDatabase &db)
{
    const Result r = runInTransaction(db, [&] {
        for (int i = 0; i < 1500; ++i) {
            insert(db, "sicilcarihar",
                   {{"sicil_kodu", i},
                    {"adi_soyadi", QStringLiteral("Üye %1").arg(i)},
                    {"aciklama", QString(300, QLatin1Char('a' + i % 26))}});
        }
        exec(db, "DELETE FROM sicilcarihar WHERE sicil_kodu >= 10");
    });
    // A failure here marks the test as failed but only returns from this helper, so the caller's
    // own checks still run.
    QVERIFY2(r.ok(), qPrintable(r.message()));
}

void CompactionTest::compactionKeepsDataAndShrinksTheFile()
{
    const QString path = Storage::siteDataPath("S1");
    {
        ScopedConnection c;
        QVERIFY(c.open(path).ok());
        fillAndThin(c.database());
    }
    const qint64 before = QFileInfo(path).size();

    const Result r = compactDatabase(path);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    // This asks for at least a fourfold shrink: for example, a file of 1,000,000 bytes must end
    // below 250,000. The message shows "before -> after".
    QVERIFY2(QFileInfo(path).size() * 4 < before,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(QFileInfo(path).size())));
    QVERIFY(!QFileInfo::exists(path + "x"));
    // The swapped-in file must still pass checkDatabaseFile.
    QVERIFY(checkDatabaseFile(path).ok());

    ScopedConnection c;
    QVERIFY(c.open(path).ok());
    QCOMPARE(scalar(c.database(), "SELECT count(*) FROM sicilcarihar").toInt(), 10);
    QCOMPARE(
        scalar(c.database(), "SELECT adi_soyadi FROM sicilcarihar WHERE sicil_kodu = 9").toString(),
        QStringLiteral("Üye 9"));
    // The key counter survives: a new row does not reuse a key.
    QCOMPARE(insert(c.database(), "sicilcarihar", {{"sicil_kodu", 99}}), 1501);
}

void CompactionTest::fileInUseIsLeftUnchanged_data()
{
    // holder chooses how the file is kept busy during the compaction attempt.
    QTest::addColumn<QString>("holder");
    QTest::newRow("open in another process") << "process";
    QTest::newRow("read transaction of another connection") << "connection";
}

void CompactionTest::fileInUseIsLeftUnchanged()
{
    QFETCH(QString, holder);
    const QString path = Storage::siteDataPath("S1");
    {
        ScopedConnection c;
        QVERIFY(c.open(path).ok());
        fillAndThin(c.database());
    }
    // The whole file content is kept, so a failed compaction can be shown to have changed nothing.
    const QByteArray before = fileBytes(path);

    // Both holders live in this scope, so whichever one is used stays alive through the compaction
    // attempt below.
    QProcess process;
    ScopedConnection reader;
    if (holder == "process") {
        // bash opens the file on descriptor 3, prints "ready" and then execs sleep, which inherits
        // the descriptor. The file stays open for up to 30 seconds. The path is passed as $1, so
        // it needs no quoting inside the script.
        process.start("bash", {"-c", "exec 3<\"$1\"; echo ready; exec sleep 30", "bash", path});
        // Reading "ready" proves the descriptor is open before compaction starts.
        QVERIFY(process.waitForReadyRead(10000));
        QCOMPARE(process.readAll().trimmed(), QByteArray("ready"));
    } else {
        QVERIFY(reader.open(path).ok());
        exec(reader.database(), "BEGIN");
        // The count runs inside the open transaction, so the reader is really reading when
        // compaction runs.
        QCOMPARE(scalar(reader.database(), "SELECT count(*) FROM sicilcarihar").toInt(), 10);
    }

    const Result r = compactDatabase(path);
    QVERIFY(!r.ok());
    // The error names the file; the site's data file is S1.mdb.
    QVERIFY2(r.message().contains("S1.mdb"), qPrintable(r.message()));
    QCOMPARE(fileBytes(path), before);
    QVERIFY(!QFileInfo::exists(path + "x"));

    // Once the holder lets go (the process is killed, or the transaction committed and the
    // connection closed), the retry below must succeed.
    if (holder == "process") {
        process.kill();
        QVERIFY(process.waitForFinished(10000));
    } else {
        exec(reader.database(), "COMMIT");
        reader.close();
    }
    // Once let go, the same file compacts.
    QVERIFY(compactDatabase(path).ok());
    // Here the check is only that the file shrank, not by how much.
    QVERIFY(QFileInfo(path).size() < before.size());
}

void CompactionTest::unusableFileIsLeftUnchanged()
{
    // BOZUK is only a path; no site is made for it. The file holds plain text, so it is not a
    // database.
    const QString path = Storage::siteDataPath("BOZUK");
    const QByteArray garbage("Standard Jet DB değil, sadece metin");
    QVERIFY(writeBytes(path, garbage));
    QVERIFY(!compactDatabase(path).ok());
    QCOMPARE(fileBytes(path), garbage);
    QVERIFY(!QFileInfo::exists(path + "x"));
    // A missing file must fail, and the attempt must not create it.
    QVERIFY(!compactDatabase(Storage::siteDataPath("YOK")).ok());
    QVERIFY(!QFileInfo::exists(Storage::siteDataPath("YOK")));
}

void CompactionTest::siteFilesAreCompactedAndReopened()
{
    Storage storage;
    QVERIFY(storage.open().ok());
    QVERIFY(storage.selectSite("S1").ok());
    // S1 is also opened as the other site, so digerfirma points at S1's data file too (checked
    // further down).
    QVERIFY(storage.openOtherSite("S1").ok());
    fillAndThin(storage.ana());
    // These rows go through ana into the attached cash file, kasa. 500 rows of 400 characters are
    // inserted, then all rows with nid > 3 are deleted, leaving 3.
    const Result filled = runInTransaction(storage.ana(), [&] {
        for (int i = 0; i < 500; ++i)
            insert(storage.ana(), "kasa.nakit", {{"aciklama", QString(400, QLatin1Char('k'))}});
        exec(storage.ana(), "DELETE FROM kasa.nakit WHERE nid > 3");
    });
    QVERIFY(filled.ok());
    const qint64 dataBefore = QFileInfo(Storage::siteDataPath("S1")).size();
    const qint64 cashBefore = QFileInfo(Storage::siteCashPath("S1")).size();

    const Result r = storage.compactSiteFiles("S1");
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QVERIFY(QFileInfo(Storage::siteDataPath("S1")).size() < dataBefore);
    QVERIFY(QFileInfo(Storage::siteCashPath("S1")).size() < cashBefore);

    // Every connection is back on the same files, the cash file attached again.
    QCOMPARE(storage.siteCode(), QStringLiteral("S1"));
    // Every connection must be back on the same files afterwards: ana with the cash file attached
    // again, kasa and digerfirma on theirs, and genel still answering.
    QCOMPARE(databaseFilePath(storage.ana()), Storage::siteDataPath("S1"));
    QCOMPARE(databaseFilePath(storage.ana(), "kasa"), Storage::siteCashPath("S1"));
    QCOMPARE(databaseFilePath(storage.kasa()), Storage::siteCashPath("S1"));
    QCOMPARE(databaseFilePath(storage.digerfirma()), Storage::siteDataPath("S1"));
    QCOMPARE(scalar(storage.ana(), "SELECT count(*) FROM sicilcarihar").toInt(), 10);
    QCOMPARE(scalar(storage.ana(), "SELECT count(*) FROM kasa.nakit").toInt(), 3);
    QCOMPARE(scalar(storage.kasa(), "SELECT count(*) FROM nakit").toInt(), 3);
    QCOMPARE(scalar(storage.genel(), "SELECT count(*) FROM firmabilgi").toInt(), 0);
}

void CompactionTest::writeBetweenCopyAndSwapIsKept()
{
    const QString path = Storage::siteDataPath("S1");
    {
        ScopedConnection c;
        QVERIFY(c.open(path).ok());
        fillAndThin(c.database());
    }
    // Another copy of the program stores a movement after the compacted copy was made; its
    // connection is gone again before the swap, so only the file's own change shows it.
    int hooked = 0;
    // The hook runs between copy and swap, on the site file itself. Its connection closes when the
    // lambda ends, so nothing holds the file at swap time and compaction has to notice the change
    // on its own.
    setCompactionSwapHook([&](const QString &file) {
        ++hooked;
        ScopedConnection other;
        QVERIFY(other.open(file).ok());
        insert(other.database(), "sicilcarihar",
               {{"sicil_kodu", 500}, {"adi_soyadi", QStringLiteral("Geç Gelen Ödeme")}});
    });
    const Result r = compactDatabase(path);
    // The hook is cleared right away, so it cannot fire on any later call.
    setCompactionSwapHook({});
    QCOMPARE(hooked, 1);
    QVERIFY(!r.ok());
    // The failure names S1.mdb and says the file is in use ("kullanılıyor").
    QVERIFY2(r.message().contains("S1.mdb") && r.message().contains("kullanılıyor"),
             qPrintable(r.message()));
    QVERIFY(!QFileInfo::exists(path + "x"));

    ScopedConnection c;
    QVERIFY(c.open(path).ok());
    QCOMPARE(scalar(c.database(), "SELECT adi_soyadi FROM sicilcarihar WHERE sicil_kodu = 500")
                 .toString(),
             QStringLiteral("Geç Gelen Ödeme"));
    // The total is the 10 surviving rows plus the late row 500, so the compacted copy was not
    // swapped in.
    QCOMPARE(scalar(c.database(), "SELECT count(*) FROM sicilcarihar").toInt(), 11);
}

QTEST_GUILESS_MAIN(CompactionTest)
#include "tst_Compaction.moc"
