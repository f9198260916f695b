/*
 * Exercises site maintenance on a temporary program folder holding two sites, S1 and S2, each with
 * a data file and a cash file. From the main connection the cash tables are reached through the
 * kasa schema. The tests cover record deletion by mode and its rollback on failure, compaction of
 * both files, copying flats to another site, and deleting a site while a file is held. init opens
 * a Storage, creates both sites and selects S1, so every test starts with S1 open; cleanup drops
 * the storage before the folder. A held file is a second connection in a write transaction, or a
 * bash process keeping a descriptor open.
 */
#include "TestSupport.h"
#include "maintenance/FlatCopy.h"
#include "maintenance/SiteMaintenance.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/ScopedConnection.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "storage/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <memory>

using namespace dalvira;
using namespace dalvira::test;
using maintenance::DeletionMode;

// Lets DeletionMode be used as a column type in the data-driven test.
Q_DECLARE_METATYPE(DeletionMode)

namespace {

// The twelve tables of the site's data file; the three below live in its cash file and are queried
// as kasa.<table>.
const QStringList kDataTables = {"siciltablo", "aiadataktar", "bulunmayan",   "bankaaktar",
                                 "borcalacak", "firma",       "sicilcarihar", "isletgelir",
                                 "isletgider", "gelirtur",    "gidertur",     "stoktur"};
const QStringList kCashTables = {"carihareket", "nakit", "resimnakit"};

// Returns the whole file, or an empty array when it can't be opened.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class MaintenanceTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deletionKeepsWhatItShould_data();
    void deletionKeepsWhatItShould();
    void deletionIsAllOrNothing();
    void compactionShrinksBothFiles();
    void compactionLeavesAHeldFileUnchanged();
    void heldCashFileIsNotDeletedWithItsSite_data();
    void heldCashFileIsNotDeletedWithItsSite();
    void flatCopySkipsExistingNumbers();
    void flatCopyRefusals_data();
    void flatCopyRefusals();

private:
    int count(const QString &table) const;
    void fillEveryTable(int rows);
    // Rows with wide texts, then deleted again: free pages for compaction to give back.
    void makeFreeSpace();

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
};

void MaintenanceTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open().ok());
    for (const char *code : {"S1", "S2"}) {
        SiteRecord site;
        site.set("firma_kodu", QString::fromLatin1(code));
        site.set("firma_unvani_1", QStringLiteral("Gül Apartmanı ") + QLatin1String(code));
        site.set("faiz_aylik", 2.5);
        QVERIFY(SiteDirectory(*m_storage).createSite(site).ok());
    }
    QVERIFY(m_storage->selectSite("S1").ok());
}

void MaintenanceTest::cleanup()
{
    m_storage.reset();
    m_folder.reset();
}

// Counts rows through the main connection, prefixing cash tables with their kasa schema.
int MaintenanceTest::count(const QString &table) const
{
    const QString qualified = kCashTables.contains(table) ? "kasa." + table : table;
    return scalar(m_storage->ana(), "SELECT count(*) FROM " + qualified).toInt();
}

// Each pass adds one all-default row to each of the 15 tables, so every table ends with exactly
// rows rows.
void MaintenanceTest::fillEveryTable(int rows)
{
    for (int i = 0; i < rows; ++i) {
        for (const QString &table : kDataTables)
            exec(m_storage->ana(), "INSERT INTO " + table + " DEFAULT VALUES");
        for (const QString &table : kCashTables)
            exec(m_storage->ana(), "INSERT INTO kasa." + table + " DEFAULT VALUES");
    }
}

void MaintenanceTest::deletionKeepsWhatItShould_data()
{
    QTest::addColumn<DeletionMode>("mode");
    QTest::newRow("H: everything") << DeletionMode::All;
    QTest::newRow("E: all but the flats") << DeletionMode::KeepFlats;
}

