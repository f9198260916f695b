/*
 * Collects one worksheet in memory and writes it as an xlsx workbook in close(). The write calls
 * store values with their own styles in a map keyed by row and column, range formats in a list,
 * and widths in maps; nothing reaches the disk before close(). close() loads the xlsx library,
 * applies whole-row and whole-column formats, sets column widths (fixed, fitted or minimum),
 * writes each cell with the ranges' style merged under its own, and commits through an OutputFile.
 * The first bad cell address fails the save, and close() returns the same result on every later
 * call.
 */
#include "SheetWriter.h"

#include "SheetValueText.h"
#include "XlsxLibrary.h"
#include "storage/OutputFile.h"
#include "storage/StorageErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>

namespace dalvira {

namespace {

// The default font of a new workbook; widths are counted in its characters.
constexpr double kDefaultFontSize = 11.0;
// Upper bound, in character widths, on a fitted width; a 300-character text still yields 100.
constexpr double kMaxFittedWidth = 100.0;
// Cells hold at most this many characters.
constexpr qsizetype kMaxTextLength = 32767;

// Message for any failed save: the path with the platform's separators, then the reason.
QString saveFailed(const QString &path, const QString &reason)
{
    return QStringLiteral("\"%1\" dosyası kaydedilemedi. Sistem Mesajı: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Each listed zip error gets the same compression message; codes not listed fall back to the
// library's own error text.
QString reasonOf(const sheetio::XlsxLibrary &lxw, lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("Bellek yetersiz.");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("Dosya oluşturulamadı.");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("Geçici dosya oluşturulamadı ya da okunamadı.");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("Dosya sıkıştırılırken hata oluştu (disk dolu olabilir).");
    default:
        return QString::fromUtf8(lxw.strerror(error));
    }
}

// Sheet names may not hold []:*?/\ and are at most 31 characters long.
QString validSheetName(const QString &name)
{
    // Drops the forbidden characters, then cuts to 31 and trims; "Gelir: Mart*" becomes "Gelir
    // Mart".
    QString valid;
    for (const QChar c : name) {
        if (!QStringLiteral("[]:*?/\\").contains(c))
            valid += c;
    }
    valid = valid.left(31).trimmed();
    // Apostrophes are stripped from both ends after the cut; a name left empty becomes "Sayfa1".
    while (valid.startsWith(QLatin1Char('\'')))
        valid.remove(0, 1);
    while (valid.endsWith(QLatin1Char('\'')))
        valid.chop(1);
    return valid.isEmpty() ? QStringLiteral("Sayfa1") : valid;
}

// Characters the number occupies when shown with the format: decimals and grouping as the
// format asks ("#,##0.00" -> 1.234,56), the shortest form otherwise.
qsizetype shownNumberLength(double value, const QString &format)
{
    // Only the first section (positive numbers) is measured; a format without a 0 placeholder
    // falls back to the plain number text.
    const QString section = format.section(QLatin1Char(';'), 0, 0);
    if (section.isEmpty() || !section.contains(QLatin1Char('0')))
        return numberCellText(value).size();
    const qsizetype point = section.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0) {
        // Counts the 0 and # placeholders after the decimal point; "0.00" gives 2.
        for (qsizetype i = point + 1; i < section.size() && (section.at(i) == QLatin1Char('0') ||
                                                             section.at(i) == QLatin1Char('#'));
             ++i)
            ++decimals;
    }
    const QString digits = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype integerDigits = decimals > 0 ? digits.indexOf(QLatin1Char('.')) : digits.size();
    const bool grouped =
        section.left(point >= 0 ? point : section.size()).contains(QLatin1Char(','));
    // One separator per full group of three beyond the first, plus one for a minus sign: -1234.5
    // with "#,##0.00" gives "1234.50" (7) + 1 + 1 = 9, as in -1.234,50.
    return digits.size() + (grouped ? (integerDigits - 1) / 3 : 0) + (value < 0 ? 1 : 0);
}

std::string utf8(const QString &text)
{
    // Qt's toStdString produces UTF-8, the encoding the library takes for its strings.
    return text.toStdString();
}

// Workbook strings write characters XML cannot hold as _xHHHH_; a text that holds such a
// sequence itself keeps it by escaping its underscore (_x005F_), or viewers would decode it.
std::string cellTextUtf8(const QString &text)
{
    // Texts without "_x" skip the regular expression. The lookahead replaces only the underscore:
    // "a_x0041_b" becomes "a_x005F_x0041_b".
    if (!text.contains(QLatin1String("_x")))
        return utf8(text);
    static const QRegularExpression literal(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString escaped = text;
    escaped.replace(literal, QStringLiteral("_x005F_"));
    return utf8(escaped);
}

} // namespace

CellStyle CellStyle::makeBold(double fontSize)
{
    CellStyle style;
    style.bold = true;
    // A size of zero or less leaves the font size unset, so ranges or the default decide it.
    if (fontSize > 0)
        style.fontSize = fontSize;
    return style;
}

CellStyle CellStyle::withFormat(const QString &numberFormat, bool bold)
{
    CellStyle style;
    style.numberFormat = numberFormat;
    // A non-bold style leaves bold unset rather than false, so merging it does not clear bold
    // coming from a range.
    if (bold)
        style.bold = true;
    return style;
}

CellStyle CellStyle::mergedWith(const CellStyle &over) const
{
    // Each field that over has set replaces this one's, including a bold set to false; an empty
    // number format keeps this style's format.
    CellStyle merged = *this;
    if (over.bold)
        merged.bold = over.bold;
    if (over.fontSize)
        merged.fontSize = over.fontSize;
    if (!over.numberFormat.isEmpty())
        merged.numberFormat = over.numberFormat;
    return merged;
}

// The sheet name is made valid once here, so close() passes it to the library as is.
SheetWriter::SheetWriter(QString path, QString sheetName)
    : m_path(std::move(path)), m_sheetName(validSheetName(sheetName))
{
}

bool SheetWriter::checkAddress(int row, int column)
{
    // Rows and columns are 1-based here and become the library's 0-based indices only in close().
    if (row >= 1 && row <= kMaxRow && column >= 1 && column <= kMaxColumn)
        return true;
    // Only the first bad address is kept; the bad cell is dropped, and close() fails the whole
    // save with this message.
    if (m_addressError.isEmpty())
        m_addressError =
            QStringLiteral("Geçersiz hücre adresi: satır %1, sütun %2.").arg(row).arg(column);
    return false;
}

void SheetWriter::put(int row, int column, Value value, const CellStyle &style)
{
    if (!checkAddress(row, column))
        return;
    // A second write to the same address replaces the first value and style.
    m_cells[{row, column}] = Cell{std::move(value), style};
}

void SheetWriter::writeText(int row, int column, const QString &text, const CellStyle &style)
{
    // Text beyond the cell limit is cut to kMaxTextLength UTF-16 units.
    put(row, column, text.left(kMaxTextLength), style);
}

void SheetWriter::writeInteger(int row, int column, qint64 value, const CellStyle &style)
{
    // Stored as a double; magnitudes beyond 2^53 round to the nearest representable value.
    put(row, column, double(value), style);
}

void SheetWriter::writeNumber(int row, int column, double value, const CellStyle &style)
{
    // NaN and infinities cannot be stored; the cell is kept empty but keeps its style.
    if (std::isfinite(value))
        put(row, column, value, style);
    else
        put(row, column, std::monostate{}, style);
}

void SheetWriter::writeDate(int row, int column, const QDate &date, const CellStyle &style)
{
    if (!date.isValid()) {
        put(row, column, std::monostate{}, style);
        return;
    }
    // Spreadsheets have no dates before 1900; such a date stays readable as text.
    if (date.year() < 1900 || date.year() > 9999) {
        put(row, column, date.toString(QStringLiteral("dd.MM.yyyy")), style);
        return;
    }
    // Dates from 1900 to 9999 are stored as dates; close() gives them kDateFormat when no number
    // format applies.
    put(row, column, date, style);
}

void SheetWriter::writeFormula(int row, int column, const QString &formula, double value,
                               const CellStyle &style)
{
    // The value is the cached result shown until the formula is recalculated; a non-finite one is
    // stored as 0.
    put(row, column, Formula{formula, std::isfinite(value) ? value : 0.0}, style);
}

void SheetWriter::formatRange(int firstRow, int firstColumn, int lastRow, int lastColumn,
                              const CellStyle &style)
{
    // A range outside the sheet is cut to it; formatting never stops an export.
    firstRow = qBound(1, firstRow, kMaxRow);
    // Example: formatRange(0, 2, 5, 3) covers rows 1-5, columns 2-3; a reversed range such as rows
    // 10 to 3 is dropped.
    lastRow = qBound(1, lastRow, kMaxRow);
    firstColumn = qBound(1, firstColumn, kMaxColumn);
    lastColumn = qBound(1, lastColumn, kMaxColumn);
    if (firstRow > lastRow || firstColumn > lastColumn)
        return;
    // Later ranges override earlier ones where they overlap, because styleAt merges them in this
    // order.
    m_formats.append({firstRow, firstColumn, lastRow, lastColumn, style});
}

void SheetWriter::formatRows(int firstRow, int lastRow, const CellStyle &style)
{
    // Spanning every column is what makes close() apply it as a row format.
    formatRange(firstRow, 1, lastRow, kMaxColumn, style);
}

void SheetWriter::formatColumns(int firstColumn, int lastColumn, const CellStyle &style)
{
    // Spanning every row is what makes close() apply it as a column format.
    formatRange(1, firstColumn, kMaxRow, lastColumn, style);
}

void SheetWriter::setColumnWidth(int column, double width)
{
    // A fixed width wins over fitting and minimum widths in close(); invalid columns and widths of
    // zero or less are ignored.
    if (column >= 1 && column <= kMaxColumn && width > 0)
        m_fixedWidths.insert(column, width);
}

void SheetWriter::setMinimumColumnWidth(int column, double width)
{
    // A minimum takes effect in close() only for columns that appear through cells, whole-column
    // formats or fixed widths.
    if (column >= 1 && column <= kMaxColumn && width > 0)
        m_minimumWidths.insert(column, width);
}

void SheetWriter::fitColumnWidths(int firstRow, int lastRow)
{
    // Only records the request; close() measures the cells in rows firstRow to lastRow.
    m_fit = true;
    m_fitFirstRow = firstRow;
    m_fitLastRow = lastRow;
}

QString SheetWriter::columnName(int column)
{
    QString name;
    // Bijective base 26: column 28 gives B from (28-1)%26 = 1, then n = 27/26 = 1 gives A, so
    // "AB"; column 26 gives "Z".
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QString SheetWriter::cellName(int row, int column)
{
    // For example row 5, column 3 gives "C5".
    return columnName(column) + QString::number(row);
}

CellStyle SheetWriter::styleAt(int row, int column, const CellStyle &own) const
{
    // Starts from an empty style, merges each covering range in order, then the cell's own style
    // on top.
    CellStyle style;
    for (const RangeFormat &f : m_formats) {
        if (row >= f.firstRow && row <= f.lastRow && column >= f.firstColumn &&
            column <= f.lastColumn)
            style = style.mergedWith(f.style);
    }
    return style.mergedWith(own);
}

double SheetWriter::fittedWidth(int column) const
{
    double widest = 0;
    // Scans every stored cell, so each fitted column costs a pass over all cells.
    for (const auto &[address, cell] : m_cells) {
        const auto [row, cellColumn] = address;
        if (cellColumn != column || row < m_fitFirstRow || row > m_fitLastRow)
            continue;
        const CellStyle style = styleAt(row, column, cell.style);
        qsizetype length = 0;
        if (const auto *text = std::get_if<QString>(&cell.value)) {
            // Multi-line text is as wide as its longest line.
            for (const QString &line : text->split(QLatin1Char('\n')))
                length = qMax(length, line.size());
        } else if (const auto *number = std::get_if<double>(&cell.value)) {
            length = shownNumberLength(*number, style.numberFormat);
        } else if (const auto *formula = std::get_if<Formula>(&cell.value)) {
            length = shownNumberLength(formula->value, style.numberFormat);
        } else if (std::holds_alternative<QDate>(cell.value)) {
            // A date counts as ten characters, whatever its format.
            length = 10;
        }
        // Cells that measure as nothing do not affect the width.
        if (length == 0)
            continue;
        // Scaled by font size and by 1.1 for bold, plus 2 for padding: six bold characters at 11
        // points give 6 * 1.1 + 2 = 8.6.
        const double scale = style.fontSize.value_or(kDefaultFontSize) / kDefaultFontSize *
                             (style.bold.value_or(false) ? 1.1 : 1.0);
        widest = qMax(widest, double(length) * scale + 2.0);
    }
    // A column with no measurable cell gives 0, and close() then uses the minimum or the default
    // width.
    return qMin(widest, kMaxFittedWidth);
}

Result SheetWriter::close()
{
    // close() works once; later calls return the stored result without touching the file.
    if (m_closed)
        return *m_closed;
    // Each exit stores its result and frees the cells, whether the save worked or not.
    const auto finish = [this](Result result) {
        m_closed = result;
        m_cells.clear();
        return result;
    };
    // A bad address recorded by any write fails the save before any file is created.
    if (!m_addressError.isEmpty())
        return finish(Result::failure(saveFailed(m_path, m_addressError)));

    // libxlsxwriter writes by file name: into the temporary file of an OutputFile, which takes
    // the name only once the workbook is complete and on disk.
    OutputFile output(m_path);
    if (!output.start()) {
        const int error = output.failedWith();
        const QString folder = QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
        // When the target is a directory only the system error is shown; otherwise the message
        // names the folder that could not be written.
        const QString reason = error == EISDIR ? systemErrorText(error)
                                               : QStringLiteral("Klasöre yazılamıyor: %1 (%2)")
                                                     .arg(folder, systemErrorText(error));
        return finish(Result::failure(saveFailed(m_path, reason)));
    }
    const QString temporaryPath = output.writingPath();

    QString loadError;
    // The library is obtained at save time; if it cannot be loaded, the save fails with the
    // loader's reason.
    const sheetio::XlsxLibrary *library = sheetio::XlsxLibrary::instance(&loadError);
    if (!library) {
        return finish(Result::failure(saveFailed(
            m_path, QStringLiteral("Excel yazma kitaplığı yüklenemedi: %1").arg(loadError))));
    }
    const sheetio::XlsxLibrary &lxw = *library;
    lxw_workbook *workbook = lxw.workbookNew(QFile::encodeName(temporaryPath).constData());
    lxw_worksheet *sheet =
        workbook ? lxw.addWorksheet(workbook, utf8(m_sheetName).c_str()) : nullptr;
    // A missing workbook or worksheet is reported as a memory failure; a workbook already made is
    // closed first.
    if (!sheet) {
        if (workbook)
            lxw.workbookClose(workbook);
        return finish(
            Result::failure(saveFailed(m_path, reasonOf(lxw, LXW_ERROR_MEMORY_MALLOC_FAILED))));
    }

    // Formats are cached per bold, size and number-format combination, so identical styles share
    // one library format.
    QHash<QString, lxw_format *> formats;
    const auto formatFor = [&](const CellStyle &style, bool isDate) -> lxw_format * {
        QString numberFormat = style.numberFormat;
        if (numberFormat.isEmpty() && isDate)
            numberFormat = QString::fromLatin1(kDateFormat);
        const bool bold = style.bold.value_or(false);
        const double size = style.fontSize.value_or(0);
        // Nothing to set: the cell gets the library's default format.
        if (!bold && size <= 0 && numberFormat.isEmpty())
            return nullptr;
        const QString key = QStringLiteral("%1|%2|%3").arg(bold).arg(size).arg(numberFormat);
        lxw_format *&format = formats[key];
        if (!format) {
            format = lxw.addFormat(workbook);
            if (bold)
                lxw.setBold(format);
            if (size > 0)
                lxw.setFontSize(format, size);
            if (!numberFormat.isEmpty())
                lxw.setNumFormat(format, utf8(numberFormat).c_str());
        }
        return format;
    };

    // Whole rows and columns carry their format for cells filled in later. Errors while
    // formatting are ignored: the data matter, the looks do not stop an export.
    for (const RangeFormat &f : std::as_const(m_formats)) {
        // Per-row formats only for ranges of at most 1000 rows: rows 1-1000 qualify (1000 - 1 <
        // 1000), rows 1-1001 do not. Column kMaxColumn is used because every whole-row range
        // covers it.
        if (f.firstColumn == 1 && f.lastColumn == kMaxColumn && f.lastRow - f.firstRow < 1000) {
            for (int row = f.firstRow; row <= f.lastRow; ++row)
                lxw.setRow(sheet, lxw_row_t(row - 1), LXW_DEF_ROW_HEIGHT,
                           formatFor(styleAt(row, kMaxColumn, {}), false));
        }
    }
    // Columns to size, each once: those holding cells, those of whole-column formats of at most
    // 1000 columns, and those with fixed widths.
    QList<int> columns;
    for (const auto &[address, cell] : m_cells) {
        if (!columns.contains(address.second))
            columns.append(address.second);
    }
    for (const RangeFormat &f : std::as_const(m_formats)) {
        if (f.firstRow == 1 && f.lastRow == kMaxRow && f.lastColumn - f.firstColumn < 1000) {
            for (int column = f.firstColumn; column <= f.lastColumn; ++column) {
                if (!columns.contains(column))
                    columns.append(column);
            }
        }
    }
    for (auto it = m_fixedWidths.cbegin(); it != m_fixedWidths.cend(); ++it) {
        if (!columns.contains(it.key()))
            columns.append(it.key());
    }
    for (const int column : std::as_const(columns)) {
        // Fixed width first; then, if fitting was asked for, the larger of the fitted and minimum
        // widths; otherwise the larger of the default and the minimum.
        double width = m_fixedWidths.value(column, 0);
        if (width <= 0 && m_fit)
            width = qMax(fittedWidth(column), m_minimumWidths.value(column, 0));
        if (width <= 0)
            width = qMax(LXW_DEF_COL_WIDTH, m_minimumWidths.value(column, 0));
        // A column covered by any whole-column range gets the style at row kMaxRow, which every
        // such range covers, as its column format.
        bool wholeColumn = false;
        for (const RangeFormat &f : std::as_const(m_formats))
            wholeColumn = wholeColumn || (f.firstRow == 1 && f.lastRow == kMaxRow &&
                                          column >= f.firstColumn && column <= f.lastColumn);
        lxw_format *format = wholeColumn ? formatFor(styleAt(kMaxRow, column, {}), false) : nullptr;
        lxw.setColumn(sheet, lxw_col_t(column - 1), lxw_col_t(column - 1), width, format);
    }

    // Cells are written with ranges merged under their own style; empty cells are written only
    // when they carry a format.
    for (const auto &[address, cell] : m_cells) {
        const lxw_row_t row = lxw_row_t(address.first - 1);
        const lxw_col_t column = lxw_col_t(address.second - 1);
        const CellStyle style = styleAt(address.first, address.second, cell.style);
        if (const auto *text = std::get_if<QString>(&cell.value)) {
            lxw.writeString(sheet, row, column, cellTextUtf8(*text).c_str(),
                            formatFor(style, false));
        } else if (const auto *number = std::get_if<double>(&cell.value)) {
            lxw.writeNumber(sheet, row, column, *number, formatFor(style, false));
        } else if (const auto *date = std::get_if<QDate>(&cell.value)) {
            // Dates carry no time part.
            lxw_datetime value = {date->year(), date->month(), date->day(), 0, 0, 0.0};
            lxw.writeDatetime(sheet, row, column, &value, formatFor(style, true));
        } else if (const auto *formula = std::get_if<Formula>(&cell.value)) {
            lxw.writeFormulaNum(sheet, row, column, utf8(formula->text).c_str(),
                                formatFor(style, false), formula->value);
        } else if (lxw_format *format = formatFor(style, false)) {
            lxw.writeBlank(sheet, row, column, format);
        }
    }

    // Closing the workbook is what writes the temporary file; its error covers the whole write,
    // and commit can still fail afterwards.
    const lxw_error error = lxw.workbookClose(workbook);
    if (error != LXW_NO_ERROR)
        return finish(Result::failure(saveFailed(m_path, reasonOf(lxw, error))));
    if (!output.commit())
        return finish(Result::failure(saveFailed(m_path, systemErrorText(output.failedWith()))));
    return finish(Result::success());
}

} // namespace dalvira
