/*
 * Keeps four named SQLite connections, one per slot (Ana, Genel, Kasa, Diger), and records in
 * m_paths which file each slot has open. open() points them all at the startup files in AnaData/.
 * selectSite moves Ana and Kasa to a site's files in Data/, and leaveSite moves them back.
 * openOtherSite moves only Diger, and compactSiteFiles closes and reopens whatever sits on a
 * site's files around compaction. openSiteFiles opens Ana, attaches the cash file to it as kasa,
 * then opens Kasa; closeSiteFiles closes Kasa and then Ana.
 */
#include "storage/Storage.h"

#include "storage/Compaction.h"
#include "storage/DatabaseFile.h"
#include "storage/FileCopy.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"

#include <QFile>
#include <QFileInfo>

namespace dalvira {

namespace {

// A code names two files in Data/; anything that would leave that folder is not a code.
bool isUsableCode(const QString &code)
{
    // Refuses empty codes, codes containing either slash or a NUL, and "." or "..": "A12" names
    // Data/A12.mdb, but "../x" is rejected.
    return !code.isEmpty() && !code.contains(QLatin1Char('/')) &&
           !code.contains(QLatin1Char('\\')) && !code.contains(QChar(0)) &&
           code != QLatin1String(".") && code != QLatin1String("..");
}

QString startupPath(const char *relative)
{
    // GetPathPath ends in "/", so relative is appended directly.
    return GetPathPath() + QLatin1String(relative);
}

} // namespace

// Registers one connection per slot without opening any. The suffix keeps the names unique, so
// more than one Storage can exist at once.
Storage::Storage(const QString &connectionSuffix) : m_suffix(connectionSuffix)
{
    for (int slot = 0; slot < SlotCount; ++slot)
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name(Slot(slot)));
}

Storage::~Storage()
{
    // Connections are closed before they are removed from Qt's registry.
    close();
    for (int slot = 0; slot < SlotCount; ++slot)
        QSqlDatabase::removeDatabase(name(Slot(slot)));
}

QString Storage::name(Slot slot) const
{
    static const char *const names[SlotCount] = {"anaConnection", "genelConnection",
                                                 "kasaConnection", "digerfirmaConnection"};
    // The names follow the order of Slot, so Ana gives "anaConnection" followed by the suffix.
    return QLatin1String(names[slot]) + m_suffix;
}

QSqlDatabase Storage::database(Slot slot) const
{
    // Never QSqlDatabase::database(name, true): that would open it without our settings.
    return QSqlDatabase::database(name(slot), false);
}

QSqlDatabase Storage::ana() const
{
    return database(Ana);
}
QSqlDatabase Storage::genel() const
{
    return database(Genel);
}
QSqlDatabase Storage::kasa() const
{
    return database(Kasa);
}
QSqlDatabase Storage::digerfirma() const
{
    return database(Diger);
}

QString Storage::siteDataPath(const QString &code)
{
    return GetPathPath() + QStringLiteral("Data/") + code + QStringLiteral(".mdb");
}

QString Storage::siteCashPath(const QString &code)
{
    // Code "A12" gives Data/A12TUMK.mdb next to Data/A12.mdb.
    return GetPathPath() + QStringLiteral("Data/") + code + QStringLiteral("TUMK.mdb");
}

QString Storage::cashTemplatePath()
{
    return GetPathPath() + QStringLiteral("Kasa.mdb");
}

QString Storage::siteTemplatePath()
{
    return GetPathPath() + QStringLiteral("SiteAna.mdb");
}

QString Storage::siteMissingMessage()
{
    return QStringLiteral("Site koduna ait veritabanı bulunamadı. Site kodunu kontrol edin!");
}

QString Storage::cashTemplateMissingMessage()
{
    return QStringLiteral("Kasa oluşturulması için gerekli dosya bulunamadı!");
}

void Storage::closeSlot(Slot slot)
{
    QSqlDatabase db = database(slot);
    if (db.isOpen())
        db.close();
    // An empty m_paths entry marks a closed slot; selectSite, leaveSite and compactSiteFiles read
    // these entries to know what was open.
    m_paths[slot].clear();
}

Result Storage::openSlot(Slot slot, const QString &path, bool checked)
{
    closeSlot(slot);
    const Result r =
        checked ? openCheckedDatabase(name(slot), path) : openDatabase(name(slot), path);
    // The path is recorded only when the open succeeded.
    if (r)
        m_paths[slot] = path;
    return r;
}

Result Storage::openSiteFiles(const SitePaths &paths, bool checked)
{
    // Files the caller has not checked yet are checked here, before any connection changes.
    if (!checked) {
        for (const QString &path : {paths.data, paths.cash}) {
            if (Result r = checkDatabaseFile(path); !r)
                return r;
        }
    }
    if (Result r = openSlot(Ana, paths.data, true); !r)
        return r;
    try {
        // The cash file is attached to the Ana connection, so queries there can reach its tables
        // as kasa.<table>; the path is passed as a bound value.
        exec(ana(), QStringLiteral("ATTACH DATABASE ? AS kasa"), {databaseUri(paths.cash)});
    } catch (const OperationError &error) {
        // A failed attach closes Ana again, so the pair is either fully open or fully closed.
        closeSlot(Ana);
        return Result::failure(error.message());
    }
    if (Result r = openSlot(Kasa, paths.cash, true); !r) {
        closeSlot(Ana);
        return r;
    }
    return Result::success();
}

void Storage::closeSiteFiles()
{
    closeSlot(Kasa);
    closeSlot(Ana);
}

