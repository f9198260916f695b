/*
 * Removes a deleted site's files, compacts the open site, and empties its tables. deleteSiteFiles
 * works in a fixed order: it first refuses files other processes hold open, then runs leaveSite.
 * It then takes an exclusive SQLite lock on each file and finally unlinks the data file, then the
 * cash file, each with its journal. The locks stay held until the function returns. deleteRecords
 * empties the tables listed by deletionTables inside one transaction on the main connection. The
 * remaining functions supply the messages and questions shown around these steps.
 */
#include "maintenance/SiteMaintenance.h"

#include "storage/Compaction.h"
#include "storage/DatabaseFile.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "storage/StorageErrorText.h"
#include "storage/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace dalvira::maintenance {

namespace {

QString cannotDelete()
{
    return QStringLiteral("Site Silinemiyor!!!");
}

// The exclusive lock on a database file about to be removed: while it is held no connection
// reads or writes the file, and a hot journal of a crashed writer has been played back.
class RemovalLock
{
public:
    // Only InUse stops a removal. NotDatabase (the open failed, or the file is damaged or not
    // SQLite) lets the file be removed anyway.
    enum class State { Free, InUse, NotDatabase };

    explicit RemovalLock(const QString &path)
    {
        const QByteArray uri = databaseUri(path).toUtf8();
        // Without SQLITE_OPEN_CREATE a missing file is not created, and the open fails instead.
        // SQLite may still hand back a handle in m_db on failure, which the destructor closes.
        if (sqlite3_open_v2(uri.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK) {
            m_state = State::NotDatabase;
            return;
        }
        // Masking with 0xff reduces extended result codes to their primary code, so a variant such
        // as SQLITE_BUSY_RECOVERY still compares as SQLITE_BUSY. BEGIN EXCLUSIVE takes its lock at
        // once rather than at the first write.
        const int rc = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) & 0xff;
        if (rc == SQLITE_OK)
            m_state = State::Free;
        else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            m_state = State::InUse;
        else
            m_state = State::NotDatabase; // damaged or not SQLite: nothing can hold it as one
    }
    // Nothing was written, so a rollback simply releases the lock before the handle closes. This
    // runs after the unlink; on POSIX the open handle keeps the unlinked file alive until it is
    // closed.
    ~RemovalLock()
    {
        if (m_db) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(m_db);
        }
    }
    RemovalLock(const RemovalLock &) = delete;
    RemovalLock &operator=(const RemovalLock &) = delete;

    State state() const { return m_state; }

private:
    sqlite3 *m_db = nullptr;
    State m_state = State::NotDatabase;
};

Result dataFileInUse()
{
    return Result::failure(
        cannotDelete() +
        QStringLiteral("\n\rSitenin dosyası başka bir program tarafından kullanılıyor."));
}

// errno of the failed unlink, 0 when the file is gone.
int removeWithJournal(const QString &path)
{
    // ENOENT counts as success: a file that is already gone needs no removing.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return errno;
    // The journal's removal result is ignored; usually there is no journal at all.
    QFile::remove(path + QStringLiteral("-journal"));
    return 0;
}

} // namespace

QString cashFileInUseMessage(const QString &cashPath)
{
    return cannotDelete() + QStringLiteral("\n\r\"%1\" kasa dosyası başka bir program "
                                           "tarafından kullanılıyor; site de kasa dosyası da "
                                           "silinmedi.")
                                .arg(QDir::toNativeSeparators(cashPath));
}

