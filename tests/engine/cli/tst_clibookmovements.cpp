// dalvira-cli book-movements ("Hareket Raporu") and the one-side printouts of book-summary:
// the CSV rows with their running balance, the sheet, the fixed-width printout, and a
// wrong command line refused.
#include "TestSupport.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "spreadsheet/SheetReader.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace dalvira;
using namespace dalvira::test;

class CliBookMovementsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void csvRows_data();
    void csvRows();
    void spreadsheet();
    void printouts_data();
    void printouts();
    void wrongTable();

private:
    // Every run covers March 2024 for site S1. The slot's arguments follow the period.
    CliRun cli(const QString &command, const QStringList &args)
    {
        return runCli(QStringList{QStringLiteral("--folder"), m_folder->path(),
                                  QStringLiteral("--site"), QStringLiteral("S1"), command,
                                  QStringLiteral("--from"), QStringLiteral("01.03.2024"),
                                  QStringLiteral("--to"), QStringLiteral("31.03.2024")} +
                      args);
    }
    // Inserts one row into table, writing the type into typeColumn (geliradi for income, masrafadi
    // for expenses). The type is also written as the description, so the CSV's Açıklama column
    // shows the type.
    void line(const char *table, const char *typeColumn, const char *date, const char *type,
              const char *method, double amount)
    {
        insert(m_storage->ana(), QString::fromLatin1(table),
               {{QStringLiteral("islem_tarihi"), QString::fromLatin1(date)},
                {QStringLiteral("faturatarihi"), QString::fromLatin1(date)},
                {QString::fromLatin1(typeColumn), QString::fromUtf8(type)},
                {QStringLiteral("islemturu"), QString::fromUtf8(method)},
                {QStringLiteral("aciklama"), QString::fromUtf8(type)},
                {QStringLiteral("toplamtutar"), amount}});
    }
    // Waits up to 60 seconds and ignores the result. A missing or late PDF gives empty or partial
    // text, and the contains checks then fail.
    QString pdfText(const QString &path)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
    QTemporaryDir m_out;
};

// The program folder is set before Storage opens. The site is created and selected before any rows
// go into ana().
void CliBookMovementsTest::initTestCase()
{
    QVERIFY(m_out.isValid());
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open());
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Menekşe Sitesi"));
    QVERIFY(SiteDirectory(*m_storage).createSite(site));
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")));

    // The February rows form the opening balance for March: 1.000,10 − 200,05 = 800,05. Both are
    // Nakit, so the opening balance is the same with or without a method filter.
    line("isletgelir", "geliradi", "2024-02-10", "Aidat", "Nakit", 1000.10);
    line("isletgider", "masrafadi", "2024-02-20", "Su", "Nakit", 200.05);
    line("isletgelir", "geliradi", "2024-03-05", "Aidat", "Nakit", 1250.50);
    // The only Banka row. Its apostrophe must come through unchanged in the CSV and in the
    // printout.
    line("isletgelir", "geliradi", "2024-03-06", "Ali'nin Kirası", "Banka", 300);
    line("isletgider", "masrafadi", "2024-03-04", "Elektrik", "Nakit", 750.25);
    // Dated April, so it falls outside the March period.
    line("isletgider", "masrafadi", "2024-04-01", "Elektrik", "Nakit", 99);
}

void CliBookMovementsTest::cleanupTestCase()
{
    // Closes the storage before QtTest tears down the test object.
    m_storage.reset();
}

void CliBookMovementsTest::csvRows_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("rows"); // Açıklama;Giren;Çıkan;Bakiye of each row
    // Rows run in date order. 800,05 − 750,25 (Elektrik, 04.03) = 49,80, and + 1.250,50 (Aidat,
    // 05.03) = 1.300,30. ";;;" is the blank line before the total. The Banka row is left out.
    QTest::newRow("Nakit") << QStringList{"--method", "Nakit"}
                           << QStringList{"DÖNEM BAŞI;;;800,05", "Elektrik;;750,25;49,80",
                                          "Aidat;1.250,50;;1.300,30", ";;;",
                                          "TOPLAM TUTAR;1.250,50;750,25;1.300,30"};
    // Adding the Banka 300,00 row brings the balance to 1.600,30 and the incoming total to
    // 1.250,50 + 300,00 = 1.550,50.
    QTest::newRow("every method") << QStringList{}
                                  << QStringList{"DÖNEM BAŞI;;;800,05",
                                                 "Elektrik;;750,25;49,80",
                                                 "Aidat;1.250,50;;1.300,30",
                                                 "Ali'nin Kirası;300,00;;1.600,30",
                                                 ";;;",
                                                 "TOPLAM TUTAR;1.550,50;750,25;1.600,30"};
}

