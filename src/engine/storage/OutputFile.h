#pragma once

#include "common/Result.h"

#include <QIODevice>
#include <QString>

namespace dalvira {

// A document written for the user under a name the user chose: a report, a printout, an
// export, or the program's standard output.
//
// A regular file, or a name not taken yet, is written into a temporary file beside it that takes
// the name only when it is complete and on disk: a full disk or a failed write leaves an older
// file whole and never a partial one under the name. Anything else found under the name (a
// device such as /dev/null, a FIFO, a terminal) is written straight and never replaced; a
// folder is refused. Every failed write, flush or sync is reported with its reason.
class OutputFile : public QIODevice
{
public:
    explicit OutputFile(QString path);
    // The program's standard output: written straight, checked like a file.
    static constexpr const char *kStandardOutput = "-";
    ~OutputFile() override; // removes the temporary file unless commit() placed it

    const QString &path() const { return m_path; }

    // Opens for writing. Writes through QIODevice::write or, for writers that open a file by
    // name themselves, into writingPath().
    Result start();
    // Where the bytes go until commit(): the temporary file, or the name itself when it is
    // written straight.
    QString writingPath() const;
    // True when the name is written through a temporary file.
    bool replaces() const { return !m_temporaryPath.isEmpty(); }
    // Puts everything on disk and, through a temporary file, the file under its name. Fails
    // with the first write error met since start(), naming the file and the reason.
    Result commit();
    // The first write error met since start(), as commit() would report it; ok while every
    // write went through.
    Result writeStatus() const;

    bool isSequential() const override { return true; }
    // The errno of the failure start() or commit() reported, for callers that word their own
    // message.
    int failedWith() const { return m_failedWith; }

    // "\"rapor.pdf\" dosyası yazılamadı: Diskte yer kalmadı (No space left on device)"
    QString failureMessage(int error) const;

    // Forces a failure of every OutputFile at one step, for tests of the paths a full disk or a
    // failed rename take (tests run as root, so permissions cannot cause them). None restores
    // normal writing.
    enum class Fault { None, Write, Sync, Rename };
    static void setFault(Fault fault);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    Result fail(int error);
    void discardTemporary();

    QString m_path;
    QString m_target; // the regular file the temporary file replaces
    QString m_temporaryPath;
    int m_fd = -1;
    bool m_ownsFd = false;
    int m_writeError = 0; // errno of the first failed write
    int m_failedWith = 0;
    bool m_committed = false;
};

} // namespace dalvira
