// Handing a file to another program: the opener runs as a process whose exit status is read,
// so a machine without a program for the file is told apart from one that opened it.
#include "common/FileOpener.h"
#include "spreadsheet/ExportOpener.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

class FileOpenerTest : public QObject
{
    Q_OBJECT

private slots:
    // Runner and start wait are class-wide settings, so they are reset after every test to keep a
    // substitute runner or the 300 ms wait from reaching the next one.
    void cleanup()
    {
        FileOpener::setRunner({});
        FileOpener::setStartWait(3000);
    }

    // Each row runs the program with "-c" and the script, and pairs the exit status and stderr
    // with an expected outcome and reason.
    void exitStatusTellsTheOutcome_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("reason");
        QTest::newRow("opened") << "sh"
                                << "exit 0" << int(FileOpener::Outcome::Opened) << "";
        // Exit 3 maps to NoHandler; of the two stderr lines the reason is the xdg-open line alone,
        // not the line before it.
        QTest::newRow("no method (xdg-open exit 3)")
            << "sh"
            << "echo 'links: not found' >&2; "
               "echo \"xdg-open: no method available for opening 'a.xlsx'\" >&2; exit 3"
            << int(FileOpener::Outcome::NoHandler)
            << "xdg-open: no method available for opening 'a.xlsx'";
        QTest::newRow("program failed")
            << "sh"
            << "echo 'açılamadı' >&2; exit 4" << int(FileOpener::Outcome::Failed) << "açılamadı";
        // With no stderr output the reason is generated from the program name and the exit code 1.
        QTest::newRow("failed without a word")
            << "sh"
            << "exit 1" << int(FileOpener::Outcome::Failed) << "sh çıkış kodu 1 ile sonlandı.";
        // A killed shell counts as Failed with a crash reason, not an exit code.
        QTest::newRow("crashed") << "sh"
                                 << "kill -9 $$" << int(FileOpener::Outcome::Failed)
                                 << "sh beklenmedik şekilde sonlandı.";
        // An unknown program does not start at all, giving ToolMissing with a reason naming it.
        QTest::newRow("tool missing")
            << "dalvira-olmayan-arac"
            << "" << int(FileOpener::Outcome::ToolMissing) << "dalvira-olmayan-arac bulunamadı.";
    }
    void exitStatusTellsTheOutcome()
    {
        QFETCH(QString, program);
        QFETCH(QString, script);
        QFETCH(int, outcome);
        QFETCH(QString, reason);
        const FileOpener::HandOff handOff =
            FileOpener::run(program, {QStringLiteral("-c"), script});
        QCOMPARE(int(handOff.outcome), outcome);
        // ok() must be true for Opened and false for every other outcome.
        QCOMPARE(handOff.ok(), outcome == int(FileOpener::Outcome::Opened));
        QCOMPARE(handOff.reason, reason);
    }

    // On a plain desktop xdg-open stays until the program it started ends: still running after
    // the wait, the hand-off has worked and the screen goes on.
    void openerStillRunningHasWorked()
    {
        // With a 300 ms start wait, sleep 5 is still running when the wait ends; the hand-off is
        // ok and elapsed under 3000 ms shows run neither waited for the process nor used the 3000
        // ms wait.
        FileOpener::setStartWait(300);
        QElapsedTimer clock;
        clock.start();
        const FileOpener::HandOff handOff = FileOpener::run(
            QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 5")});
        QVERIFY(handOff.ok());
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    // The own message replaces the general text only for NoHandler and ToolMissing; Failed keeps
    // the general text even when ownMessage is true. The general text ends in "neden", the reason
    // the fake runner returns.
    void exportMessagesNameTheFile_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("ownMessage");
        QTest::addColumn<QString>("first");
        const QString general = QStringLiteral("Excel açılamadı. Sistem Mesajı: neden");
        const QString own =
            QStringLiteral("Excel dökümü alabilmek için Excel Programı kurulu olmalıdır!");
        QTest::newRow("no program") << int(FileOpener::Outcome::NoHandler) << false << general;
        QTest::newRow("no program, own message")
            << int(FileOpener::Outcome::NoHandler) << true << own;
        QTest::newRow("no xdg-open, own message")
            << int(FileOpener::Outcome::ToolMissing) << true << own;
        QTest::newRow("program failed, own message")
            << int(FileOpener::Outcome::Failed) << true << general;
    }
    void exportMessagesNameTheFile()
    {
        QFETCH(int, outcome);
        QFETCH(bool, ownMessage);
        QFETCH(QString, first);
        QTemporaryDir dir;
        // The file name has a space in it, and the check below expects the path to reach xdg-open
        // as one argument, unchanged.
        const QString path = dir.filePath(QStringLiteral("Rapor 1.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QStringList opened;
        // The substitute runner records the call and returns the row's outcome with reason "neden"
        // instead of starting a process.
        FileOpener::setRunner([&](const QString &program, const QStringList &arguments) {
            opened << program << arguments;
            return FileOpener::HandOff{FileOpener::Outcome(outcome), QStringLiteral("neden")};
        });
        const Result r = openExport(path, ownMessage);
        QVERIFY(!r.ok());
        QCOMPARE(opened, (QStringList{QStringLiteral("xdg-open"), path}));
        // The message is the row's first line, then "\n\rDosya: " and the full path.
        QCOMPARE(r.message(), first + QStringLiteral("\n\rDosya: ") + path);

        // With a default-constructed HandOff from the runner, openExport is expected to succeed.
        FileOpener::setRunner(
            [](const QString &, const QStringList &) { return FileOpener::HandOff{}; });
        QVERIFY(openExport(path, ownMessage).ok());
    }

    void documentMessageNamesThePlace()
    {
        const FileOpener::HandOff failed{FileOpener::Outcome::NoHandler,
                                         QStringLiteral("xdg-open: no method available")};
        // The text is "Dosya açılamadı: " with the path, a "\n\r" break, then the hand-off's
        // reason.
        QCOMPARE(fileOpenFailure(failed, QStringLiteral("/p/Dalvira_Kullanim.pdf")),
                 QStringLiteral("Dosya açılamadı: /p/Dalvira_Kullanim.pdf\n\r"
                                "xdg-open: no method available"));
    }
};

QTEST_MAIN(FileOpenerTest)
#include "tst_fileopener.moc"
