/*
 * Turns a built MethodMovements into output. methodMovementsGrid lays it out once as rows of
 * texts: the opening row, one row per movement, a blank row and the totals row. The CSV, the
 * fixed-width print report and the spreadsheet export all read that grid, and each takes its own
 * subset of columns. The export pairs each grid row with gridAmounts, which must list the same
 * rows in the same order, so that the amount cells become numbers rather than texts.
 */
#include "book/reports/MethodMovementsPrint.h"

#include "common/Formats.h"
#include "spreadsheet/CsvText.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

// Grid columns.
enum Column {
    // The enum values index both the captions and every grid row, so their order must match
    // methodMovementsCaptions.
    Number,
    DocumentDate,
    DocumentNumber,
    RecordDate,
    Description,
    In,
    Out,
    Balance,
    Method,
    Type,
    Name,
    Side,
    Id,
    // The column count sizes every empty row, so each row has one cell per caption.
    ColumnCount
};

// The export writes only Number through Type; Name, Side and Id appear only in the grid and the
// CSV.
constexpr int kExportedColumns = 10;

QString slashDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString amountText(Money amount)
{
    // A zero amount gives an empty cell, so a movement shows a figure only on its own side.
    return amount.isZero() ? QString() : formatAmount(amount.toDouble(), kAmountFormatNoZero);
}

QStringList emptyRow()
{
    return QStringList(ColumnCount);
}

// The amounts of one grid row, for the export: nullopt where the cell is empty.
struct RowAmounts
{
    std::optional<Money> in, out, balance;
};

// Row r here must match grid row r in methodMovementsGrid: the opening row (balance only), the
// movements, the blank row and the totals row.
QList<RowAmounts> gridAmounts(const MethodMovements &m)
{
    QList<RowAmounts> amounts;
    amounts << RowAmounts{std::nullopt, std::nullopt, m.opening};
    for (const MethodMovementRow &row : m.rows)
        amounts << RowAmounts{row.in, row.out, row.balance};
    amounts << RowAmounts{};
    amounts << RowAmounts{m.totalIn, m.totalOut, m.closing()};
    return amounts;
}

QString fitted(const QString &text, int width, bool right = false)
{
    // The text is cut first, then padded. For example, "Açıklama" at width 4 becomes "Açık", and
    // "12,50" right-aligned at width 8 becomes three spaces followed by "12,50".
    const QString cut = text.left(width);
    return right ? cut.rightJustified(width) : cut.leftJustified(width);
}

} // namespace

QString methodMovementsMethodText(const MethodMovements &movements)
{
    return movements.method ? *movements.method : QStringLiteral("Toplam");
}

QString methodMovementsPeriodText(const MethodMovements &movements)
{
    return QStringLiteral("Rapor Tarihi: ") + slashDate(movements.from) + QStringLiteral(" - ") +
           slashDate(movements.to);
}

QStringList methodMovementsCaptions()
{
    return {QStringLiteral("SN"),
            QStringLiteral("Belge Tar."),
            QStringLiteral("Belge No"),
            QStringLiteral("Kayıt Tar."),
            QStringLiteral("Açıklama"),
            QStringLiteral("Giren Tutar"),
            QStringLiteral("Çıkan Tutar"),
            QStringLiteral("Bakiye"),
            QStringLiteral("Ödeme Şekli"),
            QStringLiteral("İşlem Türü"),
            QStringLiteral("Adı Soyad / Firma Adı"),
            QStringLiteral("Gel/Gid"),
            QStringLiteral("Kayıt No")};
}

QList<QStringList> methodMovementsGrid(const MethodMovements &movements)
{
    QList<QStringList> grid;
    QStringList opening = emptyRow();
    opening[Description] = QStringLiteral("DÖNEM BAŞI");
    // Unlike amountText, the balance is always formatted, so a zero opening balance still prints a
    // figure.
    opening[Balance] = formatAmount(movements.opening.toDouble());
    grid << opening;
    for (const MethodMovementRow &row : movements.rows) {
        QStringList cells = emptyRow();
        const bool income = row.side == BookSide::Income;
        cells[Number] = QString::number(row.number);
        cells[DocumentDate] = slashDate(row.documentDate);
        cells[DocumentNumber] = row.documentNumber;
        cells[RecordDate] = slashDate(row.recordDate);
        cells[Description] = row.description;
        cells[In] = amountText(row.in);
        cells[Out] = amountText(row.out);
        cells[Balance] = formatAmount(row.balance.toDouble());
        cells[Method] = row.method;
        cells[Type] = row.type;
        cells[Name] = row.name;
        cells[Side] = income ? QStringLiteral("Gelir") : QStringLiteral("Gider");
        cells[Id] = QString::number(row.id);
        grid << cells;
    }
    grid << emptyRow();
    QStringList total = emptyRow();
    total[Description] = QStringLiteral("TOPLAM TUTAR");
    total[In] = formatAmount(movements.totalIn.toDouble());
    total[Out] = formatAmount(movements.totalOut.toDouble());
    total[Balance] = formatAmount(movements.closing().toDouble());
    grid << total;
    return grid;
}