void MaintenanceTest::deletionKeepsWhatItShould()
{
    QFETCH(DeletionMode, mode);
    fillEveryTable(3);
    const QVariantMap ownRow = SiteDirectory::ownRecord(m_storage->ana())->values;
    const int listed = scalar(m_storage->genel(), "SELECT count(*) FROM firmabilgi").toInt();

    const Result r = maintenance::deleteRecords(*m_storage, mode);
    QVERIFY2(r.ok(), qPrintable(r.message()));

    // Only the three type tables survive both modes, and siciltablo also survives KeepFlats; every
    // other table must be empty.
    for (const QString &table : kDataTables + kCashTables) {
        int expected = 0;
        if (table == "gelirtur" || table == "gidertur" || table == "stoktur")
            expected = 3;
        if (table == "siciltablo" && mode == DeletionMode::KeepFlats)
            expected = 3;
        QVERIFY2(count(table) == expected, qPrintable(table));
    }
    // Neither the site's own record nor the general site list is touched by deletion.
    QCOMPARE(SiteDirectory::ownRecord(m_storage->ana())->values, ownRow);
    QCOMPARE(scalar(m_storage->genel(), "SELECT count(*) FROM firmabilgi").toInt(), listed);
    // 12 = 15 tables minus the three type tables; KeepFlats also leaves out siciltablo, giving 11.
    QCOMPARE(maintenance::deletionTables(mode).size(), mode == DeletionMode::All ? 12 : 11);
}

void MaintenanceTest::deletionIsAllOrNothing()
{
    fillEveryTable(2);
    // The last table of the order refuses: everything emptied before it comes back.
    exec(m_storage->ana(), "CREATE TEMP TRIGGER keep BEFORE DELETE ON kasa.resimnakit "
                           "BEGIN SELECT RAISE(ABORT, 'silinemez'); END");
    const Result r = maintenance::deleteRecords(*m_storage, DeletionMode::All);
    QVERIFY(!r.ok());
    QVERIFY2(r.message().contains("silinemez"), qPrintable(r.message()));
    // Every table still holds its 2 rows, so the deletions already done were rolled back.
    for (const QString &table : kDataTables + kCashTables)
        QVERIFY2(count(table) == 2, qPrintable(table));
}

void MaintenanceTest::makeFreeSpace()
{
    // 200 rows in each file with 4000 two-byte characters per text are inserted in one transaction
    // and then deleted, leaving free pages in both files.
    const QString wide(4000, QChar(u'ş'));
    const Result r = runInTransaction(m_storage->ana(), [&] {
        for (int i = 0; i < 200; ++i) {
            insert(m_storage->ana(), "siciltablo", {{"sicil_kodu", i}, {"aciklama1", wide}});
            insert(m_storage->ana(), "kasa.nakit", {{"aciklama", wide}});
        }
    });
    QVERIFY(r.ok());
    exec(m_storage->ana(), "DELETE FROM siciltablo");
    exec(m_storage->ana(), "DELETE FROM kasa.nakit");
}

void MaintenanceTest::compactionShrinksBothFiles()
{
    makeFreeSpace();
    const qint64 data = QFileInfo(Storage::siteDataPath("S1")).size();
    const qint64 cash = QFileInfo(Storage::siteCashPath("S1")).size();
    const Result r = maintenance::compactSite(*m_storage, "S1");
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QVERIFY(QFileInfo(Storage::siteDataPath("S1")).size() < data);
    QVERIFY(QFileInfo(Storage::siteCashPath("S1")).size() < cash);
    // Still on the same site, both files usable.
    QCOMPARE(m_storage->siteCode(), QString("S1"));
    QCOMPARE(scalar(m_storage->ana(), "SELECT firma_kodu FROM firmabilgi").toString(),
             QString("S1"));
    QCOMPARE(count("nakit"), 0);
}

