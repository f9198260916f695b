#include "storage/OutputFile.h"

#include "storage/StorageErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dalvira {

namespace {

std::atomic<OutputFile::Fault> g_fault = OutputFile::Fault::None;

QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

bool isRegular(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

OutputFile::OutputFile(QString path) : m_path(std::move(path)) {}

OutputFile::~OutputFile()
{
    if (!m_committed)
        discardTemporary();
}

void OutputFile::setFault(Fault fault)
{
    g_fault = fault;
}

QString OutputFile::failureMessage(int error) const
{
    if (m_path == QLatin1String(kStandardOutput))
        return QStringLiteral("Standart çıktıya yazılamadı: %1").arg(systemErrorText(error));
    return QStringLiteral("\"%1\" dosyası yazılamadı: %2")
        .arg(QDir::toNativeSeparators(m_path), systemErrorText(error));
}

Result OutputFile::fail(int error)
{
    m_failedWith = error;
    discardTemporary();
    if (isOpen())
        QIODevice::close();
    return Result::failure(failureMessage(error));
}

void OutputFile::discardTemporary()
{
    if (m_ownsFd && m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_ownsFd = false;
    if (!m_temporaryPath.isEmpty())
        ::unlink(nativeName(m_temporaryPath).constData());
    m_temporaryPath.clear();
}

Result OutputFile::start()
{
    if (m_path.isEmpty())
        return Result::failure(QStringLiteral("Dosya adı boş: yazılacak dosyanın adını verin."));
    m_writeError = 0;
    m_committed = false;
    if (m_path == QLatin1String(kStandardOutput)) {
        m_fd = STDOUT_FILENO;
        m_ownsFd = false;
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return Result::success();
    }

    const QByteArray name = nativeName(m_path);
    struct stat st;
    // A new document gets the permissions any new file of the user gets (mkostemp makes it
    // private); a replaced one keeps its own, and its owner where the system allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    bool replacing = false;
    QString target = QFileInfo(m_path).absoluteFilePath();
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            // A device, a FIFO or a terminal takes the bytes as they come; replacing it by a
            // regular file would break it for every other program.
            const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return fail(errno);
            m_fd = fd;
            m_ownsFd = true;
            QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            return Result::success();
        }
        // Through a link, the file it points at is replaced and the link kept.
        target = QFileInfo(m_path).canonicalFilePath();
        mode = st.st_mode & 07777;
        replacing = true;
    }

    const QFileInfo targetInfo(target);
    QByteArray pattern = nativeName(targetInfo.absolutePath() + QStringLiteral("/.") +
                                    targetInfo.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    m_fd = fd;
    m_ownsFd = true;
    m_temporaryPath = QFile::decodeName(pattern);
    m_target = target;
    if (replacing) {
        // Root keeps the owner of the file it replaces; others cannot give a file away, and
        // the failure leaves the copy theirs.
        [[maybe_unused]] const int owned = ::fchown(fd, st.st_uid, st.st_gid);
    }
    ::fchmod(fd, mode);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return Result::success();
}

QString OutputFile::writingPath() const
{
    return m_temporaryPath.isEmpty() ? m_path : m_temporaryPath;
}

qint64 OutputFile::readData(char *, qint64)
{
    return -1;
}

qint64 OutputFile::writeData(const char *data, qint64 size)
{
    if (m_writeError != 0)
        return -1;
    if (g_fault == Fault::Write)
        m_writeError = ENOSPC;
    qint64 done = 0;
    while (m_writeError == 0 && done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            m_writeError = errno;
        else
            done += n;
    }
    if (m_writeError != 0) {
        setErrorString(systemErrorText(m_writeError));
        return -1;
    }
    return done;
}

Result OutputFile::writeStatus() const
{
    return m_writeError == 0 ? Result::success() : Result::failure(failureMessage(m_writeError));
}

Result OutputFile::commit()
{
    if (m_fd < 0)
        return Result::failure(failureMessage(EBADF));
    // Writers that open the file by name (libxlsxwriter) meet the forced full disk here.
    if (g_fault == Fault::Write)
        m_writeError = ENOSPC;
    if (m_writeError != 0)
        return fail(m_writeError);
    // A regular file (also standard output sent to one) is synced, so that a disk that fills
    // or fails shows now, not after the name points at a file that never reached the disk.
    if (isRegular(m_fd)) {
        if (g_fault == Fault::Sync)
            return fail(ENOSPC);
        if (::fsync(m_fd) != 0)
            return fail(errno);
    }
    if (m_ownsFd) {
        const int fd = m_fd;
        m_fd = -1;
        m_ownsFd = false;
        if (::close(fd) != 0 && errno != EINTR)
            return fail(errno);
    }
    if (!m_temporaryPath.isEmpty()) {
        if (g_fault == Fault::Rename)
            return fail(EIO);
        if (::rename(nativeName(m_temporaryPath).constData(), nativeName(m_target).constData()) !=
            0)
            return fail(errno);
        m_temporaryPath.clear();
        // The new name itself reaches the disk with its folder.
        const int folder = ::open(nativeName(QFileInfo(m_target).absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    m_committed = true;
    QIODevice::close();
    return Result::success();
}

} // namespace dalvira
