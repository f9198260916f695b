/*
 * Keeps the process-wide program folder and lays out a user's program folder from an installed
 * one. GetPathPath fills a mutex-guarded string on first use with defaultProgramFolder's choice,
 * unless setProgramFolder stored one first; exportFolder builds on it. layOutProgramFolder makes
 * AnaData, Data and Yedek and copies the template's missing files. programFolderContents sorts a
 * path by whether AnaData/Genel.mdb is there.
 */
#include "storage/ProgramFolder.h"

#include "storage/FileCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace dalvira {

namespace {

// Guards programFolder for GetPathPath and setProgramFolder, which may run on different threads.
QMutex folderMutex;
QString programFolder; // empty until first asked or set

// Every stored folder ends in '/' so callers append names directly, as exportFolder appends
// "Raporlar/".
QString withTrailingSlash(const QString &folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Files of an installed folder that are not part of a user's program folder.
bool isLayoutFile(const QString &relative, const QFileInfo &info)
{
    if (info.isExecutable())
        return false;
    if (relative.startsWith(QLatin1String("Data/")) || relative.startsWith(QLatin1String("Yedek/")))
        return false; // site data and backups belong to whoever made them
    const QString name = info.fileName();
    return !name.endsWith(QLatin1String("-journal")) && !name.endsWith(QLatin1String(".part")) &&
           !name.startsWith(QLatin1Char('.'));
}

} // namespace

QString defaultProgramFolder()
{
    // applicationDirPath needs an application object; without one only the standard data location
    // is tried.
    if (QCoreApplication::instance()) {
        const QString exeFolder = QCoreApplication::applicationDirPath();
        const QFileInfo folder(exeFolder);
        // The executable's own folder is the program folder only when it holds AnaData and can be
        // written to.
        if (QFileInfo(exeFolder + QStringLiteral("/AnaData")).isDir() && folder.isWritable())
            return withTrailingSlash(exeFolder);
    }
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With no writable data location the result is ~/.local/share/Dalvira/.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return withTrailingSlash(base + QStringLiteral("/Dalvira"));
}

QString GetPathPath()
{
    QMutexLocker lock(&folderMutex);
    // The default is fixed by the first call; setProgramFolder with an empty folder clears it so
    // the next call works it out again.
    if (programFolder.isEmpty())
        programFolder = defaultProgramFolder();
    return programFolder;
}

void setProgramFolder(const QString &folder)
{
    QMutexLocker lock(&folderMutex);
    programFolder = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

Result layOutProgramFolder(const QString &target, const QString &templateFolder)
{
    const QDir source(templateFolder);
    if (!source.exists(QStringLiteral("AnaData")))
        return Result::failure(QStringLiteral("Program dosyalarının kaynağı bulunamadı: \"%1\"")
                                   .arg(QDir::toNativeSeparators(templateFolder)));
    const QDir targetDir(target);
    for (const QString &folder :
         {QStringLiteral("AnaData"), QStringLiteral("Data"), QStringLiteral("Yedek")}) {
        if (!targetDir.mkpath(folder))
            return Result::failure(QStringLiteral("\"%1\" klasörü oluşturulamadı!")
                                       .arg(QDir::toNativeSeparators(targetDir.filePath(folder))));
    }
    // Hidden lets files inside hidden subfolders through; isLayoutFile still drops file names that
    // start with '.'.
    QDirIterator it(source.path(), QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (!isLayoutFile(relative, it.fileInfo()))
            continue;
        // Existing files are kept as they are; the first failed copy stops the layout, leaving the
        // folders and files made so far.
        if (Result r = copyFileIfMissing(file, targetDir.filePath(relative)); !r)
            return r;
    }
    return Result::success();
}

Result prepareProgramFolder(const QString &folder, const QString &installedFolder)
{
    if (QFileInfo(folder).absoluteFilePath() == QFileInfo(installedFolder).absoluteFilePath())
        return Result::success();
    return layOutProgramFolder(folder, installedFolder);
}

FolderContents programFolderContents(const QString &folder)
{
    const QFileInfo info(folder);
    // A link whose target is gone is still there: it falls through to Other, not Missing.
    if (!info.exists() && !info.isSymLink())
        return FolderContents::Missing;
    if (!info.isDir())
        return FolderContents::Other;
    if (QFileInfo(QDir(folder).filePath(QStringLiteral("AnaData/Genel.mdb"))).isFile())
        return FolderContents::ProgramFolder;
    const QDir dir(folder);
    // Hidden and System entries count, so a folder holding only a dotfile is Other, not Empty.
    return dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
               ? FolderContents::Empty
               : FolderContents::Other;
}

QString notAProgramFolderMessage(const QString &folder)
{
    return QStringLiteral("\"%1\" bir program klasörü değil: AnaData/Genel.mdb bulunamadı.")
        .arg(QDir::toNativeSeparators(folder));
}

QString exportFolder()
{
    return GetPathPath() + QStringLiteral("Raporlar/");
}

} // namespace dalvira
