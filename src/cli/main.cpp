// dalvira-cli: the program's work without its screens, for scheduled jobs and scripts.
//   dalvira-cli [--folder KLASÖR] [--site KOD] KOMUT [SEÇENEKLER]
// Exit code 0 only when the command did its work; messages in Turkish on stderr.

#include "CliCommand.h"
#include "storage/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

using namespace dalvira;
using namespace dalvira::cli;

namespace {

// The offscreen platform asks for the runtime folder, which scheduled jobs do not have; Qt then
// uses a folder of its own, and its warning would only clutter the job's messages.
QtMessageHandler qtMessages = nullptr;

void filterQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (qtMessages)
        qtMessages(type, context, text);
}

void printUsage()
{
    err() << "Kullanım: dalvira-cli [--folder KLASÖR] [--site KOD] KOMUT [SEÇENEKLER]\n"
          << "  --folder KLASÖR  program klasörü (AnaData ve Data klasörlerini tutan)\n"
          << "  --site KOD       komutun çalışacağı site (komut adından önce)\n"
          << "Komutlar:\n";
    for (const Command &command : commands())
        err() << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
              << '\n';
    err().flush();
}

// --folder names an existing program folder; a command that starts new folders also takes an
// empty or missing one. Anything else is someone else's folder, which is never written into.
Result useProgramFolder(const QString &folder, bool mayBeNew)
{
    const FolderContents contents = programFolderContents(folder);
    const bool isNew = contents == FolderContents::Missing || contents == FolderContents::Empty;
    if (contents != FolderContents::ProgramFolder && !(mayBeNew && isNew)) {
        QString message = notAProgramFolderMessage(folder);
        if (mayBeNew)
            message += QStringLiteral(" Yeni bir program klasörü ancak boş ya da henüz olmayan "
                                      "bir klasörde kurulur.");
        return Result::failure(message);
    }
    setProgramFolder(QFileInfo(folder).absoluteFilePath());
    return Result::success();
}

// What a command wrote on stdout must have arrived: a full disk or /dev/full fails the run,
// with a message, instead of ending it with success.
int finish(int exitCode)
{
    const Result written = finishStandardOutput();
    if (!written && exitCode == kExitOk) {
        printMessage(written.message());
        return kExitFailed;
    }
    return exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    // Reports are painted into PDF files, which needs the fonts of a GUI application; the
    // command line never shows a window, so it needs no display (scheduled jobs have none).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(filterQtMessages);
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    // --folder may stand anywhere on the line.
    QString folder;
    const qsizetype at = args.indexOf(QStringLiteral("--folder"));
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            printMessage(QStringLiteral("--folder seçeneğinin değeri eksik."));
            return kExitUsage;
        }
        if (args[at + 1].isEmpty()) {
            printMessage(emptyValueMessage(QStringLiteral("--folder")));
            return kExitUsage;
        }
        folder = args[at + 1];
        args.remove(at, 2);
    }

    // --site before the command names the site the command works on. It is handed to the
    // command as its own --site option, so "--site S1 backup" and "backup --site S1" agree.
    QString site;
    bool hasSite = false;
    if (!args.isEmpty() && args.first() == QLatin1String("--site")) {
        if (args.size() < 2 || args[1].startsWith(QLatin1String("--"))) {
            printMessage(QStringLiteral("--site seçeneğinin değeri eksik."));
            return kExitUsage;
        }
        if (args[1].isEmpty()) {
            printMessage(emptyValueMessage(QStringLiteral("--site")));
            return kExitUsage;
        }
        site = args[1];
        hasSite = true;
        args.remove(0, 2);
    }

    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        printUsage();
        return args.isEmpty() ? kExitUsage : kExitOk;
    }
    for (const Command &command : commands()) {
        if (command.name != args.first())
            continue;
        QStringList commandArgs = args.mid(1);
        if (hasSite) {
            if (commandArgs.contains(QLatin1String("--site"))) {
                printMessage(QStringLiteral("--site iki kez verildi: komut adından önce bir kez "
                                            "verin."));
                return kExitUsage;
            }
            commandArgs << QStringLiteral("--site") << site;
        }
        if (!folder.isEmpty()) {
            if (Result r = useProgramFolder(folder, command.startsNewFolder); !r) {
                printMessage(r.message());
                return kExitFailed;
            }
        }
        return finish(command.run(commandArgs));
    }
    printMessage(QStringLiteral("Bilinmeyen komut: %1").arg(args.first()));
    printUsage();
    return kExitUsage;
}