void CliBookMovementsTest::csvRows()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, rows);
    const CliRun run = cli(QStringLiteral("book-movements"), args);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header line is checked and then dropped, so only data rows are compared.
    QVERIFY(lines.first().startsWith(QStringLiteral("SN;Belge Tar.;Belge No;Kayıt Tar.;Açıklama")));
    lines.removeFirst();
    QStringList shown;
    for (const QString &l : std::as_const(lines))
        shown << l.section(QLatin1Char(';'), 4, 7);
    QCOMPARE(shown, rows);
}

void CliBookMovementsTest::spreadsheet()
{
    const QString path = m_out.filePath(QStringLiteral("hareket.xlsx"));
    const CliRun run = cli(QStringLiteral("book-movements"),
                           {"--method", "Nakit", "--format", "xlsx", "--out", path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    SheetGrid grid;
    QVERIFY(SheetReader::read(path, grid));
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Menekşe Sitesi"));
    // The second row's first cell holds the chosen payment method.
    QCOMPARE(grid.cell(2, 1), QStringLiteral("Nakit"));
    // The sheet stores plain numbers, with no thousands separator and no trailing zeros, so
    // 1.250,50 appears as "1250,5".
    QCOMPARE(grid.row(9).mid(4, 4), (QStringList{"TOPLAM TUTAR", "1250,5", "750,25", "1300,3"}));
}

void CliBookMovementsTest::printouts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("Hareket Raporu")
        << "book-movements" << QStringList{"--method", "Nakit"}
        << QStringList{"Ödeme Aracı: Nakit", "DÖNEM BAŞI", "1.250,50", "TOPLAM TUTAR", "1.300,30"}
        << QStringList{"Ali'nin Kirası"};
    // The carried expense is February's 200,05, and Toplam Gider = 200,05 + 750,25 = 950,30. The
    // April expense is not counted.
    QTest::newRow("Gider Özet Tablosu with carried")
        << "book-summary" << QStringList{"--table", "gider"}
        << QStringList{"GİDERLER ( 01/03/2024 - 31/03/2024 )", "Devir Gider", "200,05",
                       "Toplam Gider", "950,30"}
        << QStringList{"GELİRLER"};
    // --no-carried leaves only this period's income, 1.250,50 + 300,00 = 1.550,50, and no Devir
    // Gelir line.
    QTest::newRow("Gelir Özet Tablosu, period only")
        << "book-summary" << QStringList{"--table", "gelir", "--no-carried"}
        << QStringList{"GELİRLER ( 01/03/2024 - 31/03/2024 )", "Dönem Gelirleri", "1.550,50"}
        << QStringList{"Devir Gelir", "GİDERLER"};
}

void CliBookMovementsTest::printouts()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Every row writes to the same path, so each run overwrites the previous PDF before it is
    // read.
    const QString path = m_out.filePath(QStringLiteral("cikti.pdf"));
    const CliRun run = cli(command, args + QStringList{"--out", path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString text = pdfText(path);
    for (const QString &expected : std::as_const(present))
        QVERIFY2(text.contains(expected), qPrintable(expected + QLatin1Char('\n') + text));
    for (const QString &unexpected : std::as_const(absent))
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + QLatin1Char('\n') + text));
}

void CliBookMovementsTest::wrongTable()
{
    // "hepsi" is not accepted as a --table value. The refusal must exit with 2.
    const CliRun run = cli(QStringLiteral("book-summary"), {"--table", "hepsi"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QStringLiteral("--table gelir, gider ya da ikisi olmalı.")),
             qPrintable(run.err));
}

QTEST_GUILESS_MAIN(CliBookMovementsTest)
#include "tst_clibookmovements.moc"
