/*
 * Builds a period's listing of one side of the operating book and renders it as a printed report,
 * as CSV text and as a spreadsheet file. loadBookList reads the period's lines and brought-forward
 * amount through BookStore and keeps only counted lines; the three renderers then work from the
 * resulting BookList alone. Each rendering shows the opening, never below zero, once at the head
 * and again in the totals. The CSV and the sheet share columnCaptions and partyCells, so columns
 * I-M line up in both, and on the expense side the fifth party column holds the quantity.
 */
#include "book/print/BookList.h"

#include "book/entry/BookStore.h"
#include "common/Formats.h"
#include "spreadsheet/CsvText.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

bool isIncome(BookSide side)
{
    return side == BookSide::Income;
}

// Inserts a space only when both parts are non-empty, so a type with no name stays as the type
// alone.
QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QLatin1Char(' ') + second;
}

// Thirteen captions: eight shared, then five that depend on the side; the expense side names
// "S.Kodu" twice, first for the supplier and then for the stock, in the order partyCells fills
// them.
QStringList columnCaptions(BookSide side)
{
    const bool income = isIncome(side);
    QStringList captions{QStringLiteral("Sıra No"),
                         QStringLiteral("Belge Tar."),
                         QStringLiteral("Belge No"),
                         QStringLiteral("Kayıt Tar."),
                         QStringLiteral("Açıklama"),
                         QStringLiteral("Ödeme Şekli"),
                         income ? QStringLiteral("Gelir Türü") : QStringLiteral("Gider Türü"),
                         QStringLiteral("Belge Tutarı")};
    if (income)
        captions << QStringLiteral("Kayıt No") << QStringLiteral("Adı ve Soyadı")
                 << QStringLiteral("Blok") << QStringLiteral("Daire")
                 << QStringLiteral("Daire Sahibi");
    else
        captions << QStringLiteral("S.Kodu") << QStringLiteral("Satıcı Firma Adı")
                 << QStringLiteral("S.Kodu") << QStringLiteral("Stok Adı")
                 << QStringLiteral("Miktarı");
    return captions;
}

// The texts of columns I-M of a line.
QStringList partyCells(BookSide side, const BookLine &line)
{
    // A flat number of 0 or below prints as an empty cell.
    if (isIncome(side))
        return {line.flatNumber > 0 ? QString::number(line.flatNumber) : QString(), line.name,
                line.block, line.flat, line.ownerName};
    // The fifth expense cell is left empty for the caller to fill with the quantity.
    return {line.supplierCode, line.name, line.stockCode, line.stockName, QString()};
}

double totalQuantity(const BookList &list)
{
    double sum = 0;
    for (const BookLine &line : list.lines)
        sum += line.quantity;
    return sum;
}

// An invalid date becomes an empty cell instead of a formatted invalid date.
QString csvDate(const QDate &date)
{
    return date.isValid() ? formatDate(date) : QString();
}

QString csvQuantity(double quantity)
{
    // A zero quantity becomes an empty cell.
    return quantity == 0 ? QString() : formatAmount(quantity);
}

} // namespace

Money BookList::opening() const
{
    // A negative brought-forward amount is shown as zero.
    return broughtForward > Money() ? broughtForward : Money();
}

Money BookList::linesTotal() const
{
    Money total;
    for (const BookLine &line : lines)
        total += line.amount;
    return total;
}

QString BookList::title() const
{
    QString text = formatDate(from) + QStringLiteral(" - ") + formatDate(to) +
                   (isIncome(side) ? QStringLiteral(" TARİHLERİ ARASI GELİRLER")
                                   : QStringLiteral(" TARİHLERİ ARASI GİDERLER"));
    if (!paymentMethod.isEmpty())
        text += QStringLiteral(" (") + paymentMethod + QLatin1Char(')');
    return text;
}

ResultOf<BookList> loadBookList(const QSqlDatabase &db, const BookListRequest &request)
{
    // Either failure returns only its message; no partial list is built.
    const BookStore store(db, request.side);
    auto lines = store.loadPeriod(request.from, request.to, request.paymentMethod);
    if (!lines)
        return ResultOf<BookList>::failure(lines.message());
    BroughtForwardFilter filter;
    filter.start = request.bookStart;
    filter.yearly = request.yearly;
    // With no receipt date, the period start stands in for it, so a yearly filter counts from 1
    // January of the year the period starts in.
    filter.receiptDate = request.receiptDate.isValid() ? request.receiptDate : request.from;
    // The brought-forward amount covers the counted lines stored before the period's first day.
    filter.periodStart = request.from;
    filter.paymentMethod = request.paymentMethod;
    const auto broughtForward = store.broughtForward(filter);
    if (!broughtForward)
        return ResultOf<BookList>::failure(broughtForward.message());

    BookList list;
    list.side = request.side;
    list.from = request.from;
    list.to = request.to;
    list.paymentMethod = request.paymentMethod;
    list.broughtForward = broughtForward.value();
    // loadPeriod returns uncounted lines as well; they are dropped here, so the listing and its
    // totals hold only counted lines.
    for (const BookLine &line : lines.value())
        if (line.counted())
            list.lines << line;
    return list;
}