Result Storage::open()
{
    close();
    const SitePaths startup{startupPath("AnaData/SiteAna.mdb"), startupPath("AnaData/Kasa.mdb")};
    Result r = openSlot(Genel, startupPath("AnaData/Genel.mdb"), false);
    if (r)
        r = openSiteFiles(startup, false);
    // Diger starts on the same startup data file as Ana.
    if (r)
        r = openSlot(Diger, startup.data, true);
    // Any failure closes all four slots, so open() never leaves a partial set.
    if (!r)
        close();
    return r;
}

void Storage::close()
{
    closeSlot(Kasa);
    closeSlot(Ana);
    closeSlot(Genel);
    closeSlot(Diger);
    m_siteCode.clear();
}

bool Storage::isOpen() const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!database(Slot(slot)).isOpen())
            return false;
    }
    return true;
}

Result Storage::selectSite(const QString &code)
{
    if (!isUsableCode(code))
        return Result::failure(siteMissingMessage());
    const SitePaths site{siteDataPath(code), siteCashPath(code)};
    if (!QFileInfo::exists(site.data))
        return Result::failure(siteMissingMessage());

    bool madeCash = false;
    // A site without its cash file gets a copy of Kasa.mdb. madeCash records whether this call
    // created the file, so only a file made here is deleted on failure.
    if (!QFileInfo::exists(site.cash)) {
        if (!QFileInfo::exists(cashTemplatePath()))
            return Result::failure(cashTemplateMissingMessage());
        if (Result r = copyFileIfMissing(cashTemplatePath(), site.cash, &madeCash); !r)
            return r;
    }
    auto undo = [&](const Result &failure) {
        if (madeCash)
            QFile::remove(site.cash);
        return failure;
    };

    // Both files are checked while the old ones are still open, so a bad file changes nothing.
    for (const QString &path : {site.data, site.cash}) {
        if (Result r = checkDatabaseFile(path); !r)
            return undo(r);
    }

    // Remembers the open pair; empty paths mean no site files were open and nothing can be
    // restored.
    const SitePaths previous{m_paths[Ana], m_paths[Kasa]};
    const QString previousCode = m_siteCode;
    closeSiteFiles();
    if (Result r = openSiteFiles(site, true); !r) {
        // If the previous pair reopens, the old code is kept; otherwise no site is selected and
        // the code is cleared.
        const bool restored = !previous.data.isEmpty() && !previous.cash.isEmpty() &&
                              openSiteFiles(previous, true).ok();
        m_siteCode = restored ? previousCode : QString();
        return undo(r);
    }
    m_siteCode = code;
    return Result::success();
}

Result Storage::leaveSite()
{
    const QString siteData = m_paths[Ana];
    const SitePaths startup{startupPath("AnaData/SiteAna.mdb"), startupPath("AnaData/Kasa.mdb")};
    closeSiteFiles();
    m_siteCode.clear();
    Result r = openSiteFiles(startup, false);
    // Diger goes back to the startup file only when it was showing the site being left. A failure
    // of the site files is reported in preference to a failure of Diger.
    if (!siteData.isEmpty() && m_paths[Diger] == siteData) {
        const Result other = openSlot(Diger, startup.data, false);
        if (r)
            r = other;
    }
    return r;
}

Result Storage::openOtherSite(const QString &code)
{
    if (!isUsableCode(code))
        return Result::failure(siteMissingMessage());
    const QString path = siteDataPath(code);
    if (!QFileInfo::exists(path))
        return Result::failure(siteMissingMessage());
    if (Result r = checkDatabaseFile(path); !r)
        return r;
    const QString previous = m_paths[Diger];
    if (Result r = openSlot(Diger, path, true); !r) {
        // Best effort: the caller reports the failure of the new file, not of the old one.
        if (!previous.isEmpty())
            (void)openSlot(Diger, previous, true);
        return r;
    }
    return Result::success();
}

Result Storage::compactSiteFiles(const QString &code)
{
    if (!isUsableCode(code))
        return Result::failure(siteMissingMessage());
    const QString dataPath = siteDataPath(code);
    const QString cashPath = siteCashPath(code);
    auto isSiteFile = [&](const QString &path) {
        if (path.isEmpty())
            return false;
        // Paths are compared canonically, so the same file reached through another spelling or a
        // link still counts.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical == QFileInfo(dataPath).canonicalFilePath() ||
               canonical == QFileInfo(cashPath).canonicalFilePath();
    };

    // Every connection on one of the two files (the main one also through its attached cash
    // file) is closed around the compaction and reopened on the same files afterwards.
    const SitePaths siteFiles{m_paths[Ana], m_paths[Kasa]};
    const bool reopenSite = isSiteFile(siteFiles.data) || isSiteFile(siteFiles.cash);
    const QString otherPath = m_paths[Diger];
    const bool reopenOther = isSiteFile(otherPath);
    if (reopenSite)
        closeSiteFiles();
    if (reopenOther)
        closeSlot(Diger);

    // Both files are compacted even when the first fails; the data file's failure, if any, is the
    // one kept.
    Result result = compactDatabase(dataPath);
    if (QFileInfo::exists(cashPath)) {
        const Result cash = compactDatabase(cashPath);
        if (result)
            result = cash;
    }

    if (reopenSite) {
        // The reopen passes checked false, so both files are checked again. If it fails, no site
        // stays selected and the reopen's error replaces the compaction's result.
        if (Result r = openSiteFiles(siteFiles, false); !r) {
            m_siteCode.clear();
            return r;
        }
    }
    if (reopenOther) {
        if (Result r = openSlot(Diger, otherPath, false); !r)
            return r;
    }
    return result;
}

} // namespace dalvira
