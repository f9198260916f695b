/*
 * Hands a written export file to the desktop to open, and builds unique timestamped paths for new
 * exports in a folder. When the file is missing, the message is built here. When the desktop
 * cannot open it, `spreadsheetOpenFailure` builds the message from the hand-off result.
 */
#include "ExportOpener.h"

#include "common/FileOpener.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace dalvira {

Result openExport(const QString &path, bool ownMissingProgramMessage)
{
    const QFileInfo file(path);
    // A missing file fails before any hand-off. The "%s" in the fixed message is replaced with the
    // not-found sentence and the file's absolute, native-separator path.
    if (!file.isFile()) {
        QString message = QStringLiteral("Excel açılamadı. Sistem Mesajı: %s");
        return Result::failure(message.replace(
            QLatin1String("%s"), QStringLiteral("\"%1\" dosyası bulunamadı.")
                                     .arg(QDir::toNativeSeparators(file.absoluteFilePath()))));
    }
    const FileOpener::HandOff handOff = FileOpener::open(file.absoluteFilePath());
    if (handOff.ok())
        return Result::success();
    return Result::failure(spreadsheetOpenFailure(handOff, path, ownMissingProgramMessage));
}

QString newExportPath(const QString &folder, const QString &stem)
{
    // Any missing folders are created first. The name is stem + "-yyyyMMdd-HHmmss-zzz" + ".xlsx",
    // taken from the local clock to the millisecond.
    QDir().mkpath(folder);
    return QDir(folder).filePath(
        stem + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss-zzz")) +
        QStringLiteral(".xlsx"));
}

} // namespace dalvira
