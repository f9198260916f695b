/*
 * Finds, places and removes the per-site files in the program's Data folder, matching file names
 * by ASCII case folding through siteCodeKey. A new site's files are built under a ".partial" name
 * and moved to their final name by placeFile only when complete, and removeLeftovers clears
 * whatever an interrupted run left of such partial files. SiteCodeLock keeps work on one code to
 * one program at a time through a lock file in Data/, so it should be acquired before
 * removeLeftovers runs. Otherwise another run's partial file could be taken for a leftover.
 */
#include "session/SiteFiles.h"

#include "session/SiteRecord.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"
#include "storage/StorageErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace dalvira::sitefiles {

namespace {

QString dataFolder()
{
    return GetPathPath() + QStringLiteral("Data");
}

// exactPath when it exists, else the one file of Data/ whose name folds to the same.
QString findFolded(const QString &exactPath)
{
    // The exact spelling wins. Otherwise folded names are compared, so for "S1.mdb" a file
    // "s1.mdb" matches. Hidden files are included, and the list is sorted by name, so the first of
    // several matching spellings is returned.
    if (QFileInfo::exists(exactPath))
        return exactPath;
    const QString wanted = siteCodeKey(QFileInfo(exactPath).fileName());
    const QDir folder(dataFolder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (siteCodeKey(name) == wanted)
            return folder.filePath(name);
    }
    return QString();
}

Result removeFile(const QString &path)
{
    // ENOENT counts as success, so removing a file that is already gone is not an error.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return Result::success();
    return Result::failure(QStringLiteral("\"%1\" dosyası silinemedi: %2")
                               .arg(QDir::toNativeSeparators(path), systemErrorText(errno)));
}

} // namespace

QString findDataFile(const QString &code)
{
    return findFolded(Storage::siteDataPath(code));
}

QString findCashFile(const QString &code)
{
    return findFolded(Storage::siteCashPath(code));
}

QString partialPath(const QString &code)
{
    return Storage::siteDataPath(code) + QStringLiteral(".partial");
}

QString cashPartialPath(const QString &code)
{
    return Storage::siteCashPath(code) + QStringLiteral(".partial");
}

Result removeLeftovers(const QString &code)
{
    // Both partial names are folded, so for code "K1" the keys are "k1.mdb.partial" and
    // "k1tumk.mdb.partial", and leftovers of any case spelling are found.
    const QStringList keys{siteCodeKey(QFileInfo(partialPath(code)).fileName()),
                           siteCodeKey(QFileInfo(cashPartialPath(code)).fileName())};
    const QDir folder(dataFolder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QString folded = siteCodeKey(name);
        const bool leftover = std::any_of(keys.begin(), keys.end(), [&](const QString &key) {
            // A run killed while committing both files leaves a super-journal ("-mj...").
            return folded == key || folded == key + QStringLiteral("-journal") ||
                   folded.startsWith(key + QStringLiteral("-mj"));
        });
        if (leftover) {
            // Stops at the first file that cannot be removed; files met before it are already gone
            // when the failure returns.
            if (Result r = removeFile(folder.filePath(name)); !r)
                return r;
        }
    }
    return Result::success();
}

Result placeFile(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    // link() refuses an existing name, unlike rename(): a file that appeared meanwhile stays.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData()); // a leftover name is removed by the next run
        return Result::success();
    }
    // errno is saved at once because QFileInfo::exists and rename can overwrite it.
    int error = errno;
    // rename replaces an existing target, so it is only tried when link failed for lack of
    // hard-link support and the target is not there.
    if ((error == EPERM || error == ENOTSUP || error == EOPNOTSUPP) && !QFileInfo::exists(target)) {
        // File systems without hard links.
        if (::rename(from.constData(), to.constData()) == 0)
            return Result::success();
        error = errno;
    }
    return Result::failure(QStringLiteral("\"%1\" dosyası yerine konamadı: %2")
                               .arg(QDir::toNativeSeparators(target), systemErrorText(error)));
}

Result adoptCashFile(const QString &code)
{
    const QString wanted = Storage::siteCashPath(code);
    const QString found = findCashFile(code);
    // With no cash file, or one already under the exact spelling, there is nothing to rename.
    if (found.isEmpty() || found == wanted)
        return Result::success();
    if (::rename(QFile::encodeName(found).constData(), QFile::encodeName(wanted).constData()) == 0)
        return Result::success();
    return Result::failure(QStringLiteral("\"%1\" kasa dosyası \"%2\" adına taşınamadı: %3")
                               .arg(QDir::toNativeSeparators(found), QFileInfo(wanted).fileName(),
                                    systemErrorText(errno)));
}

SiteCodeLock::SiteCodeLock(const QString &code) : m_code(code) {}

SiteCodeLock::~SiteCodeLock() = default;

Result SiteCodeLock::acquire()
{
    if (!QDir().mkpath(dataFolder()))
        return Result::failure(QStringLiteral("\"%1\" klasörü oluşturulamadı.")
                                   .arg(QDir::toNativeSeparators(dataFolder())));
    // The lock file name uses the folded code, so "K1" and "k1" share one lock, ".k1.lock" in
    // Data/.
    m_lock = std::make_unique<QLockFile>(dataFolder() + QStringLiteral("/.") + siteCodeKey(m_code) +
                                         QStringLiteral(".lock"));
    // A large example site takes minutes; only a lock whose program has ended is stale.
    m_lock->setStaleLockTime(0);
    // A timeout of 0 does not wait: a code another program is working on fails at once with the
    // message below.
    if (m_lock->tryLock(0))
        return Result::success();
    const QLockFile::LockError error = m_lock->error();
    // The lock object is dropped, so a failed acquire holds nothing and the destructor has nothing
    // to release.
    m_lock.reset();
    if (error == QLockFile::LockFailedError)
        return Result::failure(
            QStringLiteral("\"%1\" kodlu site üzerinde şu anda başka bir işlem yapılıyor. "
                           "O işlem bitince yeniden deneyin.")
                .arg(m_code));
    return Result::failure(QStringLiteral("\"%1\" kodlu site için kilit dosyası oluşturulamadı: %2")
                               .arg(m_code, error == QLockFile::PermissionError
                                                ? QStringLiteral("Dosyaya erişim izni yok")
                                                : QStringLiteral("Bilinmeyen bir hata")));
}

} // namespace dalvira::sitefiles
