/*
 * Runs a desktop hand-off tool and classifies how it went. open and run go to an installed test
 * runner when one is set; otherwise runProcess starts the tool and waits up to the start wait. It
 * then turns the exit status and the last line of standard error into an Outcome with a reason.
 * The two message builders turn a failed HandOff into "\n\r"-separated text that ends with the
 * file's place.
 */
#include "common/FileOpener.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace dalvira {

namespace {

// Function-local statics hold the runner and the wait shared by every call; the wait is 3000 ms
// until setStartWait changes it.
FileOpener::Runner &installedRunner()
{
    static FileOpener::Runner runner;
    return runner;
}

int &startWait()
{
    static int milliseconds = 3000;
    return milliseconds;
}

// xdg-open's exit status when it has no method for the file or a tool is missing.
constexpr int kNoMethodExit = 3;

// Gives the last line with visible text, trimmed: for "bad file\n  \n" the blank-only line is
// skipped and "bad file" returned; empty output gives an empty string.
QString lastLine(const QByteArray &output)
{
    const QStringList lines =
        QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->trimmed().isEmpty())
            return it->trimmed();
    }
    return {};
}

QString place(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString fileLine(const QString &path)
{
    return QStringLiteral("Dosya: ") + place(path);
}

} // namespace

FileOpener::HandOff FileOpener::open(const QString &path)
{
    return run(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
}

FileOpener::HandOff FileOpener::run(const QString &program, const QStringList &arguments)
{
    // An empty std::function tests false, so after setRunner with an empty runner every hand-off
    // runs as a real process again.
    if (const Runner &runner = installedRunner())
        return runner(program, arguments);
    return runProcess(program, arguments);
}

void FileOpener::setRunner(Runner runner)
{
    installedRunner() = std::move(runner);
}

void FileOpener::setStartWait(int milliseconds)
{
    startWait() = milliseconds;
}

FileOpener::HandOff FileOpener::runProcess(const QString &program, const QStringList &arguments)
{
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return {Outcome::ToolMissing, QStringLiteral("%1 bulunamadı.").arg(program)};
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(executable, arguments);
    if (!process->waitForStarted()) {
        const QString reason = process->errorString();
        delete process;
        return {Outcome::Failed, reason};
    }
    // The wait is short; the screens are repainted meanwhile but take no input.
    QElapsedTimer clock;
    clock.start();
    // Polls in 50 ms steps, handling only non-input events between polls, until the tool ends or
    // the start wait has passed.
    while (process->state() != QProcess::NotRunning && clock.elapsed() < startWait()) {
        if (!process->waitForFinished(50))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The process is on the heap so it can outlive this call and delete itself when it finishes.
    if (process->state() != QProcess::NotRunning) {
        // The program it started is in use: the process is left to end on its own.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {};
    }
    const QString reason = lastLine(process->readAllStandardError());
    const bool crashed = process->exitStatus() != QProcess::NormalExit;
    const int code = process->exitCode();
    delete process;
    if (!crashed && code == 0)
        return {};
    QString shown = reason;
    if (shown.isEmpty())
        shown = crashed ? QStringLiteral("%1 beklenmedik şekilde sonlandı.").arg(program)
                        : QStringLiteral("%1 çıkış kodu %2 ile sonlandı.").arg(program).arg(code);
    // Exit code 3 without a crash is NoHandler, any other failure is Failed; e.g. code 1 with
    // empty standard error gives Failed with the exit-code text naming the program.
    return {!crashed && code == kNoMethodExit ? Outcome::NoHandler : Outcome::Failed, shown};
}

QString spreadsheetOpenFailure(const FileOpener::HandOff &handOff, const QString &path,
                               bool ownMissingProgramMessage)
{
    QString message;
    // Only with ownMissingProgramMessage and ToolMissing or NoHandler is the screen's own text
    // used; otherwise the tool's reason fills the %s placeholder.
    if (ownMissingProgramMessage && handOff.noProgram()) {
        message = QStringLiteral("Excel dökümü alabilmek için Excel Programı kurulu olmalıdır!");
    } else {
        message = QStringLiteral("Excel açılamadı. Sistem Mesajı: %s");
        message.replace(QLatin1String("%s"), handOff.reason);
    }
    return message + QStringLiteral("\n\r") + fileLine(path);
}

QString fileOpenFailure(const FileOpener::HandOff &handOff, const QString &path)
{
    QString message = QStringLiteral("Dosya açılamadı: %s");
    message.replace(QLatin1String("%s"), place(path));
    // The reason line is added only when the tool gave one; %s holds the file's absolute path with
    // native separators.
    if (!handOff.reason.isEmpty())
        message += QStringLiteral("\n\r") + handOff.reason;
    return message;
}

} // namespace dalvira
