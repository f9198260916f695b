// The register's selected day: its figures per currency under the filters, the day printouts
// ("Günlük Kasa Raporu", "Günlük Kasa Detay") and the "Excel" sheet of the day, read back from
// the file (and recalculated by LibreOffice when it is installed).
#include "LibreOfficeSheets.h"
#include "TestSiteStorage.h"
#include "book/ChoiceEntries.h"
#include "cash/register/CashDay.h"
#include "cash/register/CashDayExport.h"
#include "cash/register/CashDayReport.h"
#include "report/ReportPagination.h"
#include "report/ReportRenderer.h"
#include "spreadsheet/SheetReader.h"
#include "spreadsheet/ZipPackage.h"
#include "storage/Sql.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// One row inserted into kasa.nakit. Money in goes to borc_tutar and money out to alacak_tutar; a
// zero amount is stored as NULL, not as 0.
struct Movement
{
    const char *date;
    const char *currency;
    const char *method;
    double in;
    double out;
    const char *type;
    const char *description;
};

// 5 March is the day the tests look at: TL comes in with 1.500,00 (two methods), USD with
// 200,00 on "Banka" only; on the day TL moves on both methods, USD only on "Kasa".
const Movement kMovements[] = {
    {"2026-03-01", "TL", "Kasa", 1000.00, 0, "Aidat", "Açılış"},
    {"2026-03-01", "USD", "Banka", 200.00, 0, "Kira", "Dükkan kirası"},
    {"2026-03-02", "TL", "Banka", 500.00, 0, "Aidat", "Havale"},
    {"2026-03-05", "TL", "Kasa", 250.50, 0, "Aidat", "Ali'nin aidatı"},
    {"2026-03-05", "TL", "Kasa", 0, 120.25, "Elektrik", "Fatura"},
    {"2026-03-05", "USD", "Kasa", 30.00, 0, "Kira", "Kira farkı"},
    {"2026-03-05", "TL", "Banka", 0, 75.00, "Bakım", "Asansör"},
    {"2026-03-07", "TL", "Kasa", 99.00, 0, "Aidat", "Sonraki gün"},
};

// Only movements before this day make up the opening; the 7 March row lies after it and is used
// only for the next-day check.
const QDate kDay(2026, 3, 5);

SiteLetterhead letterhead()
{
    SiteLetterhead site;
    site.found = true;
    site.name = QStringLiteral("Çınar Sitesi");
    site.name2 = QStringLiteral("Yönetimi");
    site.address = QStringLiteral("Gül Sok. 5");
    site.district = QStringLiteral("Kadıköy");
    site.city = QStringLiteral("İstanbul");
    site.phone = QStringLiteral("0216 555 00 00");
    return site;
}

