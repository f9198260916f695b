/*
 * Keeps the site list (the general file's `firmabilgi`) in step with each site's data file, and
 * the optional cash file, in the Data folder. Creation builds the data file under a partial path
 * from the template, writes the site's own row inside it, moves it to its final name, and only
 * then lists it. Saving writes the list row and the site file's own row in nested transactions.
 * Deletion removes the files under a per-code lock before removing the row. Files that have no
 * list row can be found, relisted or deleted. Codes are compared with ASCII case folding, and the
 * exact spelling is preferred.
 */
#include "session/SiteDirectory.h"

#include "maintenance/SiteMaintenance.h"
#include "session/SiteFiles.h"
#include "storage/Compaction.h"
#include "storage/DatabaseFile.h"
#include "storage/FileCopy.h"
#include "storage/ProgramFolder.h"
#include "storage/ScopedConnection.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "storage/StorageErrorText.h"
#include "storage/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <cerrno>
#include <unistd.h>

namespace dalvira {

namespace {

const QString kTable = QStringLiteral("firmabilgi");
const QString kKey = QStringLiteral("firma_ind");

// The key column goes to r.key and every other column goes into values under its name, so values
// follow whatever columns the table holds.
SiteRecord readRecord(const QSqlQuery &q)
{
    SiteRecord r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        if (rec.fieldName(i) == kKey)
            r.key = q.value(i).toLongLong();
        else
            r.values.insert(rec.fieldName(i), q.value(i));
    }
    return r;
}

QList<SiteRecord> readAll(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QList<SiteRecord> rows;
    QSqlQuery q = exec(db, sql, params);
    while (q.next())
        rows.append(readRecord(q));
    return rows;
}

// SQLite's table_info gives one row per column, with the column name in the second field.
QStringList tableColumns(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q = exec(db, QStringLiteral("PRAGMA table_info(firmabilgi)"));
    while (q.next())
        names.append(q.value(1).toString());
    return names;
}

// Every column but the key, limited to the columns the target file has.
ColumnValues copyValues(const SiteRecord &record, const QStringList &targetColumns)
{
    // The key is skipped, so an insert lets SQLite choose it and an update keeps the row's own
    // key. A record column missing from the target is dropped. A target column missing from the
    // record gets the map's default value.
    ColumnValues values;
    for (const QString &column : targetColumns) {
        if (column != kKey)
            values.append({column, record.values.value(column)});
    }
    return values;
}

// The site's own row: the first one is edited, or one is appended when the file has none.
void writeOwnRecord(const QSqlDatabase &siteDb, const SiteRecord &record)
{
    const ColumnValues values = copyValues(record, tableColumns(siteDb));
    // MIN over an empty table yields one NULL row, which selects the insert branch.
    const QVariant first = scalar(siteDb, QStringLiteral("SELECT MIN(firma_ind) FROM firmabilgi"));
    if (first.isNull() || !first.isValid())
        insert(siteDb, kTable, values);
    else
        update(siteDb, kTable, values, QStringLiteral("firma_ind = ?"), {first});
}

// Turns an OperationError thrown by the storage helpers into a failed Result carrying the storage
// reason. Other exceptions pass through.
template <typename Fn> Result guarded(Fn &&fn)
{
    try {
        return fn();
    } catch (const OperationError &e) {
        return Result::failure(withStorageReason(e.message()));
    }
}

// Successes and cancellations pass unchanged; only real failures get the storage reason added.
Result explained(const Result &result)
{
    if (result || result.wasCancelled())
        return result;
    return Result::failure(withStorageReason(result.message()));
}

// A function-local static gives one hook for the whole process. While the hook is empty, reachStep
// does nothing.
SiteDirectory::CreationHook &creationHook()
{
    static SiteDirectory::CreationHook hook;
    return hook;
}

void reachStep(SiteDirectory::CreationStep step)
{
    if (creationHook())
        creationHook()(step);
}

// The list row of code, compared with ASCII case folding; the exact spelling first.
QVariant listedKey(const QSqlDatabase &genel, const QString &code)
{
    // The expression `firma_kodu <> ?` is 0 for the exact spelling and 1 for other case forms, so
    // the exact spelling sorts first and then the lowest key. Example: with "ab" at key 5 and "AB"
    // at key 2, looking up "ab" gives 5. Callers treat an invalid value as not listed.
    return scalar(genel,
                  QStringLiteral("SELECT firma_ind FROM firmabilgi WHERE firma_kodu = ? COLLATE "
                                 "NOCASE ORDER BY firma_kodu <> ?, firma_ind LIMIT 1"),
                  {code, code});
}

bool hasSiteTable(const QSqlDatabase &db)
{
    // Tells a site data file apart from other .mdb files, such as cash files, by whether
    // sqlite_master names this table.
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                     "name = 'firmabilgi'"))
               .toInt() > 0;
}

