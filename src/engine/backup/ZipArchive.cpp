/*
 * Writes and reads the program's backup zip archives. writeArchives builds each archive in a
 * locked temporary file beside its target. writeOne snapshots every source database, sums it with
 * fileCrc, deflates it into the zip and sums it again while writing. The temporary is then fsynced
 * and checked by checkWritten through verifyArchive, and it is renamed onto its target only after
 * every archive has passed. readCurrentEntry is shared by verifyArchive and extractArchive to
 * compare each entry's data with the central directory's size and CRC. The read-back hook lives in
 * a function-local static and stays set until it is replaced.
 */
#include "backup/ZipArchive.h"

#include "common/BatchProgress.h"
#include "storage/DatabaseSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <quazip/quacrc32.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace dalvira {

namespace {

// Read size for both summing passes and the copy loop; a 1 MiB snapshot takes four reads.
constexpr qint64 kChunk = 256 * 1024;

// Every user message names a file through this, so the same file reads the same whichever relative
// path came in.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The hook is a function-local static, so it exists on first use; it stays empty until
// setArchiveReadBackHook fills it.
std::function<void(const QString &)> &readBackHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// archiveStamp recognises a stamp only behind this exact prefix, so changing the text makes the
// stamps of archives already written read as empty.
const QString kStampPrefix = QStringLiteral("Dalvira yedek damgası: ");

// Gives a hidden ".<name>.<12 hex>.tmp" path, so "/b/S1.zip" becomes "/b/.S1.zip.<12 hex>.tmp".
// Keeping it in the target's folder lets placeAt's rename replace the target in one step. Id128
// yields 32 lowercase hex digits without braces or dashes, and the first twelve match
// isOurTemporary's pattern.
QString temporaryBeside(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
           QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp");
}

bool isOurTemporary(const QString &name)
{
    // Matches only names shaped by temporaryBeside, so removeAbandonedTemporaries leaves other
    // hidden .tmp files alone.
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{12}\\.tmp$"));
    return pattern.match(name).hasMatch();
}

// A temporary file beside an archive (the archive being written, or a snapshot of a database
// going into it). It holds an flock for its whole life, so the next backup can tell the
// temporaries of a killed backup (no lock) from those of one still running, and remove them.
class OwnedTemporary
{
public:
    // Up to five random names are tried. O_EXCL makes a clash fail instead of opening an existing
    // file, and after five failures m_fd stays -1, so isValid reports false.
    explicit OwnedTemporary(const QString &beside)
    {
        for (int attempt = 0; attempt < 5 && m_fd < 0; ++attempt) {
            m_path = temporaryBeside(beside);
            m_fd = ::open(QFile::encodeName(m_path).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        }
        // The lock is held until close in the destructor, and while it is held
        // removeAbandonedTemporaries' non-blocking attempt fails.
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    // The descriptor stays open after placeAt, so the lock follows the renamed file until this
    // object is destroyed.
    ~OwnedTemporary()
    {
        if (m_fd >= 0) {
            if (!m_placed)
                ::unlink(QFile::encodeName(m_path).constData());
            ::close(m_fd);
        }
    }
    // A copy would unlink and close the same descriptor twice.
    OwnedTemporary(const OwnedTemporary &) = delete;
    OwnedTemporary &operator=(const OwnedTemporary &) = delete;

    bool isValid() const { return m_fd >= 0; }
    const QString &path() const { return m_path; }
    // fsync works on the file itself, so it also flushes what QuaZip wrote through its own handle.
    bool sync() const { return m_fd >= 0 && ::fsync(m_fd) == 0; }
    // Renames the file onto target; it is no longer removed afterwards.
    bool placeAt(const QString &target)
    {
        // If the rename fails, the temporary keeps its name and the destructor removes it.
        if (std::rename(QFile::encodeName(m_path).constData(),
                        QFile::encodeName(target).constData()) != 0)
            return false;
        m_placed = true;
        return true;
    }

private:
    QString m_path;
    int m_fd = -1;
    bool m_placed = false;
};

// Temporaries that nobody holds any more were left by a backup that was killed.
void removeAbandonedTemporaries(const QString &folder)
{
    const QDir dir(folder);
    // QDir::Hidden is needed because every temporary name starts with a dot.
    const QStringList names = dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!isOurTemporary(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Taking the lock without waiting shows that no living OwnedTemporary holds the file, so
        // only a killed backup's leftovers are unlinked. A running backup's file keeps its lock
        // and is skipped.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// The folder's fsync makes a rename done in it survive a crash.
bool syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Streams from the current position to the end and fails on a read error. The size is returned
// too, so writeOne can compare both the sum and the length of its second pass.
bool fileCrc(QFile &file, quint32 *crc, qint64 *size)
{
    QuaCrc32 sum;
    qint64 total = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return false;
        sum.update(chunk);
        total += chunk.size();
    }
    *crc = sum.value();
    *size = total;
    return file.error() == QFileDevice::NoError;
}

// What the first pass over a snapshot gave; checkWritten later compares the archive's directory
// against these values.
struct Written
{
    QString entry;
    quint32 crc = 0;
    qint64 size = 0;
};

Result writeFailure(const QString &archive, const QString &reason)
{
    return Result::failure(
        QStringLiteral("\"%1\" yedek dosyası yazılamadı: %2").arg(shown(archive), reason));
}

Result damaged(const QString &archive)
{
    return Result::failure(
        QStringLiteral("\"%1\" yedek dosyası okunamadı: dosya bozuk, şifresi yanlış ya da bir "
                       "yedek dosyası değil.")
            .arg(shown(archive)));
}

// Writes one archive into temporary; the entries' sums come back in written.
Result writeOne(const ArchivePlan &plan, const QString &stamp, const QString &temporary,
                QList<Written> *written, BatchProgress *progress, int *position)
{
    QuaZip zip(temporary);
    // Info-ZIP refuses an encrypted entry written with a data descriptor; without one the
    // check byte comes from the CRC, which is therefore computed before the entry is written.
    zip.setDataDescriptorWritingEnabled(false);
    // Entry names are stored as UTF-8.
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return writeFailure(plan.path, QStringLiteral("dosya oluşturulamadı."));

    // Names are compared lowercased because only base names go in. "S1.mdb" and "s1.MDB" from two
    // folders would collide, so the second is refused before any of it is written.
    QSet<QString> names;
    for (const QString &source : plan.files) {
        const QString entry = QFileInfo(source).fileName();
        if (names.contains(entry.toLower())) {
            zip.close();
            return writeFailure(plan.path,
                                QStringLiteral("\"%1\" iki kez yedeklenemez.").arg(entry));
        }
        names.insert(entry.toLower());

        // What goes in is a checked snapshot, never the live file another connection may be
        // writing.
        OwnedTemporary snapshot(plan.path);
        if (!snapshot.isValid()) {
            zip.close();
            return writeFailure(plan.path, QStringLiteral("geçici dosya oluşturulamadı."));
        }
        if (Result r = snapshotDatabase(source, snapshot.path()); !r) {
            zip.close();
            return r;
        }
        QFile in(snapshot.path());
        if (!in.open(QIODevice::ReadOnly)) {
            zip.close();
            return writeFailure(plan.path, QStringLiteral("\"%1\" okunamadı.").arg(shown(source)));
        }
        Written w;
        w.entry = entry;
        // The first pass yields the CRC that the encrypted entry header needs up front; seek(0)
        // rewinds the file for the copy pass.
        if (!fileCrc(in, &w.crc, &w.size) || !in.seek(0)) {
            zip.close();
            return writeFailure(plan.path, QStringLiteral("\"%1\" okunamadı.").arg(shown(source)));
        }
        QuaZipFile out(&zip);
        const QuaZipNewInfo info(entry, source);
        // An empty password passes nullptr, giving an unencrypted entry. w.crc lets the check byte
        // be produced without a data descriptor.
        if (!out.open(QIODevice::WriteOnly, info,
                      plan.password.isEmpty() ? nullptr : plan.password.constData(), w.crc,
                      Z_DEFLATED, 9)) {
            zip.close();
            return writeFailure(plan.path, QStringLiteral("\"%1\" eklenemedi.").arg(entry));
        }
        bool ok = true;
        QuaCrc32 check;
        qint64 total = 0;
        while (ok && !in.atEnd()) {
            const QByteArray chunk = in.read(kChunk);
            check.update(chunk);
            total += chunk.size();
            ok = out.write(chunk) == chunk.size();
            // A large file takes seconds to compress: the second bar follows it.
            if (progress)
                progress->step(*position, int(total * 100 / qMax<qint64>(w.size, 1)), 100);
        }
        out.close();
        in.close();
        // The copy must read the same both times.
        ok = ok && out.getZipError() == ZIP_OK && check.value() == w.crc && total == w.size;
        if (!ok) {
            zip.close();
            return writeFailure(plan.path, QStringLiteral("\"%1\" eklenemedi.").arg(entry));
        }
        written->append(w);
        if (progress)
            progress->step(++*position);
    }
    // Set before close, so the comment is written with the central directory.
    if (!stamp.isEmpty())
        zip.setComment(kStampPrefix + stamp);
    zip.close();
    // Checked after close because writing the central directory can fail there, for example on a
    // full disk.
    if (zip.getZipError() != ZIP_OK)
        return writeFailure(plan.path, QStringLiteral("dosya kapatılamadı (disk dolu olabilir)."));
    return Result::success();
}

// Reads the archive back and compares every entry with what was written.
Result checkWritten(const QString &temporary, const ArchivePlan &plan,
                    const QList<Written> &written)
{
    QStringList names;
    // verifyArchive decompresses every entry with the password, so each entry is proven readable.
    // The count check then rules out any extra or missing entry.
    if (Result r = verifyArchive(temporary, plan.password, &names); !r)
        return writeFailure(plan.path, QStringLiteral("yazılan dosya doğrulanamadı."));
    if (names.size() != written.size())
        return writeFailure(plan.path, QStringLiteral("yazılan dosya doğrulanamadı."));
    QuaZip zip(temporary);
    if (!zip.open(QuaZip::mdUnzip))
        return writeFailure(plan.path, QStringLiteral("yazılan dosya doğrulanamadı."));
    // Each entry must also be found by name with the snapshot's CRC and size. This catches an
    // entry that agrees with its own directory record but not with the source.
    for (const Written &w : written) {
        QuaZipFileInfo64 info;
        if (!zip.setCurrentFile(w.entry) || !zip.getCurrentFileInfo(&info) || info.crc != w.crc ||
            qint64(info.uncompressedSize) != w.size) {
            zip.close();
            return writeFailure(plan.path, QStringLiteral("\"%1\" doğrulanamadı.").arg(w.entry));
        }
    }
    zip.close();
    return Result::success();
}

// Reads the archive's current entry whole, handing each block to sink (when given), and checks
// it against the directory's size and CRC. A wrong password shows only here, as a read error
// or a wrong sum, never on open.
bool readCurrentEntry(QuaZip &zip, const QuaZipFileInfo64 &info, const char *password,
                      const std::function<void(const char *data, qint64 size)> &sink)
{
    QuaZipFile in(&zip);
    if (!in.open(QIODevice::ReadOnly, password))
        return false;
    QuaCrc32 sum;
    qint64 total = 0;
    // fromRawData wraps the stack buffer without copying; the sum is updated before the sink sees
    // the block.
    char buffer[65536];
    qint64 n;
    while ((n = in.read(buffer, sizeof buffer)) > 0) {
        sum.update(QByteArray::fromRawData(buffer, n));
        total += n;
        if (sink)
            sink(buffer, n);
    }
    in.close();
    // n == 0 means the read ended cleanly and a negative n means an error. Both the sum and the
    // byte count must match the directory record.
    return n == 0 && in.getZipError() == UNZ_OK && sum.value() == info.crc &&
           quint64(total) == info.uncompressedSize;
}

} // namespace

QString entryBaseName(const QString &entryName)
{
    // Whichever separator comes last wins, so "a\\b/S1.mdb" gives "S1.mdb". A name ending in a
    // separator gives an empty string, which extractArchive refuses.
    const qsizetype slash =
        std::max(entryName.lastIndexOf(QLatin1Char('/')), entryName.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? entryName : entryName.mid(slash + 1);
}

Result writeArchives(const QList<ArchivePlan> &archives, BatchProgress *progress,
                     const QString &stamp)
{
    // Every temporary stays alive until all archives are written and checked, so no target is
    // renamed over before every check passes.
    std::vector<std::unique_ptr<OwnedTemporary>> temporaries;
    int total = 0;
    for (const ArchivePlan &plan : archives)
        total += int(plan.files.size());
    if (progress)
        progress->start(QStringLiteral("Bekleyin yedek alınıyor..."),
                        QStringLiteral("Yedeklenen dosya :"), total, false);
    int position = 0;
    Result result;
    for (const ArchivePlan &plan : archives) {
        if (plan.files.isEmpty()) {
            result = writeFailure(plan.path, QStringLiteral("yedeklenecek dosya bulunamadı."));
            break;
        }
        const QString folder = QFileInfo(plan.path).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            result = writeFailure(plan.path, QStringLiteral("klasör bulunamadı."));
            break;
        }
        // Runs before this backup creates its own temporary in the folder, and a running backup's
        // locked files survive it.
        removeAbandonedTemporaries(folder);
        temporaries.push_back(std::make_unique<OwnedTemporary>(plan.path));
        OwnedTemporary &temporary = *temporaries.back();
        if (!temporary.isValid()) {
            result = writeFailure(plan.path, QStringLiteral("geçici dosya oluşturulamadı."));
            break;
        }
        QList<Written> written;
        result = writeOne(plan, stamp, temporary.path(), &written, progress, &position);
        // The sync comes before the check, so an archive that passes is already on the disk when
        // it is placed.
        if (result && !temporary.sync())
            result = writeFailure(plan.path, QStringLiteral("diske yazılamadı."));
        // The hook runs between writing and checking, so a test can alter the temporary and watch
        // checkWritten refuse it.
        if (result && readBackHook())
            readBackHook()(temporary.path());
        if (result)
            result = checkWritten(temporary.path(), plan, written);
        if (!result)
            break;
    }
    if (result) {
        // rename() replaces an old archive of the same name whole and at once; the archives
        // are on the disk already (synced above), so a crash leaves the old or the new one.
        for (int i = 0; i < archives.size() && result; ++i) {
            if (!temporaries[size_t(i)]->placeAt(archives[i].path))
                result = writeFailure(archives[i].path, QStringLiteral("dosya yerine konamadı."));
            else
                syncFolder(QFileInfo(archives[i].path).absolutePath());
        }
    }
    // Destroys the temporaries: unplaced ones are unlinked and all locks are released before
    // progress finishes.
    temporaries.clear();
    if (progress)
        progress->finish(result ? QStringLiteral("Yedekleme tamamlandı.") : QString());
    return result;
}

QString archiveStamp(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    const QString comment = zip.getComment();
    zip.close();
    // A comment of prefix + " X " gives "X"; a comment without the prefix, or an unopenable file,
    // gives an empty string.
    return comment.startsWith(kStampPrefix) ? comment.mid(kStampPrefix.size()).trimmed()
                                            : QString();
}

void setArchiveReadBackHook(std::function<void(const QString &temporary)> hook)
{
    readBackHook() = std::move(hook);
}

Result verifyArchive(const QString &path, const QByteArray &password, QStringList *names)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return damaged(path);
    const char *pw = password.isEmpty() ? nullptr : password.constData();
    QStringList found;
    bool ok = true;
    // The walk stops at the first entry that fails to read. The names are handed out only when
    // every entry passed.
    for (bool more = zip.goToFirstFile(); more && ok; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            ok = false;
            break;
        }
        ok = readCurrentEntry(zip, info, pw, {});
        found.append(info.name);
    }
    // An archive without entries ends the walk with END_OF_LIST on the first step.
    ok = ok && (zip.getZipError() == UNZ_OK || zip.getZipError() == UNZ_END_OF_LIST_OF_FILE);
    zip.close();
    if (!ok)
        return damaged(path);
    if (names)
        *names = found;
    return Result::success();
}

Result extractArchive(const QString &path, const QByteArray &password, const QString &folder,
                      const std::function<bool(const QString &baseName)> &acceptName,
                      QStringList *extracted)
{
    QStringList written;
    // fail removes every file this call created, including a half-written one, because a name is
    // recorded right after its file opens.
    const auto fail = [&](const Result &r) {
        for (const QString &name : written)
            QFile::remove(folder + QLatin1Char('/') + name);
        return r;
    };
    const auto unexpected = [&](const QString &entry) {
        return fail(Result::failure(
            QStringLiteral("\"%1\" bir yedek dosyası değil: beklenmeyen \"%2\" kaydı var.")
                .arg(shown(path), entry)));
    };

    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return damaged(path);
    const char *pw = password.isEmpty() ? nullptr : password.constData();
    QSet<QString> seen;
    bool ok = true;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            ok = false;
            break;
        }
        const QString base = entryBaseName(info.name);
        // Refuses an empty base name, a name starting with a dot, one the caller does not accept,
        // and a repeat that differs only in case, such as "a/S1.mdb" followed by "b/s1.MDB".
        if (base.isEmpty() || base.startsWith(QLatin1Char('.')) || !acceptName(base) ||
            seen.contains(base.toLower())) {
            zip.close();
            return unexpected(info.name);
        }
        seen.insert(base.toLower());

