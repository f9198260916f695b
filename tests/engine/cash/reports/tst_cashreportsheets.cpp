// The cash reports' spreadsheets read back: where the rows and the totals go, the formulas
// (one SUM line for one currency, a SUMIF line per currency otherwise), and the sheets of the
// command line's type totals and register.
#include "CashReportSite.h"
#include "LibreOfficeSheets.h"
#include "cash/reports/CashReportSheets.h"
#include "spreadsheet/SheetReader.h"
#include "spreadsheet/ZipPackage.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// Reads the first worksheet's raw XML out of the xlsx package, so tests can look for formula text,
// which the grid gives only as computed values.
QByteArray sheetXml(const QString &path)
{
    QByteArray xml;
    sheetio::ZipPackage(path).readSmall(QStringLiteral("xl/worksheets/sheet1.xml"), xml);
    return xml;
}

// The name is expected back in cell (1, 1) of the written sheets.
SiteLetterhead site()
{
    SiteLetterhead s;
    s.name = QStringLiteral("Güneş Sitesi");
    s.address = QStringLiteral("Atatürk Cad. 5");
    s.phone = QStringLiteral("0312 555 44 33");
    return s;
}

} // namespace

class CashReportSheetsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(m_site.fill(), QString());
        QVERIFY(m_dir.isValid());
    }

    void tableOfOneCurrency()
    {
        const QString path = m_dir.filePath("tablo-tl.xlsx");
        // TL with every method gives four March rows (04.03, 09.03, 10.03 Banka, 11.03) in rows
        // 4-7, and money in sums to 1.000 + 40 + 60 = 1100.
        QVERIFY(writeCashTableSheet(path, movements("Hepsi", "TL"), site()).ok());
        SheetGrid grid;
        QVERIFY(SheetReader::read(path, grid).ok());
        QCOMPARE(grid.cell(1, 1), QStringLiteral("Güneş Sitesi"));
        QCOMPARE(grid.row(3).mid(0, 9),
                 (QStringList{"Tarih", "Belge", "Açıklama", "Giren Para", "Çıkan Para", "PB",
                              "Ödeme Şekli", "İşlem Türü", "Üye Adı Soyadı"}));
        // An out-only movement leaves the "Giren Para" cell empty rather than 0.
        QCOMPARE(grid.row(4).mid(0, 9), (QStringList{"04.03.2024", "G-7", "Temizlik; deterjan", "",
                                                     "250,25", "TL", "Kasa", "Temizlik", ""}));
        QCOMPARE(grid.cell(5, 4), QStringLiteral("1000"));
        // Four movements in rows 4-7; the total two rows below, on row 4 + 5.
        QCOMPARE(grid.cell(9, 3), QStringLiteral("TOPLAM TUTARLAR"));
        QCOMPARE(grid.cell(9, 4), QStringLiteral("1100"));
        QCOMPARE(grid.cell(9, 5), QStringLiteral("250,25"));
        // The empty rows on either side of the total keep it apart from the movements and the
        // sheet's end.
        QCOMPARE(grid.row(8).join(QString()), QString());
        QCOMPARE(grid.row(10).join(QString()), QString());
        const QByteArray xml = sheetXml(path);
        // With one currency, the total is a plain SUM over the movement rows.
        QVERIFY2(xml.contains("<f>SUM(D4:D7)</f>"), xml.constData());
        QVERIFY(xml.contains("<f>SUM(E4:E7)</f>"));
    }

    void tableOfEveryCurrency()
    {
        const QString path = m_dir.filePath("tablo-hepsi.xlsx");
        // All currencies give five rows (4-8), so the per-currency totals sit on rows 10 and 11,
        // each summing with SUMIF keyed on the PB column F.
        QVERIFY(writeCashTableSheet(path, movements("Hepsi", "Hepsi"), site()).ok());
        SheetGrid grid;
        QVERIFY(SheetReader::read(path, grid).ok());
        QCOMPARE(grid.row(10).mid(2, 4), (QStringList{"TOPLAM TUTARLAR", "1100", "250,25", "TL"}));
        QCOMPARE(grid.row(11).mid(2, 4), (QStringList{"TOPLAM TUTARLAR", "100", "0", "USD"}));
        const QByteArray xml = sheetXml(path);
        QVERIFY2(xml.contains("<f>SUMIF(F4:F8,\"TL\",D4:D8)</f>"), xml.constData());
        QVERIFY(xml.contains("<f>SUMIF(F4:F8,\"USD\",E4:E8)</f>"));
    }

    void detail()
    {
        // Aidat in March gives only the 04.03 USD and 09.03 TL movements; the February and April
        // Aidat fall outside.
        CashTypeDetailRequest request;
        request.from = QDate(2024, 3, 1);
        request.to = QDate(2024, 3, 31);
        request.type = QStringLiteral("Aidat");
        const auto rows = loadCashTypeDetail(m_site.ana(), request);
        QVERIFY(rows.ok());
        const QString path = m_dir.filePath("detay.xlsx");
        // Collections picks the "Tahsilat Tutarı" amount column; here PB is column E and the SUMIF
        // covers rows 4-5.
        QVERIFY(writeCashDetailSheet(path, rows.value(), CashSide::Collections,
                                     QStringLiteral("Aidat"), site())
                    .ok());
        SheetGrid grid;
        QVERIFY(SheetReader::read(path, grid).ok());
        QCOMPARE(grid.cell(2, 1), QStringLiteral("Aidat"));
        QCOMPARE(grid.row(3).mid(0, 7), (QStringList{"Tarih", "Belge No", "Açıklama",
                                                     "Tahsilat Tutarı", "PB", "D.Kuru", "G"}));
        // The rate 32,5 and the "E" come from doviz_kuru and isletme_var as CashReportSite stores
        // them.
        QCOMPARE(grid.row(4).mid(0, 7),
                 (QStringList{"04.03.2024", "", "Dövizle aidat", "100", "USD", "32,5", "E"}));
        QCOMPARE(grid.cell(7, 3), QStringLiteral("TOPLAM TUTARLAR"));
        // The TL total comes before the USD one even though the USD movement is the first row.
        QCOMPARE(grid.cell(7, 5), QStringLiteral("TL"));
        QCOMPARE(grid.cell(8, 5), QStringLiteral("USD"));
        QVERIFY(sheetXml(path).contains("<f>SUMIF(E4:E5,\"USD\",D4:D5)</f>"));
    }

    // LibreOffice works the totals out from the formulas themselves and shows the formats.
    void recalculatedByLibreOffice()
    {
        // Without soffice the test is skipped, not failed.
        if (sheettest::sofficeProgram().isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        const QString path = m_dir.filePath("lo.xlsx");
        QVERIFY(writeCashTableSheet(path, movements("Hepsi", "Hepsi"), site()).ok());
        QString error;
        // The CSV export holds LibreOffice's own recalculated and formatted values, so "1.100,00"
        // proves both the SUMIF result and the two-decimal format.
        QVERIFY2(sheettest::convertWithLibreOffice(
                     path, "csv:Text - txt - csv (StarCalc):59,34,76,1,,1055,false,true,true",
                     m_dir.path(), &error),
                 qPrintable(error));
        SheetGrid shown;
        QVERIFY(SheetReader::read(m_dir.filePath("lo.csv"), shown).ok());
        QCOMPARE(shown.row(10).mid(2, 4),
                 (QStringList{"TOPLAM TUTARLAR", "1.100,00", "250,25", "TL"}));
        QCOMPARE(shown.row(11).mid(2, 4),
                 (QStringList{"TOPLAM TUTARLAR", "100,00", "0,00", "USD"}));

        // A flat ODS is converted next because it keeps the cell styles, which the CSV loses.
        QVERIFY2(sheettest::convertWithLibreOffice(path, "fods", m_dir.path(), &error),
                 qPrintable(error));
        sheettest::FlatSheet flat;
        QVERIFY(sheettest::readFlatSheet(m_dir.filePath("lo.fods"), flat, &error));
        // The title is bold at 14 pt, the captions on row 3 are bold, the data rows are not, and
        // the total caption and its amounts carry bold and two decimals.
        QVERIFY(flat.cells.value("A1").bold);
        QCOMPARE(flat.cells.value("A1").fontSize, 14.0);
        QVERIFY(flat.cells.value("A3").bold);
        QVERIFY(!flat.cells.value("A4").bold);
        QVERIFY(flat.cells.value("C10").bold);
        QCOMPARE(flat.cells.value("D10").decimals, 2);
    }

    void typeTotalsAndRegister()
    {
        // An empty filter takes every method and currency.
        const auto totals = buildCashTypeTotals(m_site.ana(), QDate(2024, 3, 1), QDate(2024, 3, 31),
                                                CashRegisterFilter{});
        QVERIFY(totals.ok());
        const QString types = m_dir.filePath("turler.xlsx");
        QVERIFY(writeCashTypeTotalsSheet(types, totals.value(), QDate(2024, 3, 1),
                                         QDate(2024, 3, 31), site())
                    .ok());
        SheetGrid grid;
        QVERIFY(SheetReader::read(types, grid).ok());
        QCOMPARE(grid.cell(4, 1), QStringLiteral("01.03.2024 - 31.03.2024 TARİHLERİ ARASI İŞLEM "
                                                 "TÜRLERİNE GÖRE KASA TOPLAMLARI"));
        // The NULL-typed 40 and the empty-typed 60 merge into one untyped row numbered 1: 40 + 60
        // = 100.
        QCOMPARE(grid.row(6).mid(0, 6), (QStringList{"1", "", "TL", "100", "0", "100"}));
        // Four type rows fill rows 6-9, so the totals follow on 11 and 12; the TL net is 1100 -
        // 250,25 = 849,75.
        QCOMPARE(grid.row(11).mid(1, 5),
                 (QStringList{"DÖNEME AİT KASA TOPLAMLARI", "TL", "1100", "250,25", "849,75"}));
        QCOMPARE(grid.row(12).mid(1, 5),
                 (QStringList{"DÖNEME AİT KASA TOPLAMLARI", "USD", "100", "0", "100"}));

        // This is a one-day register on 04.03: TL Kasa opens at 1500,5 from February and USD Banka
        // at 0; the sheet stores plain numbers without thousands separators.
        const auto reg = buildCashRegister(m_site.ana(), QDate(2024, 3, 4), QDate(2024, 3, 4),
                                           CashRegisterFilter{});
        QVERIFY(reg.ok());
        const QString registerPath = m_dir.filePath("kasa.xlsx");
        QVERIFY(writeCashRegisterSheet(registerPath, reg.value(), site()).ok());
        QVERIFY(SheetReader::read(registerPath, grid).ok());
        QCOMPARE(grid.row(5).mid(0, 8), (QStringList{"S.No", "Tarih", "Para Birimi", "Ödeme Şekli",
                                                     "Gün Başı Kasa Mevcudu", "Kasaya Giren",
                                                     "Kasadan Çıkan", "Gün Sonu Kasa Mevcudu"}));
        QCOMPARE(grid.row(6).mid(0, 8), (QStringList{"1", "04.03.2024", "TL", "Kasa", "1500,5", "0",
                                                     "250,25", "1250,25"}));
        QCOMPARE(grid.row(7).mid(1, 7),
                 (QStringList{"04.03.2024", "USD", "Banka", "0", "100", "0", "100"}));
    }

private:
    // On failure, an empty CashPeriodMovements is returned, so the sheet checks that follow fail
    // instead of the test stopping.
    CashPeriodMovements movements(const char *method, const char *currency)
    {
        const auto built =
            buildCashPeriodMovements(m_site.ana(), QDate(2024, 3, 1), QDate(2024, 3, 31),
                                     CashRegisterFilter::fromChoices(QString::fromUtf8(method),
                                                                     QString::fromUtf8(currency)));
        return built.ok() ? built.value() : CashPeriodMovements{};
    }

    // This is one site and one temporary folder for all test functions; the files are named per
    // test so none overwrites another.
    CashReportSite m_site;
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(CashReportSheetsTest)
#include "tst_cashreportsheets.moc"