QString notASiteFileMessage(const QString &code)
{
    return QStringLiteral("\"%1.mdb\" bir site veri dosyası değil.").arg(code);
}

QString clashMessage(const QString &code, const QString &listedCode)
{
    return QStringLiteral("\"%1\" kodlu site listede kayıtlı; \"%2.mdb\" dosyası onunla aynı "
                          "koda sahip (büyük/küçük harf farkı). Gerekmiyorsa silin.")
        .arg(listedCode, code);
}

} // namespace

SiteDirectory::SiteDirectory(Storage &storage) : m_storage(storage) {}

QString SiteDirectory::duplicateSiteMessage()
{
    return QStringLiteral("Bu isimde kayıtlı site mevcut!\n\rBu isimde site oluşturmak için önce "
                          "kayıtlı\n\rsiteyi silin");
}

QString SiteDirectory::cannotDeleteMessage()
{
    return QStringLiteral("Site Silinemiyor!!!");
}

QStringList SiteDirectory::columns() const
{
    return tableColumns(m_storage.genel());
}

QList<SiteRecord> SiteDirectory::list(Order order) const
{
    // By name uses the TURKISH collation with the code as tie-break; otherwise the order is by
    // code alone.
    const QString sql = order == Order::ByName
                            ? QStringLiteral("SELECT * FROM firmabilgi ORDER BY firma_unvani_1 "
                                             "COLLATE TURKISH ASC, firma_kodu")
                            : QStringLiteral("SELECT * FROM firmabilgi ORDER BY firma_kodu "
                                             "COLLATE TURKISH ASC");
    return readAll(m_storage.genel(), sql, {});
}

