/*
 * Checks that engine reads called by screens report a failed read as a message rather than
 * throwing. Every entry point in entryPoints runs against a site holding flats 1 and 2, once while
 * a lock on the database file is held and once after the table's pages are overwritten.
 * checkFailure expects the SQLite reason in each message, plus the read-failure prefix for all
 * entries except save. lockedFile also shows that the same connection reads again once the lock is
 * gone. The last test shows that asking a failed ResultOf for its value throws OperationError
 * carrying the same message.
 */
#include "FlatTestSite.h"
#include "HeldLock.h"
#include "flats/FlatRecordGridModel.h"
#include "flats/FlatRegister.h"
#include "ledger/SingleEntry.h"
#include "storage/DatabaseFile.h"
#include "storage/Sql.h"

#include <QFile>
#include <QtTest>
#include <functional>

using namespace dalvira;

namespace {

// Whatever an entry point gave back: "ok", or its message; an exception leaving it is a fault.
using Call = std::function<QString(const QSqlDatabase &db, qint64 hid)>;

// Works for any outcome type with ok() and message(), reducing each result to one string the tests
// can search.
template <class Outcome> QString outcomeText(const Outcome &outcome)
{
    return outcome.ok() ? QStringLiteral("ok") : outcome.message();
}

// The map is built anew on each call. Its keys name the data rows, and each lambda receives the
// site database and the hid of flat 2. The entries given the fixed number 2 refer to that same
// flat.
QMap<QString, Call> entryPoints()
{
    QMap<QString, Call> calls;
    calls[QStringLiteral("load")] = [](const QSqlDatabase &db, qint64 hid) {
        return outcomeText(FlatRegister(db).load(hid));
    };
    calls[QStringLiteral("findByNumber")] = [](const QSqlDatabase &db, qint64) {
        return outcomeText(FlatRegister(db).findByNumber(2));
    };
    calls[QStringLiteral("isKnown")] = [](const QSqlDatabase &db, qint64) {
        return outcomeText(FlatRegister(db).isKnown(2));
    };
    calls[QStringLiteral("count")] = [](const QSqlDatabase &db, qint64) {
        return outcomeText(FlatRegister(db).count());
    };
    calls[QStringLiteral("nextFlatNumber")] = [](const QSqlDatabase &db, qint64) {
        return outcomeText(FlatRegister(db).nextFlatNumber());
    };
    calls[QStringLiteral("neighbour next")] = [](const QSqlDatabase &db, qint64 hid) {
        return outcomeText(FlatRegister(db).neighbour(hid, FlatRegister::Move::Next));
    };
    calls[QStringLiteral("neighbour last")] = [](const QSqlDatabase &db, qint64) {
        return outcomeText(FlatRegister(db).neighbour(0, FlatRegister::Move::Last));
    };
    // This overwrites flat 2 with a changed surname, so the entry both reads and writes.
    calls[QStringLiteral("save")] = [](const QSqlDatabase &db, qint64 hid) {
        FlatRecord flat;
        flat.hid = hid;
        flat.set("sicil_kodu", 2);
        flat.set("adi", QStringLiteral("Ayşe"));
        flat.set("soyadi", QStringLiteral("Değişti"));
        return outcomeText(FlatRegister(db).save(flat));
    };
    calls[QStringLiteral("grid reload")] = [](const QSqlDatabase &db, qint64) {
        return outcomeText(FlatRecordGridModel().reload(db));
    };
    calls[QStringLiteral("single entry findFlat")] = [](const QSqlDatabase &db, qint64) {
        return outcomeText(SingleEntry(db).findFlat(2));
    };
    calls[QStringLiteral("single entry loadFlat")] = [](const QSqlDatabase &db, qint64) {
        return outcomeText(SingleEntry(db).loadFlat(QStringLiteral("2")));
    };
    calls[QStringLiteral("single entry check")] = [](const QSqlDatabase &db, qint64) {
        SingleEntryInput in;
        in.flatNumberText = QStringLiteral("2");
        in.dateText = QStringLiteral("05.03.2024");
        in.credit = 100;
        return outcomeText(SingleEntry(db).check(in));
    };
    return calls;
}

// Fills the first page of the table and of each of its indexes with bytes no page can hold and
// moves the file's change counter on, so the open connection rereads them: the table is
// damaged under the program.
QString damageTable(const QSqlDatabase &db, const QString &table)
{
    // Collects the root pages of the table and of each of its indexes from sqlite_master. rootpage
    // > 1 keeps page 1, which holds the file header and the schema, out of the damage.
    QList<int> roots;
    {
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = ?"
                                          " AND rootpage > 1"),
                           {table});
        while (q.next())
            roots << q.value(0).toInt();
    }
    // 512 is the smallest page size SQLite allows. A smaller value, no roots, or a file that will
    // not open gives a message naming the file instead of damage.
    const int pageSize = scalar(db, QStringLiteral("PRAGMA page_size")).toInt();
    QFile file(databaseFilePath(db));
    if (roots.isEmpty() || pageSize < 512 || !file.open(QIODevice::ReadWrite))
        return QStringLiteral("cannot damage %1").arg(file.fileName());
    for (const int root : roots) {
        // Pages are numbered from 1, so page N starts at (N - 1) × pageSize. With 4096-byte pages,
        // root 3 starts at byte 8192.
        file.seek(qint64(root - 1) * pageSize);
        file.write(QByteArray(pageSize, char(0xFF)));
    }
    // Bytes 24 to 27 of the SQLite header hold the file change counter as a big-endian 32-bit
    // number. Raising it tells the open connection that its cached pages are stale, so its next
    // read takes the overwritten pages from disk.
    file.seek(24);
    const QByteArray counter = file.read(4);
    quint32 value = (quint8(counter[0]) << 24) | (quint8(counter[1]) << 16) |
                    (quint8(counter[2]) << 8) | quint8(counter[3]);
    ++value;
    // The counter is written back big-endian, most significant byte first; a counter read as 00 00
    // 01 07 goes back as 00 00 01 08.
    const char next[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    file.seek(24);
    file.write(next, 4);
    // An empty string means the damage was done, which is what damagedFile checks for.
    return {};
}

} // namespace

