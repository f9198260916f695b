#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace dalvira {

// Hands a file (or a prepared mail) to the desktop and tells whether that worked.
// QDesktopServices::openUrl reports success as soon as xdg-open has started, also when no
// program takes the file; here xdg-open / xdg-email run as a process whose exit status is
// read. On a plain desktop xdg-open runs the program in the foreground, so an opener still
// running after a short wait has found its program: that counts as success.
class FileOpener
{
public:
    enum class Outcome {
        Opened,
        ToolMissing, // no xdg-open / xdg-email on the machine
        NoHandler,   // the tool knows no program for the file
        Failed       // the tool or the program it started failed
    };
    struct HandOff
    {
        Outcome outcome = Outcome::Opened;
        QString reason; // the system's message (the tool's last line of errors), when it failed
        bool ok() const { return outcome == Outcome::Opened; }
        // No program for the file at all, as opposed to one that failed.
        bool noProgram() const
        {
            return outcome == Outcome::ToolMissing || outcome == Outcome::NoHandler;
        }
    };
    // Runs program with arguments and reports how the hand-off went.
    using Runner = std::function<HandOff(const QString &program, const QStringList &arguments)>;

    // xdg-open with the file.
    static HandOff open(const QString &path);
    // Another hand-off tool (xdg-email with its arguments).
    static HandOff run(const QString &program, const QStringList &arguments);

    // The seam of tests: every hand-off goes to runner; an empty one restores the processes.
    static void setRunner(Runner runner);
    // How long an opener may still be running before it counts as having found its program.
    static void setStartWait(int milliseconds);

    // The process runner itself.
    static HandOff runProcess(const QString &program, const QStringList &arguments);
};

// The messages of a failed hand-off, each with where the file is, as "\n\r"-separated lines.
// A spreadsheet export: "Excel açılamadı. Sistem Mesajı: %s"; on the screens that have their
// own message for a missing spreadsheet program, that message when no program takes the file.
QString spreadsheetOpenFailure(const FileOpener::HandOff &handOff, const QString &path,
                               bool ownMissingProgramMessage);
// A document or a mail attachment: "Dosya açılamadı: %s" with the file's place.
QString fileOpenFailure(const FileOpener::HandOff &handOff, const QString &path);

} // namespace dalvira