std::optional<SiteRecord> SiteDirectory::findByCode(const QString &code) const
{
    // SQLite's NOCASE folds exactly the ASCII letters, the only letters a code may hold.
    const auto rows = readAll(m_storage.genel(),
                              QStringLiteral("SELECT * FROM firmabilgi WHERE firma_kodu = ? "
                                             "COLLATE NOCASE ORDER BY firma_kodu <> ?, firma_ind "
                                             "LIMIT 1"),
                              {code, code});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<SiteRecord> SiteDirectory::findByKey(qint64 key) const
{
    const auto rows = readAll(
        m_storage.genel(), QStringLiteral("SELECT * FROM firmabilgi WHERE firma_ind = ?"), {key});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// Static, so it works on any open site file, not only the general one. It takes the row with the
// lowest firma_ind.
std::optional<SiteRecord> SiteDirectory::ownRecord(const QSqlDatabase &siteDb)
{
    const auto rows =
        readAll(siteDb, QStringLiteral("SELECT * FROM firmabilgi ORDER BY firma_ind LIMIT 1"), {});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

void SiteDirectory::setCreationHook(CreationHook hook)
{
    creationHook() = std::move(hook);
}

Result SiteDirectory::createSite(const SiteRecord &record, const SiteFiller &fill,
                                 bool withCashFile)
{
    // The trimmed code is the one stored, and it is the one that names every file below.
    const QString code = record.code().trimmed();
    if (code.isEmpty())
        return Result::failure(QStringLiteral("Site kodunu boş geçemezsiniz."));
    if (record.name().trimmed().isEmpty())
        return Result::failure(QStringLiteral("Site adını boş geçemezsiniz."));
    if (!isValidSiteCode(code))
        return Result::failure(invalidSiteCodeMessage());
    if (!QFileInfo::exists(Storage::siteTemplatePath()))
        return Result::failure(QStringLiteral("Site oluşturulması için gerekli dosya bulunamadı!"));

    // The lock object lives until the function returns, so every step below runs under it.
    sitefiles::SiteCodeLock lock(code);
    if (Result r = lock.acquire(); !r)
        return r;
    // An existing data file refuses creation. The hint is added only when no list row matches the
    // code, and a failed lookup merely drops the hint.
    if (const QString existing = sitefiles::findDataFile(code); !existing.isEmpty()) {
        QString message = duplicateSiteMessage();
        try {
            if (!listedKey(m_storage.genel(), code).isValid())
                message += QStringLiteral("\n\r(\"%1\" listede görünmüyor: Site Seç ekranında "
                                          "listeye geri ekleyebilir ya da silebilirsiniz.)")
                               .arg(QFileInfo(existing).completeBaseName());
        } catch (const OperationError &) {
            // The refusal stands without the hint.
        }
        return Result::failure(message);
    }
    // Runs before any template copy. A failure here stops creation before a file is made.
    if (Result r = sitefiles::removeLeftovers(code); !r)
        return r;

    // The file is complete before it takes the site's name, and listed only after that.
    const QString partial = sitefiles::partialPath(code);
    const QString dataPath = Storage::siteDataPath(code);
    if (Result r = copyFileIfMissing(Storage::siteTemplatePath(), partial); !r)
        return explained(r);
    // A cash file kept from a deleted site of this code stays as it was: the new site takes it.
    const QString cashPartial = sitefiles::cashPartialPath(code);
    // A cash file is made only when one is requested and none exists for the code.
    const bool newCashFile = withCashFile && sitefiles::findCashFile(code).isEmpty();
    if (newCashFile) {
        if (!QFileInfo::exists(Storage::cashTemplatePath())) {
            (void)sitefiles::removeLeftovers(code);
            return Result::failure(Storage::cashTemplateMissingMessage());
        }
        if (Result r = copyFileIfMissing(Storage::cashTemplatePath(), cashPartial); !r) {
            (void)sitefiles::removeLeftovers(code);
            return explained(r);
        }
    }
    SiteRecord stored = record;
    stored.set("firma_kodu", code);
    Result result;
    {
        ScopedConnection site;
        result = site.open(partial);
        if (result && newCashFile)
            result = guarded([&] {
                exec(site.database(), QStringLiteral("ATTACH DATABASE ? AS kasa"),
                     {databaseUri(cashPartial)});
                return Result::success();
            });
        if (result) {
            // The own row and the filler's work share one transaction: either both are kept or
            // neither is.
            result = runInTransaction(site.database(), [&] {
                writeOwnRecord(site.database(), stored);
                reachStep(CreationStep::OwnRowWritten);
                if (fill)
                    fill(site.database());
            });
        }
    }
    // The hook runs only while everything has succeeded. An OperationError thrown by the hook
    // turns into a failure, which stops creation at that step.
    const auto step = [&](CreationStep reached) {
        if (result)
            result = guarded([&] {
                reachStep(reached);
                return Result::success();
            });
    };
    step(CreationStep::DataCommitted);
    if (result)
        result = sitefiles::adoptCashFile(code);
    bool cashPlaced = false;
    // The cash file is placed before the data file. cashPlaced records this, so a later failure to
    // place the data file also removes the cash file just placed.
    if (result && newCashFile) {
        result = sitefiles::placeFile(cashPartial, Storage::siteCashPath(code));
        cashPlaced = result.ok();
    }
    if (result)
        result = sitefiles::placeFile(partial, dataPath);
    // A failure here happens before listing: the partial files are cleared and no list row is
    // written.
    if (!result) {
        if (cashPlaced)
            QFile::remove(Storage::siteCashPath(code));
        (void)sitefiles::removeLeftovers(code);
        return explained(result);
    }
    step(CreationStep::FilePlaced);
    if (result) {
        // A row already listed under the code in any case form is updated; otherwise a new row is
        // inserted.
        result = runInTransaction(m_storage.genel(), [&] {
            const QSqlDatabase genel = m_storage.genel();
            const QVariant listed = listedKey(genel, code);
            const ColumnValues values = copyValues(stored, tableColumns(genel));
            if (listed.isValid())
                update(genel, kTable, values, QStringLiteral("firma_ind = ?"), {listed});
            else
                insert(genel, kTable, values);
        });
    }
    // When listing fails, the placed files are deleted so no unlisted site is left behind. A
    // reused cash file (newCashFile false) is kept.
    if (!result) {
        QFile::remove(dataPath);
        if (newCashFile)
            QFile::remove(Storage::siteCashPath(code));
    }
    return explained(result);
}

Result SiteDirectory::saveSite(const SiteRecord &record)
{
    // A key of zero or below marks a new site, which is created with createSite's default
    // arguments.
    if (record.key <= 0)
        return createSite(record);
    return guarded([&]() -> Result {
        const std::optional<SiteRecord> listed = findByKey(record.key);
        if (!listed)
            return Result::failure(QStringLiteral("Site kaydı bulunamadı."));
        // The code names the files; it never changes once stored.
        SiteRecord stored = record;
        stored.set("firma_kodu", listed->code());
        const QString code = listed->code();
        const QString dataPath = Storage::siteDataPath(code);

        const QSqlDatabase genel = m_storage.genel();
        // The list row is updated in the outer transaction. A failed inner write throws, which
        // rolls back the list row update as well.
        return runInTransaction(genel, [&] {
            update(genel, kTable, copyValues(stored, tableColumns(genel)),
                   QStringLiteral("firma_ind = ?"), {record.key});
            // For the open site, the own row is written through the storage's connection instead
            // of a second one.
            if (!code.isEmpty() && m_storage.siteCode() == code) {
                const QSqlDatabase ana = m_storage.ana();
                if (Result r = runInTransaction(ana, [&] { writeOwnRecord(ana, stored); }); !r)
                    throw OperationError(r.message());
            } else if (!code.isEmpty() && QFileInfo::exists(dataPath)) {
                ScopedConnection site;
                if (Result r = site.open(dataPath); !r)
                    throw OperationError(r.message());
                if (Result r = runInTransaction(site.database(),
                                                [&] { writeOwnRecord(site.database(), stored); });
                    !r)
                    throw OperationError(r.message());
            }
        });
    });
}

SiteDirectory::DeletionPlan SiteDirectory::planDeletion(qint64 key) const
{
    DeletionPlan plan;
    const std::optional<SiteRecord> row = findByKey(key);
    if (!row)
        return plan;
    plan.found = true;
    plan.code = row->code();
    // A code that is empty or has outer blanks is never used to reach files: only the list row is
    // removed.
    plan.listRowOnly = plan.code.isEmpty() || plan.code != plan.code.trimmed();
    if (!plan.listRowOnly) {
        plan.dataFileExists = QFileInfo::exists(Storage::siteDataPath(plan.code));
        plan.cashFileExists = QFileInfo::exists(Storage::siteCashPath(plan.code));
        plan.isOpenSite = m_storage.siteCode() == plan.code;
    }
    return plan;
}

Result SiteDirectory::removeSiteFiles(const DeletionPlan &plan, bool alsoCashFile)
{
    // Leaving closes the site's files even when the start-up files fail to reopen.
    return maintenance::deleteSiteFiles(plan.code, alsoCashFile && plan.cashFileExists, [&] {
        if (plan.isOpenSite)
            (void)m_storage.leaveSite();
    });
}

Result SiteDirectory::deleteSite(qint64 key, bool alsoCashFile)
{
    return guarded([&]() -> Result {
        const DeletionPlan plan = planDeletion(key);
        if (!plan.found)
            return Result::failure(QStringLiteral("Site kaydı bulunamadı."));
        const auto removeRow = [&] {
            return explained(runInTransaction(m_storage.genel(), [&] {
                exec(m_storage.genel(),
                     QStringLiteral("DELETE FROM firmabilgi WHERE firma_ind = ?"), {key});
            }));
        };
        // Without a data file, the row is removed without taking the lock.
        if (plan.listRowOnly || !plan.dataFileExists)
            return removeRow();
        sitefiles::SiteCodeLock lock(plan.code);
        if (Result r = lock.acquire(); !r)
            return r;
        // Files go first. If removing them fails, the row stays and the site remains listed.
        if (Result r = removeSiteFiles(plan, alsoCashFile); !r)
            return r;
        return removeRow();
    });
}

QList<SiteDirectory::UnlistedSite> SiteDirectory::unlistedSites() const
{
    // exact holds the listed spellings; byKey maps each folded code to its listed spelling for
    // clash checks.
    QSet<QString> exact;
    QHash<QString, QString> byKey; // folded code -> listed spelling
    for (const SiteRecord &site : list()) {
        exact.insert(site.code());
        byKey.insert(siteCodeKey(site.code()), site.code());
    }
    const QDir folder(GetPathPath() + QStringLiteral("Data"));
    const QStringList files =
        folder.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QSet<QString> stems;
    for (const QString &file : files)
        stems.insert(siteCodeKey(file.chopped(4)));

    QList<UnlistedSite> found;
    for (const QString &file : files) {
        const QString code = file.chopped(4);
        if (code.isEmpty() || exact.contains(code))
            continue;
        const QString key = siteCodeKey(code);
        // A cash file beside its site's data file or list row.
        if (key.endsWith(QLatin1String("tumk"))) {
            const QString owner = key.chopped(4);
            if (byKey.contains(owner) || stems.contains(owner))
                continue;
        }
        UnlistedSite site;
        site.code = code;
        ScopedConnection connection;
        // A file that cannot be opened is still reported, with the open error as its problem.
        if (Result r = connection.open(folder.filePath(file)); !r) {
            site.problem = withStorageReason(r.message());
        } else {
            try {
                if (!hasSiteTable(connection.database()))
                    continue; // the cash file of a site deleted earlier
                if (const auto own = ownRecord(connection.database()))
                    site.name = own->name();
            } catch (const OperationError &e) {
                site.problem = withStorageReason(e.message());
            }
        }
        // Only the first problem is kept, in this order: open or read failure, then a case clash
        // with a listed code, then an invalid code.
        if (site.problem.isEmpty() && byKey.contains(key))
            site.problem = clashMessage(code, byKey.value(key));
        if (site.problem.isEmpty() && !isValidSiteCode(code))
            site.problem = invalidSiteCodeMessage();
        found.append(site);
    }
    return found;
}

Result SiteDirectory::relistSite(const QString &code)
{
    if (code.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Site kodunu boş geçemezsiniz."));
    sitefiles::SiteCodeLock lock(code);
    if (Result r = lock.acquire(); !r)
        return r;
    return guarded([&]() -> Result {
        const QString path = sitefiles::findDataFile(code);
        if (path.isEmpty())
            return Result::failure(
                QStringLiteral("\"%1\" kodlu site dosyası bulunamadı.").arg(code));
        // The stem is taken from the file name on disk, so the case used on disk wins over the
        // code entered.
        const QString stem = QFileInfo(path).completeBaseName();
        // Any listed case form refuses relisting: the exact spelling means already listed, and
        // another spelling is a clash.
        if (const auto listed = findByCode(stem)) {
            if (listed->code() == stem)
                return Result::failure(
                    QStringLiteral("\"%1\" kodlu site zaten listede.").arg(stem));
            return Result::failure(clashMessage(stem, listed->code()));
        }
        if (!isValidSiteCode(stem))
            return Result::failure(invalidSiteCodeMessage());

        SiteRecord record;
        {
            ScopedConnection site;
            if (Result r = site.open(path); !r)
                return explained(r);
            if (!hasSiteTable(site.database()))
                return Result::failure(notASiteFileMessage(stem));
            // A file with no own row gives an empty record, which is then named after its stem.
            record = ownRecord(site.database()).value_or(SiteRecord{});
        }
        // The code names the file; a file without its own row is named by its code until
        // the site information screen gives it a name.
        record.set("firma_kodu", stem);
        if (record.name().trimmed().isEmpty())
            record.set("firma_unvani_1", stem);
        return explained(runInTransaction(m_storage.genel(), [&] {
            const QSqlDatabase genel = m_storage.genel();
            // The listing is checked again inside the transaction, so a row added since the check
            // above is not duplicated.
            if (listedKey(genel, stem).isValid())
                throw OperationError(QStringLiteral("\"%1\" kodlu site zaten listede.").arg(stem));
            insert(genel, kTable, copyValues(record, tableColumns(genel)));
        }));
    });
}

SiteDirectory::DeletionPlan SiteDirectory::planUnlistedDeletion(const QString &code) const
{
    DeletionPlan plan;
    if (code.isEmpty() || !QFileInfo::exists(Storage::siteDataPath(code)))
        return plan;
    // A listed site is deleted through its list row.
    if (const auto listed = findByCode(code); listed && listed->code() == code)
        return plan;
    plan.found = true;
    plan.code = code;
    plan.dataFileExists = true;
    plan.cashFileExists = QFileInfo::exists(Storage::siteCashPath(code));
    plan.isOpenSite = m_storage.siteCode() == code;
    return plan;
}

Result SiteDirectory::deleteUnlistedSite(const QString &code, bool alsoCashFile)
{
    // The lock is taken before planning, so the plan and the deletion see the same files.
    sitefiles::SiteCodeLock lock(code);
    if (Result r = lock.acquire(); !r)
        return r;
    return guarded([&]() -> Result {
        const DeletionPlan plan = planUnlistedDeletion(code);
        if (!plan.found)
            return Result::failure(
                QStringLiteral("\"%1\" kodlu site dosyası bulunamadı.").arg(code));
        return removeSiteFiles(plan, alsoCashFile);
    });
}

} // namespace dalvira
