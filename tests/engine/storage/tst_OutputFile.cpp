// Documents written for the user: a full disk or a failed rename, forced through the seam,
// never leaves a partial file under the name nor spoils an older one, and a name that is not a
// regular file is written straight, never replaced.
#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "spreadsheet/SheetWriter.h"
#include "storage/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>

using namespace dalvira;

// Declaring Fault as a metatype lets it serve as a QTest data column in
// failureKeepsOlderFile_data.
Q_DECLARE_METATYPE(dalvira::OutputFile::Fault)

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here only returns from this helper; the calling test is still marked as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Uses stat, which follows links. It is false when stat fails or the node is not a character
// device.
bool isCharacterDevice(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

Report smallReport()
{
    Report report;
    report.addTitleText(QStringLiteral("site"), QStringLiteral("Menekşe Sitesi"), 12, true);
    report.addColumn(QStringLiteral("AÇIKLAMA"), 1);
    report.addColumn(QStringLiteral("BORCU"), 28, ColumnKind::Amount, true).widthInMm = true;
    // 12345 kuruş is 123,45, the same amount the csv line carries.
    report.addRow({QStringLiteral("Aidat"), Money::fromKurus(12345)});
    return report;
}

// Each kind of document the program writes, into path.
Result writeDocument(const QString &kind, const QString &path)
{
    // pdf goes through renderToPdf, and xlsx through SheetWriter, whose close gives the result.
    // Every other kind is written with OutputFile directly: start, write, then commit. Setting the
    // OutputFile fault makes all three fail in failureKeepsOlderFile.
    if (kind == QLatin1String("pdf"))
        return renderToPdf(smallReport(), path);
    if (kind == QLatin1String("xlsx")) {
        SheetWriter sheet(path);
        sheet.writeText(1, 1, QStringLiteral("Aidat"));
        sheet.writeNumber(1, 2, 123.45);
        return sheet.close();
    }
    OutputFile file(path);
    // start can already fail, for example on a folder (see folderRefused). Nothing is written
    // then.
    if (Result r = file.start(); !r)
        return r;
    file.write(QByteArrayLiteral("Aidat;123,45\n"));
    return file.commit();
}

} // namespace

class OutputFileTest : public QObject
{
    Q_OBJECT

private slots:
    // The fault is static, so it is reset after every test function, including failed ones.
    void cleanup() { OutputFile::setFault(OutputFile::Fault::None); }
    void failureKeepsOlderFile_data();
    void failureKeepsOlderFile();
    void specialFilesWrittenStraight();
    void fifoWrittenStraight();
    void linkKeptAndModeKept();
    void folderRefused();
};

void OutputFileTest::failureKeepsOlderFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<OutputFile::Fault>("fault");
    QTest::addColumn<bool>("older");
    QTest::addColumn<QString>("reason");
    const QString full = QStringLiteral("Diskte yer kalmadı");
    // Three kinds times four cases gives 12 rows.
    for (const char *kind : {"pdf", "xlsx", "csv"}) {
        QTest::addRow("%s, disk full while writing, older file", kind)
            << kind << OutputFile::Fault::Write << true << full;
        QTest::addRow("%s, disk full at the sync, older file", kind)
            << kind << OutputFile::Fault::Sync << true << full;
        QTest::addRow("%s, rename fails, older file", kind)
            << kind << OutputFile::Fault::Rename << true << "Disk okuma/yazma hatası";
        // This is the only row with no older file. It checks that a failed first write leaves
        // nothing under the name.
        QTest::addRow("%s, disk full at the sync, new name", kind)
            << kind << OutputFile::Fault::Sync << false << full;
    }
}

void OutputFileTest::failureKeepsOlderFile()
{
    QFETCH(QString, kind);
    QFETCH(OutputFile::Fault, fault);
    QFETCH(bool, older);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapor.") + kind);
    const QByteArray olderBytes = QByteArrayLiteral("geçen ayın raporu");
    if (older)
        writeFile(path, olderBytes);

    OutputFile::setFault(fault);
    const Result failed = writeDocument(kind, path);
    QVERIFY(!failed.ok());
    QVERIFY2(failed.message().contains(QStringLiteral("rapor.") + kind),
             qPrintable(failed.message()));
    QVERIFY2(failed.message().contains(reason), qPrintable(failed.message()));
    // The older file whole, or no file at all; no temporary file left beside it.
    if (older)
        QCOMPARE(readAll(path), olderBytes);
    else
        QVERIFY(!QFileInfo::exists(path));
    // Hidden is included so that a dot-named temporary file left behind would show up in the list.
    const QStringList left =
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, older ? QStringList{QStringLiteral("rapor.") + kind} : QStringList{});

    // A clean write afterwards shows the name is still usable. The magic prefixes confirm real
    // output: "%PDF" for pdf, and the zip signature "PK" for xlsx.
    OutputFile::setFault(OutputFile::Fault::None);
    const Result written = writeDocument(kind, path);
    QVERIFY2(written.ok(), qPrintable(written.message()));
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes != olderBytes);
    if (kind == QLatin1String("pdf"))
        QVERIFY(bytes.startsWith("%PDF"));
    else if (kind == QLatin1String("xlsx"))
        QVERIFY(bytes.startsWith("PK"));
}