void MaintenanceTest::compactionLeavesAHeldFileUnchanged()
{
    makeFreeSpace();
    const QByteArray data = bytesOf(Storage::siteDataPath("S1"));
    const qint64 cash = QFileInfo(Storage::siteCashPath("S1")).size();
    QProcess holder;
    // bash opens the data file on descriptor 3, prints ready, then execs sleep, which inherits the
    // descriptor and keeps the file held for up to 30 s. The extra "bash" fills $0, so the path is
    // $1.
    holder.start("bash", {"-c", "exec 3<\"$1\"; echo ready; exec sleep 30", "bash",
                          Storage::siteDataPath("S1")});
    // Waiting for the ready line makes sure the file is held before compaction starts.
    QVERIFY(holder.waitForReadyRead(10000));
    const Result r = maintenance::compactSite(*m_storage, "S1");
    holder.kill();
    holder.waitForFinished(10000);

    QVERIFY(!r.ok());
    QVERIFY2(r.message().contains("S1.mdb"), qPrintable(r.message()));
    // The held data file is byte for byte unchanged, while the free cash file was still compacted.
    QCOMPARE(bytesOf(Storage::siteDataPath("S1")), data);
    QVERIFY(QFileInfo(Storage::siteCashPath("S1")).size() < cash); // the free one still is
    QCOMPARE(m_storage->siteCode(), QString("S1"));
}

void MaintenanceTest::flatCopySkipsExistingNumbers()
{
    const QByteArray photo("\x89PNG\r\n\x1a\n fotoğraf", 19);
    for (int n = 15; n >= 1; --n) // hid order is not number order
        insert(m_storage->ana(), "siciltablo",
               {{"sicil_kodu", n},
                {"adi", "Ayşe " + QString::number(n)},
                {"soyadi", "O'Neil"},
                {"aidattutar1", 125.5},
                {"sahibi_foto", n == 12 ? QVariant(photo) : QVariant()}});
    // The target already has flats 1 to 10.
    QVERIFY(m_storage->openOtherSite("S2").ok());
    for (int n = 1; n <= 10; ++n)
        insert(m_storage->digerfirma(), "siciltablo", {{"sicil_kodu", n}, {"adi", "Eski"}});

    flatcopy::Outcome outcome;
    const Result r = flatcopy::copyFlats(*m_storage, "S2", &outcome);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    // Only numbers 11 to 15 are new to the target. The skipped numbers come in the source's row
    // order, from 10 down to 1.
    QCOMPARE(outcome.copied, 5);
    QList<int> skipped;
    for (const QVariant &v : outcome.skipped)
        skipped << v.toInt();
    QCOMPARE(skipped, QList<int>({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    QCOMPARE(flatcopy::duplicateMessage(outcome.skipped.first()),
             QString("\"10\" kodu ile kayıtlı üye mevcut. Bu kayıt aktarılmayacak!!!"));

    const QSqlDatabase target = m_storage->digerfirma();
    // The target's ten flats keep their values. The copies keep a binary photo, an apostrophe in a
    // text and a fractional amount.
    QCOMPARE(scalar(target, "SELECT count(*) FROM siciltablo").toInt(), 15);
    QCOMPARE(scalar(target, "SELECT count(*) FROM siciltablo WHERE adi = 'Eski'").toInt(), 10);
    QCOMPARE(
        scalar(target, "SELECT sahibi_foto FROM siciltablo WHERE sicil_kodu = 12").toByteArray(),
        photo);
    QCOMPARE(scalar(target, "SELECT soyadi FROM siciltablo WHERE sicil_kodu = 13").toString(),
             QString("O'Neil"));
    QCOMPARE(scalar(target, "SELECT aidattutar1 FROM siciltablo WHERE sicil_kodu = 11").toDouble(),
             125.5);
    // The open site is unchanged, the flats only: no movements went across.
    QCOMPARE(count("siciltablo"), 15);
    QCOMPARE(scalar(target, "SELECT count(*) FROM sicilcarihar").toInt(), 0);

    // A second copy finds every number present.
    QVERIFY(flatcopy::copyFlats(*m_storage, "S2", &outcome).ok());
    QCOMPARE(outcome.copied, 0);
    QCOMPARE(outcome.skipped.size(), 15);
}

void MaintenanceTest::flatCopyRefusals_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty code") << "" << flatcopy::emptyTargetMessage();
    QTest::newRow("no such site") << "YOK"
                                  << "\"YOK\" Kodlu Site/Apartman mevcut değil?";
    QTest::newRow("the open site") << "S1" << flatcopy::sameSiteMessage();
}

void MaintenanceTest::flatCopyRefusals()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    // The source holds a flat; after each refusal the S2 file's bytes and the source count show
    // nothing was written.
    insert(m_storage->ana(), "siciltablo", {{"sicil_kodu", 1}});
    const QByteArray s2 = bytesOf(Storage::siteDataPath("S2"));
    flatcopy::Outcome outcome;
    const Result r = flatcopy::copyFlats(*m_storage, target, &outcome);
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), message);
    QCOMPARE(outcome.copied, 0);
    QCOMPARE(bytesOf(Storage::siteDataPath("S2")), s2);
    QCOMPARE(count("siciltablo"), 1);
}

