// dalvira-cli cash-report and cash-register writing real files: the spreadsheets read back
// and the PDFs' text, with exit code 0 and the written path on stdout; a file that cannot be
// written gives exit code 1.
#include "CashReportSite.h"
#include "spreadsheet/SheetReader.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// Runs pdftotext with -layout and the output "-", so the text arrives on stdout, and waits up to
// 30 seconds. The wait's result is ignored, so a timeout or failure gives partial or empty text.
// The contains checks then fail.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class CliCashReportFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(m_site.fill(), QString());
        // Every output path is built inside this directory, so it must exist before any slot runs.
        QVERIFY(m_dir.isValid());
    }

    void spreadsheets_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells");
        // row is the sheet row to compare, and cells are its first cells. The sheet holds plain
        // numbers such as "1100" and "250,25", not the printed "1.100,00".
        QTest::newRow("cash-report: the table's sheet")
            << QStringList{"cash-report", "--currency", "TL"} << 9
            << QStringList{"", "", "TOPLAM TUTARLAR", "1100", "250,25"};
        QTest::newRow("cash-report --by-type")
            << QStringList{"cash-report", "--by-type"} << 11
            << QStringList{"", "DÖNEME AİT KASA TOPLAMLARI", "TL", "1100", "250,25"};
        QTest::newRow("cash-register") << QStringList{"cash-register", "--method", "Kasa"} << 6
                                       << QStringList{"1", "04.03.2024", "TL", "Kasa", "1500,5"};
    }
    void spreadsheets()
    {
        QFETCH(QStringList, command);
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        // Each file is named after its data tag, so the rows do not overwrite one another.
        const QString path = m_dir.filePath(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()));
        const CliRun run = cli(command + QStringList{"--format", "xlsx", "--out", path});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // On success the program prints the absolute path of the file it wrote. trimmed() drops
        // the line end.
        QCOMPARE(run.out.trimmed(), QFileInfo(path).absoluteFilePath());
        SheetGrid grid;
        QVERIFY(SheetReader::read(path, grid).ok());
        // Each sheet starts with the site's name in cell (1, 1).
        QCOMPARE(grid.cell(1, 1), QStringLiteral("Deneme Sitesi"));
        QCOMPARE(grid.row(row).mid(0, cells.size()), cells);
    }

    void printouts_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("cash-report")
            << QStringList{"cash-report"}
            << QStringList{"01.03.2024 - 31.03.2024 TARİHLERİ ARASI KASA HAREKETLERİ",
                           "Temizlik; deterjan", "TARİH SONU DEVİR KASA MEVCUDU", "2.350,25",
                           "Sayfa 1 / 1"};
        QTest::newRow("cash-report --by-type")
            << QStringList{"cash-report", "--by-type"}
            << QStringList{"İŞLEM TÜRLERİNE GÖRE KASA TOPLAMLARI", "DÖNEME AİT KASA TOPLAMLARI",
                           "849,75", "Sayfa 1 / 1"};
        QTest::newRow("cash-register")
            << QStringList{"cash-register"}
            << QStringList{"01.03.2024 - 31.03.2024 TARİHLERİ ARASI GÜNLÜK KASA", "1.250,25",
                           "Sayfa 1 / 1"};
    }
    void printouts()
    {
        // PDF text can only be read through pdftotext, so without it the slot is skipped rather
        // than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QStringList, command);
        QFETCH(QStringList, texts);
        const QString path = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        const CliRun run = cli(command + QStringList{"--format", "pdf", "--out", path});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString text = pdfText(path);
        // The site name is checked on every printout. The row's own texts follow, and a failure
        // prints the whole text.
        QVERIFY(text.contains(QStringLiteral("Deneme Sitesi")));
        for (const QString &expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + QLatin1Char('\n') + text));
    }

    void unwritableFile()
    {
        // The folder "yok" is never created inside m_dir, so the file cannot be written.
        const CliRun run = cli({"cash-report", "--format", "xlsx", "--out",
                                m_dir.filePath(QStringLiteral("yok/rapor.xlsx"))});
        // The program must then exit with 1, leave stdout empty and report on stderr.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

private:
    // The command's first word, then March 2024 and the rest.
    CliRun cli(const QStringList &command)
    {
        // --folder and --site come before the command word. command.first() needs a list with at
        // least one item.
        return runCli(QStringList{QStringLiteral("--folder"), m_site.folder(),
                                  QStringLiteral("--site"), QStringLiteral("S1"), command.first(),
                                  QStringLiteral("--from"), QStringLiteral("01.03.2024"),
                                  QStringLiteral("--to"), QStringLiteral("31.03.2024")} +
                      command.mid(1));
    }

    CashReportSite m_site;
    // The directory and the files written into it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(CliCashReportFilesTest)
#include "tst_clicashreportfiles.moc"