Result deleteSiteFiles(const QString &code, bool alsoCashFile,
                       const std::function<void()> &leaveSite)
{
    const QString dataPath = Storage::siteDataPath(code);
    const QString cashPath = Storage::siteCashPath(code);
    // A missing cash file is left out of every later step, so it never blocks the removal.
    const bool withCash = alsoCashFile && QFileInfo::exists(cashPath);
    // Unlinking a file another program is writing would lose its work silently.
    if (!processesHoldingFile(dataPath).isEmpty())
        return dataFileInUse();
    if (withCash && !processesHoldingFile(cashPath).isEmpty())
        return Result::failure(cashFileInUseMessage(cashPath));
    // leaveSite runs only after the check for other processes has passed. Connections it leaves
    // open could hold locks that would make the RemovalLock below report InUse.
    if (leaveSite)
        leaveSite();

    // Both locks are taken before either file goes, so the site goes whole or not at all.
    RemovalLock data(dataPath);
    // A NotDatabase state falls through, so a damaged file can still be deleted.
    if (data.state() == RemovalLock::State::InUse)
        return dataFileInUse();
    // Held in a pointer so the cash lock exists only when needed and, like the data lock, lives
    // until the function returns.
    std::unique_ptr<RemovalLock> cash;
    if (withCash) {
        cash = std::make_unique<RemovalLock>(cashPath);
        if (cash->state() == RemovalLock::State::InUse)
            return Result::failure(cashFileInUseMessage(cashPath));
    }
    // The data file goes first. Its error number becomes readable text after the "Site
    // Silinemiyor!!!" line.
    if (const int error = removeWithJournal(dataPath); error != 0)
        return Result::failure(cannotDelete() + QStringLiteral("\n\r") + systemErrorText(error));
    if (withCash) {
        if (const int error = removeWithJournal(cashPath); error != 0)
            return Result::failure(cashFileInUseMessage(cashPath) + QStringLiteral("\n\r") +
                                   systemErrorText(error));
    }
    return Result::success();
}

Result compactSite(Storage &storage, const QString &code)
{
    return storage.compactSiteFiles(code);
}

QString compactedMessage()
{
    return QStringLiteral("Site veritabanı bakım işlemi yapıldı!");
}

// The flats table siciltablo leads the list only in All mode. The "main." and "kasa." prefixes
// name the data file and the attached cash file on the one connection.
QStringList deletionTables(DeletionMode mode)
{
    QStringList tables;
    if (mode == DeletionMode::All)
        tables << QStringLiteral("main.siciltablo");
    tables << QStringLiteral("main.aiadataktar") << QStringLiteral("main.bulunmayan")
           << QStringLiteral("main.bankaaktar") << QStringLiteral("main.borcalacak")
           << QStringLiteral("main.firma") << QStringLiteral("main.sicilcarihar")
           << QStringLiteral("kasa.carihareket") << QStringLiteral("main.isletgelir")
           << QStringLiteral("main.isletgider") << QStringLiteral("kasa.nakit")
           << QStringLiteral("kasa.resimnakit");
    return tables;
}

Result deleteRecords(Storage &storage, DeletionMode mode)
{
    // An empty site code means no site is open, so the call fails before any transaction starts.
    if (storage.siteCode().isEmpty())
        return Result::failure(QStringLiteral("Açık bir site yok."));
    // The cash file is attached to the main connection, so both files commit together.
    return runInTransaction(storage.ana(), [&] {
        for (const QString &table : deletionTables(mode))
            exec(storage.ana(), QStringLiteral("DELETE FROM ") + table);
    });
}

QString deletionQuestion(DeletionMode mode)
{
    return mode == DeletionMode::All
               ? QStringLiteral("Bütün üye kayıtları silinecek. Bu işlem sonrası kayıtlara "
                                "\n\rtekrar ulaşmanız mümkün olmayacaktır. Devam edilsinmi?")
               : QStringLiteral("Üye kayıtları hariç tüm hareketler silinecek. Bu işlem sonrası "
                                "kayıtlara \n\rtekrar ulaşmanız mümkün olmayacaktır. Devam "
                                "edilsinmi?");
}

QString finalWarning()
{
    return QStringLiteral("DİKKAT!!! SON UYARI!!! \n\r\n\rTÜM KAYITLARI SİLMEK ÜZERESİNİZ!\n\r\n\r"
                          "İŞLEMİ KESMEK İSTERMİSİNİZ?");
}

QString deletedMessage()
{
    return QStringLiteral("Silme işlemi yapıldı!");
}

} // namespace dalvira::maintenance
