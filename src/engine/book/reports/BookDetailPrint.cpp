/*
 * Builds the print reports and the spreadsheet export for the book's income and expense sides. It
 * covers a per-type summary of one side, a numbered detail list in a narrow layout or a wide
 * landscape layout, and the detail list's eight-column sheet. Both Report builders start with
 * addLetterhead, which puts the site's name and address line on top and the print time in the
 * footer. They then add the title, columns, rows and summary rows, in that order. The side chosen
 * through isIncome only switches captions, because the lines arrive already selected, and
 * writeBookDetailExport builds the sheet and passes it to writeExportFile.
 */
#include "book/reports/BookDetailPrint.h"

#include "common/Formats.h"

namespace dalvira {

namespace {

bool isIncome(BookSide side)
{
    return side == BookSide::Income;
}

QString slashDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

void addLetterhead(Report &report, const SiteLetterhead &site, const QDateTime &printedAt)
{
    // The site name is the large bold line (size 12); the address and phone line under it uses the
    // call's defaults.
    report.addTitleText(QStringLiteral("SiteName"), site.name, 12, true);
    report.addTitleText(QStringLiteral("SiteAddress"), site.addressAndPhoneLine());
    // The footer shows when the report was printed, to the minute, not the report's period.
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString nameCaption(BookSide side)
{
    // The last column's caption depends on the side; the wide print and the export both take it
    // from here, as they take the type column's caption from typeCaption.
    return isIncome(side) ? QStringLiteral("Adı Soyadı") : QStringLiteral("Firma Adı");
}

QString typeCaption(BookSide side)
{
    return isIncome(side) ? QStringLiteral("Gelir Türü") : QStringLiteral("Gider Türü");
}

} // namespace

QString bookSideTitle(BookSide side, const QDate &from, const QDate &to)
{
    return (isIncome(side) ? QStringLiteral("GELİRLER") : QStringLiteral("GİDERLER")) +
           QStringLiteral(" ( ") + slashDate(from) + QStringLiteral(" - ") + slashDate(to) +
           QStringLiteral(" )");
}

Report bookSideSummaryReport(const BookSummary &summary, BookSide side, const SiteLetterhead &site,
                             const QDateTime &printedAt, bool printCarried)
{
    const bool income = isIncome(side);
    Report report;
    report.previewTitle =
        QStringLiteral("Tolvek Rapor Önizleme - ") +
        (income ? QStringLiteral("Gelir Özet Tablosu") : QStringLiteral("Gider Özet Tablosu"));
    addLetterhead(report, site, printedAt);
    report.addTitleText(QStringLiteral("Title"),
                        bookSideTitle(side, summary.settings.from, summary.settings.to), 11, true);
    report.alternateShading = true;
    report.addColumn(income ? QStringLiteral("Gelir Adı") : QStringLiteral("Gider Adı"), 3.0);
    report.addColumn(income ? QStringLiteral("Gelir Tutarı") : QStringLiteral("Gider Tutarı"), 1.2,
                     ColumnKind::Amount);
    // Rows keep the order of the summary's own list; no sorting or filtering happens here.
    for (const BookTypeTotal &line : income ? summary.income : summary.expense)
        report.addRow({line.type, line.amount});

    const Money period = income ? summary.periodIncome : summary.periodExpense;
    const Money carried = income ? summary.carriedIncome : summary.carriedExpense;
    // With the caption cleared, the summary holds only the rows added below, each marked total and
    // bold.
    report.summary.totalsCaption.clear();
    const auto summaryRow = [&](const QString &caption, Money amount) {
        ReportRow row;
        row.total = true;
        row.bold = true;
        row.values = {caption, amount};
        report.summary.rows << row;
    };
    summaryRow(income ? QStringLiteral("Dönem Gelirleri") : QStringLiteral("Dönem Giderleri"),
               period);
    // Example: a period of 1500 with 200 carried gives three rows, 1500, 200 and 1700; without
    // printCarried only the 1500 row is printed.
    if (printCarried) {
        summaryRow(income ? QStringLiteral("Devir Gelir") : QStringLiteral("Devir Gider"), carried);
        summaryRow(income ? QStringLiteral("Toplam Gelir") : QStringLiteral("Toplam Gider"),
                   carried + period);
    }
    return report;
}

QString bookDetailPeriodText(const QDate &from, const QDate &to)
{
    return QStringLiteral("Rapor Tarihi:") + formatDate(from) + QStringLiteral(" - ") +
           formatDate(to);
}

Report bookDetailReport(const QList<BookDetailLine> &lines, const BookDetailPrint &print,
                        const SiteLetterhead &site, const QDateTime &printedAt)
{
    // Wide inserts Kayıt Tar. after Belge Tar., adds three columns after the amount and turns the
    // page to landscape; Narrow keeps five columns.
    const bool wide = print.layout == BookDetailLayout::Wide;
    Report report;
    report.previewTitle = QStringLiteral("Tolvek Rapor Önizleme - ") + print.heading;
    if (wide)
        report.orientation = QPageLayout::Landscape;
    addLetterhead(report, site, printedAt);
    report.addTitleText(QStringLiteral("Heading"), print.heading, 11, true);
    // addTitleText returns the added item, so sameLine is set on the period text, which then sits
    // right-aligned on the heading's line.
    report
        .addTitleText(QStringLiteral("Period"), bookDetailPeriodText(print.from, print.to), 9,
                      false, Qt::AlignRight)
        .sameLine = true;
    report.alternateShading = true;

    // The line-number column has no caption, and each row passes an empty ReportValue in that
    // slot.
    report.addColumn(QString(), 10, ColumnKind::LineNumber).widthInMm = true;
    report.addColumn(QStringLiteral("Belge Tar."), 20, ColumnKind::Date).widthInMm = true;
    if (wide)
        report.addColumn(QStringLiteral("Kayıt Tar."), 20, ColumnKind::Date).widthInMm = true;
    report.addColumn(QStringLiteral("Belge No"), 22).widthInMm = true;
    report.addColumn(QStringLiteral("Açıklama"), 2.0);
    // This is read before the amount column is added, so it is that column's index. It is 4 in
    // Narrow (number, Belge Tar., Belge No and Açıklama come first) and 5 in Wide, where Kayıt
    // Tar. is added.
    const int amountColumn = int(report.columns.size());
    report.addColumn(QStringLiteral("Belge Tutarı"), 28, ColumnKind::Amount, true).widthInMm = true;
    if (wide) {
        report.addColumn(QStringLiteral("Ödeme Şekli"), 1.0);
        report.addColumn(typeCaption(print.side), 1.0);
        report.addColumn(nameCaption(print.side), 1.4);
    }

    // Values are pushed in the column order above, with the same wide checks, so narrow rows hold
    // 5 values and wide rows hold 9; a change to the columns needs the same change here.
    for (const BookDetailLine &line : lines) {
        QList<ReportValue> values{ReportValue(), line.documentDate};
        if (wide)
            values << line.recordDate;
        values << line.documentNumber << line.description << line.amount;
        if (wide)
            values << line.method << line.type << line.name;
        report.addRow(values);
    }

    // What came before the period is printed once, at the top, and counted once: the carried
    // sums and the total start from it, the page sums never hold it.
    report.carried.enabled = true;
    report.carried.broughtForwardCaption = QStringLiteral("NAKLİ YEKÜN");
    report.carried.carriedCaption = QStringLiteral("NAKLİ YEKÜN");
    report.carried.onFirstPage = print.broughtForward.has_value();
    // There is one opening value per column, and only the amount column gets broughtForward.
    // Without broughtForward that column also holds a default Money, and onFirstPage and
    // includeOpening stay false.
    report.carried.opening = QList<Money>(report.columns.size());
    report.carried.opening[amountColumn] = print.broughtForward.value_or(Money());
    report.summary.totalsCaption = QStringLiteral("TOPLAM");
    report.summary.includeOpening = print.broughtForward.has_value();
    return report;
}

ExportSheet bookDetailExportSheet(const QList<BookDetailLine> &lines, BookSide side,
                                  const QString &title, const SiteLetterhead &site)
{
    ExportSheet sheet;
    sheet.siteName = site.name;
    // The list has two title rows: the title takes the address's row and the headings the
    // telephone's.
    sheet.title = title;
    sheet.layout.titleRow = 2;
    sheet.layout.headingRow = 3;
    sheet.layout.numbered = false;
    // The sheet always has all eight columns, whatever the print layout, and only Belge Tutarı has
    // its last field set true. Each row below lists the line's fields in this same order.
    sheet.columns = {{QStringLiteral("Belge Tar."), ExportKind::Date, 11, false},
                     {QStringLiteral("Kayıt Tar."), ExportKind::Date, 11, false},
                     {QStringLiteral("Belge No"), ExportKind::Text, 10, false},
                     {QStringLiteral("Açıklama"), ExportKind::Text, 30, false},
                     {QStringLiteral("Belge Tutarı"), ExportKind::Amount, 14, true},
                     {QStringLiteral("Ödeme Şekli"), ExportKind::Text, 12, false},
                     {typeCaption(side), ExportKind::Text, 16, false},
                     {nameCaption(side), ExportKind::Text, 20, false}};
    for (const BookDetailLine &line : lines)
        sheet.rows << QList<ExportValue>{line.documentDate, line.recordDate, line.documentNumber,
                                         line.description,  line.amount,     line.method,
                                         line.type,         line.name};
    return sheet;
}

Result writeBookDetailExport(const QString &path, const QList<BookDetailLine> &lines, BookSide side,
                             const QString &title, const SiteLetterhead &site)
{
    // Returns writeExportFile's Result unchanged; the sheet is built fresh on every call.
    return writeExportFile(path, bookDetailExportSheet(lines, side, title, site));
}

} // namespace dalvira