// Engine reads that screens call give the message of a failed read instead of throwing.
class FailedReadsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lockedFile_data();
    void lockedFile();
    void damagedFile_data();
    void damagedFile();
    void failedValueThrowsInsideAnOperation();

private:
    void addEntryRows();
    // Catches std::exception, so a throwing entry becomes a "threw: ..." message that the checks
    // print instead of aborting the run.
    QString call(const QString &entry);
    void checkFailure(const QString &entry, const QString &reason);

    std::unique_ptr<test::FlatTestSite> m_site;
    // This is the hid of flat 2, the last flat saved in init; the entry points that take a hid
    // work on it.
    qint64 m_hid = 0;
};

void FailedReadsTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    // Saving through the register writes each new flat's hid back into the record, which the loop
    // reads afterwards.
    for (int number : {1, 2}) {
        FlatRecord flat;
        flat.set("sicil_kodu", number);
        flat.set("adi", QStringLiteral("Ayşe"));
        flat.set("soyadi", QStringLiteral("Işık"));
        QVERIFY(FlatRegister(m_site->db()).save(flat));
        m_hid = flat.hid;
    }
}

void FailedReadsTest::cleanup()
{
    m_site.reset();
}

void FailedReadsTest::addEntryRows()
{
    QTest::addColumn<QString>("entry");
    // Adds one data row per entry point, named by its map key; lockedFile and damagedFile share
    // these rows.
    for (const QString &name : entryPoints().keys())
        QTest::newRow(qPrintable(name)) << name;
}

QString FailedReadsTest::call(const QString &entry)
{
    try {
        return entryPoints().value(entry)(m_site->db(), m_hid);
    } catch (const std::exception &e) {
        return QStringLiteral("threw: ") + QString::fromLocal8Bit(e.what());
    }
}

// The entry failed with the engine's reason; the reads say first that reading failed (a
// store's own write may fail after its reads went well, with SQLite's message alone).
void FailedReadsTest::checkFailure(const QString &entry, const QString &reason)
{
    const QString message = call(entry);
    QVERIFY2(message.contains(reason), qPrintable(message));
    if (entry != QLatin1String("save"))
        QVERIFY2(message.startsWith(QStringLiteral("Veriler okunamadı!\n\r")), qPrintable(message));
}

void FailedReadsTest::lockedFile_data()
{
    addEntryRows();
}

void FailedReadsTest::lockedFile()
{
    QFETCH(QString, entry);
    // A 50 ms busy timeout makes each locked read give up quickly with "database is locked"
    // instead of waiting.
    QVERIFY(test::setBusyTimeout(m_site->db(), 50));
    {
        // The lock lives only in this block, and leaving the block releases the file.
        test::HeldLock lock(databaseFilePath(m_site->db()));
        QVERIFY2(lock.isHeld(), qPrintable(lock.error()));
        checkFailure(entry, QStringLiteral("database is locked"));
    }
    // Once the other copy is done, the same connection reads again.
    QCOMPARE(call(entry), QStringLiteral("ok"));
}

void FailedReadsTest::damagedFile_data()
{
    addEntryRows();
}

void FailedReadsTest::damagedFile()
{
    QFETCH(QString, entry);
    // The table is damaged once per data row; init builds a fresh site for each row, so no row
    // sees an earlier row's damage.
    const QString damaged = damageTable(m_site->db(), QStringLiteral("siciltablo"));
    QVERIFY2(damaged.isEmpty(), qPrintable(damaged));
    checkFailure(entry, QStringLiteral("malformed"));
}

void FailedReadsTest::failedValueThrowsInsideAnOperation()
{
    // A read inside a write's transaction abandons the write, with the read's message.
    QVERIFY(test::setBusyTimeout(m_site->db(), 50));
    test::HeldLock lock(databaseFilePath(m_site->db()));
    QVERIFY(lock.isHeld());
    // The count is read while the lock is held, so it fails; the failure is kept in the ResultOf
    // and nothing is thrown yet.
    const ResultOf<int> count = FlatRegister(m_site->db()).count();
    QVERIFY(!count);
    // Only value() on the failed result throws, and the exception's message equals the result's
    // own message.
    QVERIFY_THROWS_EXCEPTION(OperationError, count.value());
    try {
        (void)count.value();
    } catch (const OperationError &e) {
        QCOMPARE(e.message(), count.message());
    }
}

QTEST_GUILESS_MAIN(FailedReadsTest)
#include "tst_failedreads.moc"
