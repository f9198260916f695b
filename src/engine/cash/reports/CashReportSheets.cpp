/*
 * Writes the cash screens and reports as spreadsheets through ExportSheet and SheetWriter, and
 * builds the printable register Report. The movement, detail and type-total sheets first place
 * their table with writeExportSheet, then use the returned placement for cell formats and totals.
 * They hand writeCurrencyTotals a SheetCurrencyTotals filled row by row alongside the sheet rows,
 * so its currencies and amounts line up with the data rows. Totals are written as formulas
 * together with the value computed here.
 */
#include "cash/reports/CashReportSheets.h"

#include "cash/register/CashRegisterCsv.h"
#include "cash/register/CashReportCsv.h"
#include "cash/reports/CashTwoDateReports.h"
#include "common/Formats.h"
#include "spreadsheet/ExportSheet.h"
#include "spreadsheet/SheetWriter.h"

#include <map>

namespace dalvira {

namespace {

const QString kAmountCells = QString::fromLatin1(kAmountFormat);
// Amount formats reach down to this row, so lines the user adds are formatted too.
constexpr int kFormattedRows = 15000;

// Zero becomes an empty cell, as sideText does in the CSV.
ExportValue sideValue(Money amount)
{
    return amount.isZero() ? ExportValue() : ExportValue(amount);
}

// The frame of the report screens' sheets: the site's name in A1 and a title in A2 (rows 1-2
// bold, size 14), the column titles in row 3 in bold, the rows from 4, no numbering.
ExportSheet screenSheet(const SiteLetterhead &site, const QString &title)
{
    ExportSheet sheet;
    sheet.siteName = site.name;
    sheet.title = title;
    sheet.layout.titleRow = 2;
    sheet.layout.headingRow = 3;
    sheet.layout.numbered = false;
    return sheet;
}

QString quotedText(QString text)
{
    // Makes a formula string literal by doubling inner quotes: A"B becomes "A""B".
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

int writeCurrencyTotals(SheetWriter &writer, const SheetCurrencyTotals &totals)
{
    // Sums each row's amounts per currency, column by column; a row with fewer amounts than
    // amountColumns adds nothing to the missing ones, and std::map orders the currencies.
    std::map<QString, QList<Money>> sums;
    for (int r = 0; r < totals.currencies.size(); ++r) {
        QList<Money> &sum = sums[totals.currencies.at(r)];
        sum.resize(totals.amountColumns.size());
        for (int c = 0; c < totals.amountColumns.size() && c < totals.amounts.at(r).size(); ++c)
            sum[c] += totals.amounts.at(r).at(c);
    }
    // An empty list still sums one (empty) row rather than reaching up into the headings.
    const int last = std::max(totals.lastRow, totals.firstRow);
    // The column's data range as letter, first row, colon, letter, last row, such as D4:D10.
    const auto range = [&](int column) {
        const QString letter = SheetWriter::columnName(column);
        return letter + QString::number(totals.firstRow) + QLatin1Char(':') + letter +
               QString::number(last);
    };
    const CellStyle amountStyle = CellStyle::withFormat(kAmountCells, true);
    int row = totals.totalRow;
    // With at most one currency, a single SUM line is enough and the currency cell stays empty; an
    // empty list gets zeros, one per amount column.
    if (sums.size() <= 1) {
        const QList<Money> sum =
            sums.empty() ? QList<Money>(totals.amountColumns.size()) : sums.begin()->second;
        writer.writeText(row, totals.captionColumn, totals.caption, CellStyle::makeBold());
        for (int c = 0; c < totals.amountColumns.size(); ++c)
            writer.writeFormula(row, totals.amountColumns.at(c),
                                QStringLiteral("=SUM(") + range(totals.amountColumns.at(c)) +
                                    QLatin1Char(')'),
                                sum.at(c).toDouble(), amountStyle);
        writer.formatRows(row, row, CellStyle::makeBold());
        return row;
    }
    // Several currencies get one line each from totalRow down, each amount a SUMIF on the currency
    // column so currencies are never added together; rows TL, USD, TL give a TL line then a USD
    // line, and the last written row is returned.
    for (const auto &[currency, sum] : sums) {
        writer.writeText(row, totals.captionColumn, totals.caption, CellStyle::makeBold());
        writer.writeText(row, totals.currencyColumn, currency, CellStyle::makeBold());
        for (int c = 0; c < totals.amountColumns.size(); ++c)
            writer.writeFormula(row, totals.amountColumns.at(c),
                                QStringLiteral("=SUMIF(") + range(totals.currencyColumn) +
                                    QLatin1Char(',') + quotedText(currency) + QLatin1Char(',') +
                                    range(totals.amountColumns.at(c)) + QLatin1Char(')'),
                                sum.at(c).toDouble(), amountStyle);
        writer.formatRows(row, row, CellStyle::makeBold());
        ++row;
    }
    return row - 1;
}

Result writeCashTableSheet(const QString &path, const CashPeriodMovements &movements,
                           const SiteLetterhead &site)
{
    // The movement sheet gets an empty title, leaving only the site name above the headings.
    ExportSheet sheet = screenSheet(site, QString());
    const QStringList captions = cashReportCaptions();
    // One kind per caption in order; the loop indexes this array by caption, so both must keep the
    // same length.
    const ExportKind kinds[] = {ExportKind::Date,   ExportKind::Text,   ExportKind::Text,
                                ExportKind::Amount, ExportKind::Amount, ExportKind::Text,
                                ExportKind::Text,   ExportKind::Text,   ExportKind::Text};
    for (int i = 0; i < captions.size(); ++i)
        sheet.columns << ExportColumn{captions.at(i), kinds[i], 0, false};
    SheetCurrencyTotals totals;
    for (const CashMovementRow &row : movements.rows) {
        sheet.rows << QList<ExportValue>{row.date,          row.documentNumber, row.description,
                                         sideValue(row.in), sideValue(row.out), row.currency,
                                         row.method,        row.type,           row.memberName};
        // The totals get the raw amounts, zeros included, even where the cell is left empty.
        totals.currencies << row.currency;
        totals.amounts << QList<Money>{row.in, row.out};
    }
    SheetWriter writer(path);
    const ExportPlacement placed = writeExportSheet(writer, sheet);
    for (int r = 0; r < movements.rows.size(); ++r)
        if (!movements.rows.at(r).date.isValid())
            writer.formatRows(placed.firstDataRow + r, placed.firstDataRow + r,
                              CellStyle::makeBold());
    // Counting the date column as 1, columns 4 and 5 are Giren Para and Çıkan Para.
    writer.formatRange(placed.firstDataRow, 4, kFormattedRows, 5,
                       CellStyle::withFormat(kAmountCells));
    totals.firstRow = placed.firstDataRow;
    totals.lastRow = placed.lastDataRow;
    // Totals start two rows below the data, leaving one empty row; the SUMIF reads PB in column 6.
    totals.totalRow = placed.lastDataRow + 2;
    totals.captionColumn = 3;
    totals.currencyColumn = 6;
    totals.amountColumns = {4, 5};
    writeCurrencyTotals(writer, totals);
    return writer.close();
}

Result writeCashDetailSheet(const QString &path, const QList<CashMovementRow> &rows, CashSide side,
                            const QString &type, const SiteLetterhead &site)
{
    // The type passed in becomes the sheet title.
    ExportSheet sheet = screenSheet(site, type);
    sheet.columns = {{QStringLiteral("Tarih"), ExportKind::Date, 0, false},
                     {QStringLiteral("Belge No"), ExportKind::Text, 0, false},
                     {QStringLiteral("Açıklama"), ExportKind::Text, 0, false},
                     {side == CashSide::Collections ? QStringLiteral("Tahsilat Tutarı")
                                                    : QStringLiteral("Ödeme Tutarı"),
                      ExportKind::Amount, 0, false},
                     {QStringLiteral("PB"), ExportKind::Text, 0, false},
                     {QStringLiteral("D.Kuru"), ExportKind::Number, 0, false},
                     {QStringLiteral("G"), ExportKind::Text, 0, false}};
    SheetCurrencyTotals totals;
    for (const CashMovementRow &row : rows) {
        // cashRowAmount picks the row's amount for the side, and the same value goes to the cell
        // and to the totals.
        const Money amount = cashRowAmount(row, side);
        sheet.rows << QList<ExportValue>{row.date,     row.documentNumber, row.description, amount,
                                         row.currency, row.rate,           row.inBook};
        totals.currencies << row.currency;
        totals.amounts << QList<Money>{amount};
    }
    SheetWriter writer(path);
    const ExportPlacement placed = writeExportSheet(writer, sheet);
    // Column 4 holds the side's amount and column 6 the rate with five decimals; the SUMIF reads
    // PB in column 5.
    writer.formatRange(placed.firstDataRow, 4, kFormattedRows, 4,
                       CellStyle::withFormat(kAmountCells));
    writer.formatRange(placed.firstDataRow, 6, kFormattedRows, 6,
                       CellStyle::withFormat(QStringLiteral("#,##0.00000")));
    totals.firstRow = placed.firstDataRow;
    totals.lastRow = placed.lastDataRow;
    totals.totalRow = placed.lastDataRow + 2;
    totals.captionColumn = 3;
    totals.currencyColumn = 5;
    totals.amountColumns = {4};
    writeCurrencyTotals(writer, totals);
    return writer.close();
}

Result writeCashTypeTotalsSheet(const QString &path, const QList<CashTypeTotal> &typeTotals,
                                const QDate &from, const QDate &to, const SiteLetterhead &site)
{
    ExportSheet sheet;
    sheet.siteName = site.name;
    sheet.siteAddress = site.addressLine();
    sheet.sitePhone = site.phone;
    sheet.title = cashTwoDateTitle(
        from, to, QStringLiteral(" TARİHLERİ ARASI İŞLEM TÜRLERİNE GÖRE KASA TOPLAMLARI"));
    const QStringList captions = cashTypeReportCaptions();
    sheet.columns = {{captions.at(0), ExportKind::Text, 0, false},
                     {captions.at(1), ExportKind::Text, 0, false},
                     {captions.at(2), ExportKind::Amount, 0, false},
                     {captions.at(3), ExportKind::Amount, 0, false},
                     {captions.at(4), ExportKind::Amount, 0, false}};
    SheetCurrencyTotals totals;
    for (const CashTypeTotal &total : typeTotals) {
        sheet.rows << QList<ExportValue>{total.type, total.currency, total.in, total.out,
                                         total.net()};
        totals.currencies << total.currency;
        totals.amounts << QList<Money>{total.in, total.out, total.net()};
    }
    SheetWriter writer(path);
    const ExportPlacement placed = writeExportSheet(writer, sheet);
    totals.firstRow = placed.firstDataRow;
    totals.lastRow = placed.lastDataRow;
    totals.totalRow = placed.lastDataRow + 2;
    // Columns come from the placement instead of fixed numbers; totals cover in, out and net, so
    // each currency's net total equals its in total minus its out total.
    totals.captionColumn = placed.columnOf.at(0);
    totals.caption = QStringLiteral("DÖNEME AİT KASA TOPLAMLARI");
    totals.currencyColumn = placed.columnOf.at(1);
    totals.amountColumns = {placed.columnOf.at(2), placed.columnOf.at(3), placed.columnOf.at(4)};
    writeCurrencyTotals(writer, totals);
    return writer.close();
}

QString cashRegisterTitle(const QDate &from, const QDate &to)
{
    return cashTwoDateTitle(from, to, QStringLiteral(" TARİHLERİ ARASI GÜNLÜK KASA"));
}

Result writeCashRegisterSheet(const QString &path, const CashRegister &reg,
                              const SiteLetterhead &site)
{
    ExportSheet sheet;
    sheet.siteName = site.name;
    sheet.siteAddress = site.addressLine();
    sheet.sitePhone = site.phone;
    sheet.title = cashRegisterTitle(reg.from, reg.to);
    const QStringList captions = cashRegisterCaptions();
    sheet.columns = {{captions.at(0), ExportKind::Date, 0, false},
                     {captions.at(1), ExportKind::Text, 0, false},
                     {captions.at(2), ExportKind::Text, 0, false}};
    for (int i = 3; i < captions.size(); ++i)
        sheet.columns << ExportColumn{captions.at(i), ExportKind::Amount, 0, false};
    // One row per register line with its computed closing; no currency totals line is written for
    // this sheet.
    for (const CashRegisterLine &line : reg.lines)
        sheet.rows << QList<ExportValue>{line.date, line.currency, line.method,   line.opening,
                                         line.in,   line.out,      line.closing()};
    return writeExportFile(path, sheet);
}

Report cashRegisterReport(const CashRegister &reg, const SiteLetterhead &site,
                          const QDateTime &printedAt)
{
    Report report;
    addCashReportHeader(report, site, cashRegisterTitle(reg.from, reg.to), printedAt);
    report.addColumn(QString(), 10, ColumnKind::LineNumber).widthInMm = true;
    report.addColumn(QStringLiteral("Tarih"), 22, ColumnKind::Date).widthInMm = true;
    report.addColumn(QStringLiteral("Para\nBirimi"), 14).widthInMm = true;
    report.addColumn(QStringLiteral("Ödeme Şekli"), 1);
    for (const QString &caption :
         {QStringLiteral("Gün Başı\nKasa Mevcudu"), QStringLiteral("Kasaya\nGiren"),
          QStringLiteral("Kasadan\nÇıkan"), QStringLiteral("Gün Sonu\nKasa Mevcudu")})
        report.addColumn(caption, 28, ColumnKind::Amount).widthInMm = true;
    // Each row leaves the line-number cell empty as its first value.
    for (const CashRegisterLine &line : reg.lines)
        report.addRow({ReportValue(), line.date, line.currency, line.method, line.opening, line.in,
                       line.out, line.closing()});
    return report;
}

} // namespace dalvira