Report bookListReport(const BookList &list, BookListLayout layout, const SiteLetterhead &site,
                      const QDateTime &printedAt)
{
    const bool income = isIncome(list.side);
    Report report;
    report.previewTitle = QStringLiteral("Tolvek Rapor Önizleme - ") +
                          (income ? QStringLiteral("GELİRLER") : QStringLiteral("GİDERLER"));
    if (layout == BookListLayout::Wide)
        report.orientation = QPageLayout::Landscape;
    report.addPageHeaderText(QStringLiteral("SiteName"), site.name, 12, true);
    report.addPageHeaderText(QStringLiteral("SiteAddress"), site.addressAndPhoneLine());
    report.addPageHeaderText(QStringLiteral("Title"), list.title(), 10, true);
    report
        .addPageHeaderText(QStringLiteral("Printed"),
                           printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")), 9, false,
                           Qt::AlignRight)
        .sameLine = true;
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));

    // Fixed columns are sized in millimetres; the type and description columns below get width 1
    // without widthInMm.
    report.addColumn(QString(), 10, ColumnKind::LineNumber).widthInMm = true;
    report.addColumn(QStringLiteral("BELGE\nTARİHİ"), 20, ColumnKind::Date).widthInMm = true;
    report.addColumn(QStringLiteral("BELGE NO"), 22).widthInMm = true;
    report.addColumn(QStringLiteral("KAYIT\nTARİHİ"), 20, ColumnKind::Date).widthInMm = true;
    const QString typeCaption =
        income ? QStringLiteral("GELİR TÜRÜ") : QStringLiteral("GİDER TÜRÜ");
    // Described drops the type column and Typed drops the description; every other layout prints
    // both.
    const bool typed = layout != BookListLayout::Described;
    const bool described = layout != BookListLayout::Typed;
    if (typed)
        report.addColumn(typeCaption, 1);
    if (described)
        report.addColumn(QStringLiteral("AÇIKLAMA"), 1);
    // Taken before the amount column is added, so it is that column's index: four fixed columns
    // plus type and description give index 6.
    const int amountColumn = int(report.columns.size());
    report
        .addColumn(income ? QStringLiteral("GELİR\nTUTARI") : QStringLiteral("GİDER\nTUTARI"), 28,
                   ColumnKind::Amount, true)
        .widthInMm = true;

    for (const BookLine &line : list.lines) {
        // Values follow the column order; the first is empty because the line-number column is
        // filled by the report.
        QList<ReportValue> values{ReportValue(), line.documentDate, line.documentNumber,
                                  line.recordDate};
        if (typed)
            values << joined(line.type,
                             layout == BookListLayout::TypedOwner ? line.ownerName : line.name);
        if (described)
            values << line.description;
        values << line.amount;
        report.addRow(values);
    }

    // The opening is printed once, on the first line, and counted once: the carried sums and
    // the grand total start from it, the page sums never include it.
    report.carried.enabled = true;
    report.carried.broughtForwardCaption = QStringLiteral("NAKLİ YEKÜN");
    report.carried.onFirstPage = true;
    report.carried.pageSumCaption = QStringLiteral("SAYFA TOPLAMI");
    report.carried.carriedCaption = QStringLiteral("SAYFA NAKLİ YEKÜNÜ");
    report.carried.footOnLastPage = true;
    // One opening per column, all zero except the amount column.
    report.carried.opening = QList<Money>(report.columns.size());
    report.carried.opening[amountColumn] = list.opening();
    report.summary.totalsCaption = QStringLiteral("GENEL TOPLAM");
    report.summary.includeOpening = true;
    return report;
}

QString bookListCsv(const BookList &list)
{
    const bool income = isIncome(list.side);
    const QStringList captions = columnCaptions(list.side);
    // Fills a row out to the thirteen captions so every CSV line has the same number of fields.
    const auto padded = [&](QStringList cells) {
        while (cells.size() < captions.size())
            cells << QString();
        return cells;
    };

    QString text = csvLine(captions);
    // The brought-forward row is dated the day before the period and puts its caption in the type
    // column and the opening in the amount column.
    text += csvLine(padded({QString(), QString(), QString(), csvDate(list.from.addDays(-1)),
                            QString(), QString(), QStringLiteral("NAKLİ YEKÜN"),
                            formatAmount(list.opening().toDouble())}));
    int number = 0;
    for (const BookLine &line : list.lines) {
        // Lines are numbered from 1 in listing order.
        QStringList cells{QString::number(++number),
                          csvDate(line.documentDate),
                          line.documentNumber,
                          csvDate(line.recordDate),
                          line.description,
                          line.paymentMethod,
                          line.type,
                          formatAmount(line.amount.toDouble())};
        cells += partyCells(list.side, line);
        // Overwrites the empty fifth party cell with the quantity.
        if (!income)
            cells.last() = csvQuantity(line.quantity);
        text += csvLine(cells);
    }
    // Income totals hold eight cells and are padded; expense totals add four empties and the
    // summed quantity, reaching all thirteen.
    QStringList total{QString(),
                      QString(),
                      QString(),
                      QString(),
                      QStringLiteral("TOPLAM TUTARLAR"),
                      QString(),
                      QString(),
                      formatAmount(list.grandTotal().toDouble())};
    if (!income)
        total << QString() << QString() << QString() << QString()
              << csvQuantity(totalQuantity(list));
    text += csvLine(padded(total));
    return text;
}