QString methodMovementsCsv(const MethodMovements &movements)
{
    QString text = csvLine(methodMovementsCaptions());
    for (const QStringList &row : methodMovementsGrid(movements))
        text += csvLine(row);
    return text;
}

Report methodMovementsReport(const MethodMovements &movements, const SiteLetterhead &site,
                             const QDateTime &printedAt)
{
    Report report;
    report.previewTitle = QStringLiteral("Tolvek Rapor Önizleme - Hareket Raporu");
    report.addTitleText(QStringLiteral("SiteName"), site.name, 12, true);
    report.addTitleText(QStringLiteral("Method"),
                        QStringLiteral("Ödeme Aracı: ") + methodMovementsMethodText(movements), 11,
                        true);
    report.addTitleText(QStringLiteral("Period"), methodMovementsPeriodText(movements));
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));

    // Prints seven of the columns. The widths add up to 94 characters, the same as the dash rule
    // below.
    const auto line = [](const QStringList &cells) {
        return fitted(cells.at(Number), 4) + fitted(cells.at(RecordDate), 11) +
               fitted(cells.at(DocumentNumber), 9) + fitted(cells.at(Description), 28) +
               fitted(cells.at(In), 14, true) + fitted(cells.at(Out), 14, true) +
               fitted(cells.at(Balance), 14, true);
    };
    report.fixedHeaderLines << line(methodMovementsCaptions());
    report.fixedHeaderLines << QString(4 + 11 + 9 + 28 + 3 * 14, QLatin1Char('-'));
    for (const QStringList &cells : methodMovementsGrid(movements)) {
        const QString text = line(cells);
        // The blank separator row is all spaces after fitting; it is stored as an empty line
        // instead.
        report.fixedLines << (text.trimmed().isEmpty() ? QString() : text);
    }
    return report;
}

Result writeMethodMovementsExport(const QString &path, const MethodMovements &movements,
                                  const SiteLetterhead &site)
{
    SheetWriter writer(path);
    writer.writeText(1, 1, site.name);
    writer.writeText(2, 1, methodMovementsMethodText(movements));
    writer.writeText(3, 1, methodMovementsPeriodText(movements));
    writer.formatRows(1, 3, CellStyle::makeBold(14));
    const QStringList captions = methodMovementsCaptions();
    // Row 4 takes the first ten captions, matching kExportedColumns.
    for (int c = 0; c < kExportedColumns; ++c)
        writer.writeText(4, c + 1, captions.at(c));
    writer.formatRows(4, 4, CellStyle::makeBold(12));

    const CellStyle amountStyle = CellStyle::withFormat(QString::fromLatin1(kAmountFormat));
    const QList<QStringList> grid = methodMovementsGrid(movements);
    const QList<RowAmounts> amounts = gridAmounts(movements);
    for (int r = 0; r < grid.size(); ++r) {
        const int row = 5 + r;
        for (int c = 0; c < kExportedColumns; ++c) {
            // Amount columns are skipped here and written as numbers from gridAmounts below, so
            // the spreadsheet can calculate with them.
            if (c == In || c == Out || c == Balance)
                continue;
            // Empty texts are not written, so those cells stay blank in the sheet.
            if (!grid.at(r).at(c).isEmpty())
                writer.writeText(row, c + 1, grid.at(r).at(c));
        }
        const RowAmounts &a = amounts.at(r);
        const std::pair<int, std::optional<Money>> cells[] = {
            {In, a.in}, {Out, a.out}, {Balance, a.balance}};
        for (const auto &[column, amount] : cells)
            if (amount && !amount->isZero())
                writer.writeNumber(row, column + 1, amount->toDouble(), amountStyle);
    }
    writer.fitColumnWidths(4);
    return writer.close();
}

} // namespace dalvira