// Joins each summary row's cell texts with '|'. An empty first cell shows as a leading '|', and an
// empty out cell as '||'.
QStringList summaryTexts(const Report &report)
{
    QStringList texts;
    for (const ReportRow &row : report.summary.rows) {
        QStringList cells;
        for (const ReportValue &value : row.values)
            cells << value.text();
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

// The sheet's own XML, where the formulas stand as written.
QByteArray sheetXml(const QString &path)
{
    // Returns an empty array when the part cannot be read, so the formula checks that follow fail
    // instead of passing.
    QByteArray xml;
    if (sheetio::ZipPackage(path).readSmall(QStringLiteral("xl/worksheets/sheet1.xml"), xml) !=
        sheetio::ZipPackage::PartStatus::Ok)
        return {};
    return xml;
}

} // namespace

class TestCashDay : public QObject
{
    Q_OBJECT

    test::TestSiteStorage m_site;

    // Loads the day under a method and currency choice. On failure test::succeeded reports it and
    // an empty CashDay comes back, so the comparisons that follow fail instead of crashing.
    CashDay day(const QString &method, const QString &currency, const QDate &date = kDay)
    {
        const ResultOf<CashDay> loaded =
            loadCashDay(m_site.ana(), date, CashRegisterFilter::fromChoices(method, currency));
        test::succeeded(loaded.result());
        return loaded.ok() ? loaded.value() : CashDay{};
    }

private slots:
    void initTestCase()
    {
        // open() returns an error text, and an empty text means the site opened.
        QCOMPARE(m_site.open(), QString());
        for (const Movement &m : kMovements)
            insert(m_site.ana(), QStringLiteral("kasa.nakit"),
                   {{QStringLiteral("islem_tarihi"), QString::fromLatin1(m.date)},
                    {QStringLiteral("neden"), QString::fromUtf8(m.type)},
                    {QStringLiteral("doviz_cinsi"), QString::fromLatin1(m.currency)},
                    {QStringLiteral("bankaadi"), QString::fromLatin1(m.method)},
                    {QStringLiteral("borc_tutar"), m.in ? QVariant(m.in) : QVariant()},
                    {QStringLiteral("alacak_tutar"), m.out ? QVariant(m.out) : QVariant()},
                    {QStringLiteral("doviz_kuru"), 1.0},
                    {QStringLiteral("aciklama"), QString::fromUtf8(m.description)}});
    }

    // The balance panel: one currency reads as the plain amount; several give one line each
    // and are never added together.
    void figures_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("movements");
        QTest::addColumn<QStringList>("expected"); // opening, in, out, net, closing

        // Opening 1.000,00 Kasa plus 500,00 Banka is 1.500,00. Out is 120,25 + 75,00 = 195,25. Net
        // is 250,50 − 195,25 = 55,25, and closing is 1.500,00 + 55,25 = 1.555,25.
        QTest::newRow("TL, every method")
            << kAllEntry << "TL" << 3
            << QStringList{"1.500,00", "250,50", "195,25", "55,25", "1.555,25"};
        QTest::newRow("only money out: negative net")
            << "Banka"
            << "TL" << 1 << QStringList{"500,00", "0,00", "75,00", "-75,00", "425,00"};
        // Each currency keeps its own line in each figure. USD opens at 200,00 from its 1 March
        // Banka row and closes at 200,00 + 30,00 = 230,00.
        QTest::newRow("every currency")
            << kAllEntry << kAllEntry << 4
            << QStringList{"1.500,00 TL\n200,00 USD", "250,50 TL\n30,00 USD", "195,25 TL\n0,00 USD",
                           "55,25 TL\n30,00 USD", "1.555,25 TL\n230,00 USD"};
        // USD came in on "Banka" only: its "Kasa" till opens the day empty.
        QTest::newRow("every currency, one method")
            << "Kasa" << kAllEntry << 3
            << QStringList{"1.000,00 TL\n0,00 USD", "250,50 TL\n30,00 USD", "120,25 TL\n0,00 USD",
                           "130,25 TL\n30,00 USD", "1.130,25 TL\n30,00 USD"};
        // On 1 March nothing lies before the day, so the Kasa TL opening is 0,00 and that day's
        // 1.000,00 in is also its closing.
        QTest::newRow("first day opens at zero")
            << "Kasa"
            << "TL" << 1 << QStringList{"0,00", "1.000,00", "0,00", "1.000,00", "1.000,00"};
    }
    void figures()
    {
        QFETCH(QString, method);
        QFETCH(QString, currency);
        QFETCH(int, movements);
        QFETCH(QStringList, expected);
        // Only the row tagged "first…" looks at 1 March; every other row reads kDay.
        const bool firstDay = QString::fromLatin1(QTest::currentDataTag()).startsWith("first");
        const CashDay d = day(method, currency, firstDay ? QDate(2026, 3, 1) : kDay);
        QCOMPARE(d.movements.size(), movements);
        const QStringList shown{
            cashFigureText(d.totals, CashFigure::Opening), cashFigureText(d.totals, CashFigure::In),
            cashFigureText(d.totals, CashFigure::Out), cashFigureText(d.totals, CashFigure::Net),
            cashFigureText(d.totals, CashFigure::Closing)};
        QCOMPARE(shown, expected);
    }

    // The per-currency panel lists every till that holds money on the day, also one without a
    // movement that day, and its closing is the next listed day's opening.
    void accountLines()
    {
        const CashDay d = day(kAllEntry, kAllEntry);
        QStringList lines;
        for (const CashRegisterLine &line : d.lines)
            lines << cashAccountCells(line).join(QLatin1Char('|'));
        // The USD Banka till has no movement on 5 March but still holds 200,00, so it is listed
        // with zero in and out. Lines come in currency order, then method order.
        QCOMPARE(lines, (QStringList{"TL|Banka|500,00|0,00|75,00|425,00",
                                     "TL|Kasa|1.000,00|250,50|120,25|1.130,25",
                                     "USD|Banka|200,00|0,00|0,00|200,00",
                                     "USD|Kasa|0,00|30,00|0,00|30,00"}));
        // Nothing moves on 6 March, so the 7 March opening equals the 5 March TL closing of
        // 1.555,25.
        const CashDay next = day(kAllEntry, "TL", QDate(2026, 3, 7));
        QCOMPARE(cashFigureText(next.totals, CashFigure::Opening), QStringLiteral("1.555,25"));
    }

    void listTexts()
    {
        QCOMPARE(cashDayListText(kDay), QStringLiteral("05.03.2026 Per"));
        QCOMPARE(cashMovementListTitle(kDay),
                 QStringLiteral("KASA HAREKETLERİ ( 05.03.2026 Perşembe )"));
        const CashDay d = day(kAllEntry, "TL");
        // Index 1 is the 120,25 electricity bill, the second TL movement of the day in insertion
        // order. The rate of 1.0 prints with four decimals.
        QCOMPARE(cashMovementCells(d.movements.at(1)),
                 (QStringList{"", "Fatura", "", "120,25", "TL", "Kasa", "Elektrik", "", "",
                              "1,0000", "E"}));
        // The list needs one caption per cell, so the two lengths must stay equal.
        QCOMPARE(cashMovementCaptions().size(), cashMovementCells(d.movements.at(1)).size());
    }

    void dayReport_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("foot");

        // Four foot rows per currency: opening, the day's in and out, net, and closing. Only the
        // totals row fills the out column.
        QTest::newRow("one currency") << "TL"
                                      << QStringList{"|TL|1.500,00||GÜN BAŞI KASA MEVCUDU",
                                                     "|TL|250,50|195,25|GÜNE AİT KASA TOPLAMLARI",
                                                     "|TL|55,25||GÜNİÇİ KASA NETİ",
                                                     "|TL|1.555,25||GÜN SONU DEVİR KASA MEVCUDU"};
        // With every currency, all four TL rows come before the four USD rows.
        QTest::newRow("every currency")
            << kAllEntry << QStringList{"|TL|1.500,00||GÜN BAŞI KASA MEVCUDU",
                                        "|TL|250,50|195,25|GÜNE AİT KASA TOPLAMLARI",
                                        "|TL|55,25||GÜNİÇİ KASA NETİ",
                                        "|TL|1.555,25||GÜN SONU DEVİR KASA MEVCUDU",
                                        "|USD|200,00||GÜN BAŞI KASA MEVCUDU",
                                        "|USD|30,00|0,00|GÜNE AİT KASA TOPLAMLARI",
                                        "|USD|30,00||GÜNİÇİ KASA NETİ",
                                        "|USD|230,00||GÜN SONU DEVİR KASA MEVCUDU"};
    }
    void dayReport()
    {
        QFETCH(QString, currency);
        QFETCH(QStringList, foot);
        const CashDay d = day(kAllEntry, currency);
        const Report report =
            cashDayReport(d, letterhead(), QDateTime(kDay, QTime(17, 30)), CashDayReportKind::Day);
        QCOMPARE(report.text(QStringLiteral("Title")),
                 QStringLiteral("05.03.2026 KASA HAREKETLERİ"));
        QCOMPARE(report.text(QStringLiteral("SiteName")), QStringLiteral("Çınar Sitesi"));
        QVERIFY(
            report.text(QStringLiteral("SiteAddress")).startsWith("Gül Sok. 5 Kadıköy İstanbul"));
        QStringList captions;
        for (const ReportColumn &c : report.columns)
            captions << c.caption;
        QCOMPARE(captions, (QStringList{"İŞLEM TARİHİ", "PARA\nBİRİMİ", "GİREN\nPARA",
                                        "ÇIKAN\nPARA", "AÇIKLAMA"}));
        QCOMPARE(report.rows.size(), d.movements.size());
        QCOMPARE(report.cellText(0, 0), QStringLiteral("05.03.2026"));
        QCOMPARE(report.cellText(0, 2), QStringLiteral("250,50"));
        // A movement with no money out leaves the cell empty rather than printing 0,00.
        QCOMPARE(report.cellText(0, 3), QString()); // no money out: the cell stays empty
        QCOMPARE(report.cellText(1, 3), QStringLiteral("120,25"));
        QCOMPARE(summaryTexts(report), foot);

        // The five movements and their foot fit on one page under these metrics, so the footer
        // reads "Sayfa 1 / 1".
        const ReportPagination pages = paginate(report, ReportMetrics::uniform(5));
        QCOMPARE(pages.pageCount(), 1);
        QCOMPARE(pages.pages.at(0).footerText, QStringLiteral("Sayfa 1 / 1"));
    }

    // The detail printout writes the transaction type under each description; a long day runs
    // over several pages, each numbered and headed with the site.
    void detailReportPages()
    {
        CashDay d = day(kAllEntry, "TL");
        Report detail =
            cashDayReport(d, letterhead(), QDateTime(kDay, QTime(9, 0)), CashDayReportKind::Detail);
        // In the detail printout the description and the transaction type share one cell, joined
        // by a newline.
        QCOMPARE(detail.cellText(1, 4), QStringLiteral("Fatura\nElektrik"));
        QCOMPARE(summaryTexts(detail).size(), 4);

        const CashMovementRow sample = d.movements.first();
        // The 150 copies give 153 rows, enough for at least three pages. The totals in d are left
        // as loaded.
        for (int i = 0; i < 150; ++i)
            d.movements << sample;
        const Report longDay =
            cashDayReport(d, letterhead(), QDateTime(kDay, QTime(9, 0)), CashDayReportKind::Day);
        const ReportPagination pages = paginate(longDay, ReportMetrics::uniform(5));
        QVERIFY(pages.pageCount() >= 3);
        const int last = pages.pageCount();
        QCOMPARE(pages.pages.last().footerText,
                 QStringLiteral("Sayfa %1 / %2").arg(last).arg(last));
        // The last page must repeat the site header and carry the closing foot row, which comes
        // after the last movement.
        QVERIFY(pageText(longDay, pages, last - 1).contains(QStringLiteral("Çınar Sitesi")));
        QVERIFY(pageText(longDay, pages, last - 1)
                    .contains(QStringLiteral("GÜN SONU DEVİR KASA MEVCUDU")));

        // Painted with the printing fonts the texts are really on the pages.
        QTemporaryDir dir;
        const QString keep = qEnvironmentVariable("DALVIRA_KEEP_OUTPUT");
        const QString path = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/gunluk.pdf");
        // Rendered with every currency, so the page text holds the USD closing 230,00 that
        // pdftotext is checked for.
        const ReportRenderer renderer(cashDayReport(day(kAllEntry, kAllEntry), letterhead(),
                                                    QDateTime(kDay, QTime(9, 0)),
                                                    CashDayReportKind::Detail));
        QVERIFY(renderer.renderToPdf(path).ok());
        QVERIFY(renderer.pageText(0).contains(QStringLiteral("Sayfa 1 / 1")));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The pdftotext check runs only when the tool is found on the PATH; otherwise the
        // renderer's own page text is the only proof.
        if (!pdftotext.isEmpty()) {
            QProcess p;
            p.start(pdftotext, {path, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(text.contains(QStringLiteral("05.03.2026 KASA HAREKETLERİ")),
                     qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("230,00")));
        }
    }

    // One currency: the layout of one till, with sum formulas over the movements.
    void exportOneCurrency()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gun.xlsx"));
        QVERIFY(writeCashDayExport(path, day(kAllEntry, "TL"), letterhead()).ok());
        SheetGrid grid;
        QVERIFY(SheetReader::read(path, grid).ok());
        // Rows 1 to 3 hold the letterhead: name and name2 joined by a space, then the address,
        // then district and city.
        QCOMPARE(grid.cell(1, 1), QStringLiteral("Çınar Sitesi Yönetimi"));
        QCOMPARE(grid.cell(2, 1), QStringLiteral("Gül Sok. 5"));
        QCOMPARE(grid.cell(3, 1), QStringLiteral("Kadıköy İstanbul"));
        QCOMPARE(grid.row(4).mid(0, 7), (QStringList{"SN", "Tarih", "Açıklama", "İşlem Türü", "PB",
                                                     "Giren Para", "Çıkan Para"}));
        QCOMPARE(grid.cell(5, 4), QStringLiteral("Günbaşı Kasa Mevcudu"));
        // With one currency the opening row leaves the currency column empty and puts the amount
        // in column 6.
        QCOMPARE(grid.cell(5, 5), QString());
        QCOMPARE(grid.cell(5, 6), QStringLiteral("1500"));
        // Amounts are written as plain numbers: no thousands separator, and trailing zeros
        // dropped, so 250,50 reads "250,5".
        QCOMPARE(grid.row(6).mid(0, 7),
                 (QStringList{"1", "05.03.2026", "Ali'nin aidatı", "Aidat", "TL", "250,5", ""}));
        QCOMPARE(grid.row(8).mid(0, 7),
                 (QStringList{"3", "05.03.2026", "Asansör", "Bakım", "TL", "", "75"}));
        QCOMPARE(grid.cell(10, 4), QStringLiteral("Güne Ait Kasa Toplamları"));
        QCOMPARE(grid.cell(10, 6), QStringLiteral("250,5"));
        QCOMPARE(grid.cell(10, 7), QStringLiteral("195,25"));
        QCOMPARE(grid.cell(11, 4), QStringLiteral("Güniçi Kasa Neti"));
        QCOMPARE(grid.cell(11, 6), QStringLiteral("55,25"));
        QCOMPARE(grid.cell(12, 4), QStringLiteral("Günsonu Devir Kasa"));
        QCOMPARE(grid.cell(12, 6), QStringLiteral("1555,25"));

        const QByteArray xml = sheetXml(path);
        // The totals are formulas over the three movement rows 6 to 8, not fixed values, so a
        // later edit of a movement updates them.
        QVERIFY2(xml.contains("SUM(F6:F8)"), xml.constData());
        QVERIFY(xml.contains("SUM(G6:G8)"));
    }

    // Several currencies: an opening row per currency and per-currency foot rows whose
    // formulas add only that currency, proven by LibreOffice recalculating them.
    void exportEveryCurrency()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gun.xlsx"));
        QVERIFY(writeCashDayExport(path, day(kAllEntry, kAllEntry), letterhead()).ok());
        SheetGrid grid;
        QVERIFY(SheetReader::read(path, grid).ok());
        // One opening row per currency on rows 5 and 6, which pushes the four movements down to
        // rows 7 to 10.
        QCOMPARE(grid.row(5).mid(3, 3), (QStringList{"Günbaşı Kasa Mevcudu", "TL", "1500"}));
        QCOMPARE(grid.row(6).mid(3, 3), (QStringList{"Günbaşı Kasa Mevcudu", "USD", "200"}));
        QCOMPARE(grid.cell(7, 1), QStringLiteral("1"));
        QCOMPARE(grid.cell(10, 1), QStringLiteral("4"));
        // Movements on rows 7-10; TL's foot from row 12, USD's from row 15.
        QCOMPARE(grid.row(12).mid(3, 4),
                 (QStringList{"Güne Ait Kasa Toplamları", "TL", "250,5", "195,25"}));
        QCOMPARE(grid.row(14).mid(3, 3), (QStringList{"Günsonu Devir Kasa", "TL", "1555,25"}));
        QCOMPARE(grid.row(15).mid(3, 4),
                 (QStringList{"Güne Ait Kasa Toplamları", "USD", "30", "0"}));
        QCOMPARE(grid.row(17).mid(3, 3), (QStringList{"Günsonu Devir Kasa", "USD", "230"}));

        const QByteArray xml = sheetXml(path);
        // SUMIF adds column F only on movement rows whose currency in E matches the opening row's
        // currency: E5 for TL and E6 for USD.
        QVERIFY2(xml.contains("SUMIF(E7:E10,E5,F7:F10)"), xml.constData());
        QVERIFY(xml.contains("SUMIF(E7:E10,E6,G7:G10)"));

        // The grid shows the values stored with each formula. Only a LibreOffice recalculation
        // proves that the formulas themselves give the same totals.
        if (sheettest::sofficeProgram().isEmpty())
            QSKIP("LibreOffice is not installed");
        QString error;
        QVERIFY2(
            sheettest::convertWithLibreOffice(
                path,
                QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false"),
                dir.path(), &error),
            qPrintable(error));
        QFile csv(dir.filePath(QStringLiteral("gun.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
        // The USD foot ends on row 17, so the CSV must have at least that many lines.
        QVERIFY(lines.size() >= 17);
        // Maps a sheet row number to its CSV line (row 12 is line index 11), with cells split on
        // ';'.
        const auto cells = [&](int row) { return lines.at(row - 1).split(QLatin1Char(';')); };
        QCOMPARE(cells(12).mid(5, 2), (QStringList{"250,5", "195,25"}));
        // The recalculated USD totals, 30 in and 0 out, show that SUMIF left the TL amounts out.
        QCOMPARE(cells(15).mid(5, 2), (QStringList{"30", "0"}));
    }
};

QTEST_MAIN(TestCashDay)
#include "tst_cashday.moc"