void MaintenanceTest::heldCashFileIsNotDeletedWithItsSite_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("alsoCash");
    QTest::newRow("write transaction of another connection") << "connection" << true;
    QTest::newRow("open in another process") << "process" << true;
    QTest::newRow("held, but only the data file asked for") << "connection" << false;
}

void MaintenanceTest::heldCashFileIsNotDeletedWithItsSite()
{
    QFETCH(QString, holder);
    QFETCH(bool, alsoCash);
    // S2 is selected once and then S1 again, so S1 is the open site while S2 is deleted.
    QVERIFY(m_storage->selectSite("S2").ok());
    QVERIFY(m_storage->selectSite("S1").ok());
    const QString data = Storage::siteDataPath("S2");
    const QString cash = Storage::siteCashPath("S2");
    SiteDirectory directory(*m_storage);
    const qint64 key = directory.findByCode("S2")->key;

    ScopedConnection other;
    QProcess process;
    if (holder == "connection") {
        // BEGIN IMMEDIATE takes the cash file's write lock, and the inserted row stays uncommitted
        // while deleteSite runs.
        QVERIFY(other.open(cash).ok());
        exec(other.database(), "BEGIN IMMEDIATE");
        insert(other.database(), "nakit", {{"aciklama", QStringLiteral("Açık işlem")}});
    } else {
        process.start("bash", {"-c", "exec 3<\"$1\"; echo ready; exec sleep 30", "bash", cash});
        QVERIFY(process.waitForReadyRead(10000));
    }

    const Result r = directory.deleteSite(key, alsoCash);
    if (!alsoCash) {
        // The cash file was not to go: the site goes, the held file stays as it is.
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QVERIFY(!QFileInfo::exists(data));
        QVERIFY(QFileInfo::exists(cash));
        // The held transaction still commits, and its row is stored in the kept cash file.
        exec(other.database(), "COMMIT");
        QCOMPARE(scalar(other.database(), "SELECT count(*) FROM nakit").toInt(), 1);
        return;
    }
    QVERIFY(!r.ok());
    // The refusal names the cash file and says it is in use; both files, the listing and the open
    // site stay as they were.
    QVERIFY2(r.message().contains("S2TUMK.mdb") && r.message().contains("kullanılıyor"),
             qPrintable(r.message()));
    QVERIFY(QFileInfo::exists(data));
    QVERIFY(QFileInfo::exists(cash));
    QVERIFY(directory.findByCode("S2"));
    QCOMPARE(m_storage->siteCode(), QString("S1"));

    // Once let go (the other program's work stored), the site goes whole.
    if (holder == "connection") {
        exec(other.database(), "COMMIT");
        QCOMPARE(scalar(other.database(), "SELECT count(*) FROM nakit").toInt(), 1);
        other.close();
    } else {
        process.kill();
        QVERIFY(process.waitForFinished(10000));
    }
    // With the hold released, the same key deletes both files and the listing entry.
    const Result again = directory.deleteSite(key, true);
    QVERIFY2(again.ok(), qPrintable(again.message()));
    QVERIFY(!QFileInfo::exists(data));
    QVERIFY(!QFileInfo::exists(cash));
    QVERIFY(!directory.findByCode("S2"));
}

QTEST_GUILESS_MAIN(MaintenanceTest)
#include "tst_maintenance.moc"