        const QString target = folder + QLatin1Char('/') + base;
        QFile out(target);
        // Truncate overwrites any file of that name already in folder.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip.close();
            return fail(Result::failure(
                QStringLiteral("\"%1\" yazılamadı.").arg(QDir::toNativeSeparators(target))));
        }
        written.append(base);
        bool writtenOk = true;
        const bool intact = readCurrentEntry(zip, info, pw, [&](const char *data, qint64 size) {
            writtenOk = writtenOk && out.write(data, size) == size;
        });
        // flush is called first, so the file is flushed even when a write already failed.
        writtenOk = out.flush() && writtenOk;
        out.close();
        if (!writtenOk) {
            zip.close();
            return fail(Result::failure(
                QStringLiteral("\"%1\" yazılamadı.").arg(QDir::toNativeSeparators(target))));
        }
        // A damaged entry or a wrong password ends the walk; fail then removes everything written,
        // this file included.
        if (!intact) {
            ok = false;
            break;
        }
    }
    // An archive without entries ends the walk with END_OF_LIST on the first step.
    ok = ok && (zip.getZipError() == UNZ_OK || zip.getZipError() == UNZ_END_OF_LIST_OF_FILE);
    zip.close();
    if (!ok)
        return fail(damaged(path));
    // An archive with no entries wrote nothing, so there is nothing to remove.
    if (written.isEmpty())
        return Result::failure(
            QStringLiteral("\"%1\" yedek dosyasında hiç kayıt yok.").arg(shown(path)));
    if (extracted)
        *extracted = written;
    return Result::success();
}

} // namespace dalvira