void OutputFileTest::specialFilesWrittenStraight()
{
    // As root a rename over /dev/full would replace the device node for every program.
    QVERIFY(isCharacterDevice(QStringLiteral("/dev/full")));
    for (const QString &kind :
         {QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("csv")}) {
        // /dev/full rejects every write with "no space", so each kind must fail. The node must
        // still be a character device afterwards, which shows it was written in place and not
        // renamed over.
        const Result full = writeDocument(kind, QStringLiteral("/dev/full"));
        QVERIFY2(!full.ok(), qPrintable(kind));
        QVERIFY(isCharacterDevice(QStringLiteral("/dev/full")));
        // /dev/null takes every write, so each kind succeeds there.
        const Result null = writeDocument(kind, QStringLiteral("/dev/null"));
        QVERIFY2(null.ok(), qPrintable(kind + QLatin1Char(' ') + null.message()));
        QVERIFY(isCharacterDevice(QStringLiteral("/dev/null")));
    }
    // The exact csv message has the quoted path, the program's own reason and the system's error
    // text.
    const Result csv = writeDocument(QStringLiteral("csv"), QStringLiteral("/dev/full"));
    QCOMPARE(csv.message(), QStringLiteral("\"/dev/full\" dosyası yazılamadı: Diskte yer kalmadı "
                                           "(No space left on device)"));
}

void OutputFileTest::fifoWrittenStraight()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("boru"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QByteArray received;
    // Opening a FIFO blocks until both a reader and a writer have it open. The reader therefore
    // runs on its own thread, and its readAll ends when the writer closes.
    std::thread reader([&] {
        QFile fifo(path);
        if (fifo.open(QIODevice::ReadOnly))
            received = fifo.readAll();
    });
    const Result written = writeDocument(QStringLiteral("csv"), path);
    // The thread is joined before the checks, so received is complete and the thread has ended.
    reader.join();
    QVERIFY2(written.ok(), qPrintable(written.message()));
    QCOMPARE(received, QByteArrayLiteral("Aidat;123,45\n"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The name is still a FIFO, so it was not replaced by a renamed regular file.
    QVERIFY(S_ISFIFO(st.st_mode));
}

void OutputFileTest::linkKeptAndModeKept()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("gercek.csv"));
    const QString link = dir.filePath(QStringLiteral("bag.csv"));
    writeFile(target, "eski");
    // The target is owner read and write only.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(target, link));
    // Writing through the link must leave the link in place, put the content into the target, and
    // keep the target's owner-only mode.
    QVERIFY(writeDocument(QStringLiteral("csv"), link));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(target), QByteArrayLiteral("Aidat;123,45\n"));
    const QFile::Permissions mode = QFile::permissions(target);
    QVERIFY(mode & QFile::WriteOwner);
    QVERIFY(!(mode & (QFile::ReadGroup | QFile::ReadOther)));

    // A new document gets the permissions of any new file (the temporary file's are private).
    const QString fresh = dir.filePath(QStringLiteral("yeni.csv"));
    QVERIFY(writeDocument(QStringLiteral("csv"), fresh));
    const QString plain = dir.filePath(QStringLiteral("duz.csv"));
    writeFile(plain, "x");
    // The comparison is against a plain file that QFile creates, so both get the same default
    // permissions for new files.
    QCOMPARE(QFile::permissions(fresh), QFile::permissions(plain));
}

void OutputFileTest::folderRefused()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("klasor"));
    QVERIFY(QDir().mkpath(folder));
    for (const QString &kind :
         {QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("csv")}) {
        // Every kind refuses a folder with the "Bu ad bir klasörün" message, and the folder stays
        // a folder.
        const Result r = writeDocument(kind, folder);
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains(QStringLiteral("Bu ad bir klasörün")),
                 qPrintable(r.message()));
        QVERIFY(QFileInfo(folder).isDir());
    }
}

QTEST_MAIN(OutputFileTest)
#include "tst_OutputFile.moc"