Result writeBookListExport(const QString &path, const BookList &list, const SiteLetterhead &site)
{
    // Column letters map to the sheet's 1-based column numbers, A = 1 through M = 13.
    enum Col { A = 1, B, C, D, E, F, G, H, I, J, K, L, M };
    const bool income = isIncome(list.side);
    SheetWriter sheet(path);
    const CellStyle bold = CellStyle::makeBold();

    // Rows 1-4 carry the letterhead and the title; the captions and the brought-forward row follow
    // at their fixed rows.
    sheet.writeText(1, A, site.name, CellStyle::makeBold(14));
    sheet.writeText(2, A, site.addressLine(), CellStyle::makeBold(11));
    sheet.writeText(3, A, QStringLiteral("Tel: ") + site.phone, CellStyle::makeBold(11));
    QString title = formatDate(list.from) + QLatin1Char('-') + formatDate(list.to) +
                    (income ? QStringLiteral(" Tarihleri Arası İşletme Gelir Hareketleri")
                            : QStringLiteral(" Tarihleri Arası İşletme Gider Hareketleri"));
    if (!list.paymentMethod.isEmpty())
        title += QStringLiteral(" (") + list.paymentMethod + QLatin1Char(')');
    sheet.writeText(4, A, title, CellStyle::makeBold(11));

    const QStringList captions = columnCaptions(list.side);
    for (int c = 0; c < captions.size(); ++c)
        sheet.writeText(kBookListHeadingRow, A + c, captions.at(c), bold);
    sheet.writeDate(kBookListBroughtForwardRow, D, list.from.addDays(-1), bold);
    sheet.writeText(kBookListBroughtForwardRow, G, QStringLiteral("NAKLİ YEKÜN"), bold);
    sheet.writeNumber(kBookListBroughtForwardRow, H, list.opening().toDouble(),
                      CellStyle::withFormat(QStringLiteral("#,##0.00"), true));

    int row = kBookListFirstLineRow;
    // Writes only non-empty texts, so an empty value leaves its cell blank.
    const auto text = [&](int column, const QString &value) {
        if (!value.isEmpty())
            sheet.writeText(row, column, value);
    };
    for (const BookLine &line : list.lines) {
        // Line numbers restart at 1 on the first line row.
        sheet.writeInteger(row, A, row - kBookListFirstLineRow + 1);
        sheet.writeDate(row, B, line.documentDate);
        text(C, line.documentNumber);
        sheet.writeDate(row, D, line.recordDate);
        text(E, line.description);
        text(F, line.paymentMethod);
        text(G, line.type);
        sheet.writeNumber(row, H, line.amount.toDouble());
        const QStringList party = partyCells(list.side, line);
        for (int c = 0; c < party.size(); ++c)
            text(I + c, party.at(c));
        // A zero quantity leaves the cell blank, matching the CSV.
        if (!income && line.quantity != 0)
            sheet.writeNumber(row, M, line.quantity);
        ++row;
    }
    // With no lines this falls back to the brought-forward row, so the total row always sits two
    // rows below the last filled row, leaving one blank row between.
    const int lastRow = qMax(row - 1, int(kBookListBroughtForwardRow));
    const int totalRow = lastRow + 2;
    sheet.writeText(totalRow, E, QStringLiteral("TOPLAM TUTARLAR"));
    // The formula sums column H from row 7 through lastRow; the grand total is passed as the
    // cell's stored value.
    sheet.writeFormula(totalRow, H, QStringLiteral("=SUM(H7:H%1)").arg(lastRow),
                       list.grandTotal().toDouble());
    if (!income)
        sheet.writeFormula(totalRow, M, QStringLiteral("=SUM(M7:M%1)").arg(lastRow),
                           totalQuantity(list));
    sheet.formatRange(totalRow, A, totalRow, income ? H : M, bold);
    const CellStyle amounts = CellStyle::withFormat(QStringLiteral("#,##0.00"));
    // The amount format reaches down to row 25000, so rows added by hand below the listing are
    // formatted too.
    sheet.formatRange(kBookListHeadingRow, H, 25000, H, amounts);
    if (!income)
        sheet.formatRange(kBookListHeadingRow, M, 25000, M, amounts);
    sheet.fitColumnWidths(kBookListHeadingRow);
    // Any write failure surfaces as the result of close.
    return sheet.close();
}

} // namespace dalvira
