/*
 * Implements the review grid as a list of rows of text cells, where column 0 holds the row number
 * from 1 and columns 11 to 16 hold references as number text. Every change that can move the last
 * filled row ends in keepSpareRow, which grows the list through ensureRows and renumbers it, so
 * one empty row always follows the last filled row. The flat lookup takes two calls: lookUpFlat
 * fills the flat's columns and may return AskHolder, and answerHolder then writes the name. load,
 * lines, line, putLine and putLines convert between rows and BankListLine, with a reference of 0
 * shown as an empty cell.
 */
#include "bank/review/BankReviewGrid.h"

#include "book/entry/BookGrid.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/SingleEntry.h"

#include <algorithm>

namespace dalvira {

namespace {

// The only separator "Gelir" accepts while it is typed.
constexpr QChar kDecimalSeparator = QLatin1Char(',');

// Counts digits only, so "1.2.24" gives 4; checkRow uses it to tell whether a date was typed at
// all and whether it is long enough.
int digitCount(const QString &text)
{
    return int(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }));
}

// Turns a reference cell into a key: empty, zero or unreadable text gives 0, and a value such as
// 42.7 is truncated to 42.
qint64 keyOf(const QString &text)
{
    const double value = parseDigits(text);
    return value >= 1 ? qint64(value) : 0;
}

// The inverse of keyOf: a key of 0 or below becomes an empty cell, so a line with no reference
// shows nothing.
QString keyText(qint64 key)
{
    return key > 0 ? QString::number(key) : QString();
}

// The number column is left empty here and filled by number().
QStringList emptyRow()
{
    QStringList cells;
    for (int c = 0; c < BankReviewGrid::kColumnCount; ++c)
        cells << QString();
    return cells;
}

} // namespace

BankReviewGrid::BankReviewGrid()
{
    clear();
}

QString BankReviewGrid::heading(int column)
{
    // Index 0 is the number column's empty caption; value() gives an empty string for a column out
    // of range.
    static const QStringList headings{
        QString(),
        QStringLiteral("Dış K."),
        QStringLiteral("Blok"),
        QStringLiteral("Daire"),
        QStringLiteral("Kayıt No"),
        QStringLiteral("Adı Soyadı"),
        QStringLiteral("Tarih"),
        QStringLiteral("Gelir"),
        QStringLiteral("Gider"),
        QStringLiteral("Açıklama"),
        QStringLiteral("İşlem Türü"),
        QStringLiteral("Sicil"),
        QStringLiteral("Banka"),
        QStringLiteral("Cari"),
        QStringLiteral("Aktarım"),
        QStringLiteral("Gel/Gid"),
        QStringLiteral("İsletme"),
    };
    return headings.value(column);
}

int BankReviewGrid::width(int column)
{
    // A width of 0 hides columns 1 to 3 and 11 to 16, so shown() is false for them.
    switch (column) {
    case NumberColumn:
        return 40;
    case FlatNumberColumn:
        return 60;
    case NameColumn:
    case DescriptionColumn:
    case TypeColumn:
        return 180;
    case DateColumn:
        return 90;
    case IncomeColumn:
    case ExpenseColumn:
        return 75;
    default:
        return 0;
    }
}

Qt::Alignment BankReviewGrid::alignment(int column)
{
    switch (column) {
    case NumberColumn:
    case DateColumn:
        return Qt::AlignCenter;
    case FlatNumberColumn:
    case IncomeColumn:
    case ExpenseColumn:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool BankReviewGrid::editable(int column)
{
    return column >= FlatNumberColumn && column <= TypeColumn;
}

QString BankReviewGrid::cell(int row, int column) const
{
    // Out-of-range cells read as empty instead of failing.
    if (!validRow(row) || column < 0 || column >= kColumnCount)
        return {};
    return m_rows.at(row).at(column);
}

bool BankReviewGrid::setCell(int row, int column, const QString &text)
{
    // Column 0 is refused so the numbering cannot be overwritten. Example: writing into row 19 of
    // 20 makes that row the last filled one, so keepSpareRow grows the list to 21 rows.
    if (!validRow(row) || column <= NumberColumn || column >= kColumnCount)
        return false;
    m_rows[row][column] = text;
    keepSpareRow();
    return true;
}

bool BankReviewGrid::rowEmpty(int row) const
{
    if (!validRow(row))
        return true;
    // Starts after the number column, which is never empty; a cell holding only spaces counts as
    // empty.
    for (int c = NumberColumn + 1; c < kColumnCount; ++c)
        if (!m_rows.at(row).at(c).trimmed().isEmpty())
            return false;
    return true;
}

int BankReviewGrid::lastFilledRow() const
{
    for (int row = rowCount() - 1; row >= 0; --row)
        if (!rowEmpty(row))
            return row;
    return -1;
}

void BankReviewGrid::clear()
{
    m_rows.clear();
    ensureRows(kMinimumRows);
}

void BankReviewGrid::ensureRows(int rows)
{
    // Only grows the list and never removes rows; it renumbers on every call, which also covers
    // rows shifted by an insert.
    while (rowCount() < rows)
        m_rows << emptyRow();
    number();
}

void BankReviewGrid::keepSpareRow()
{
    // Example: with row 24 the last filled one, 26 rows are kept so that row 25 is the spare; an
    // empty grid gives max(20, 0 + 1), so 20 rows.
    ensureRows(std::max(kMinimumRows, lastFilledRow() + 2));
}

void BankReviewGrid::number()
{
    for (int row = 0; row < rowCount(); ++row)
        m_rows[row][NumberColumn] = QString::number(row + 1);
}

void BankReviewGrid::clearRow(int row)
{
    if (!validRow(row))
        return;
    // The hidden reference columns are emptied too, so a cleared row keeps no link to saved
    // records.
    for (int c = NumberColumn + 1; c < kColumnCount; ++c)
        m_rows[row][c].clear();
}

void BankReviewGrid::insertRowAbove(int row)
{
    if (!validRow(row))
        return;
    // The rows below shift down one place; keepSpareRow then adds a row if the shift pushed the
    // last filled row into the old spare.
    m_rows.insert(row, emptyRow());
    number();
    keepSpareRow();
}

bool BankReviewGrid::acceptsKey(int column, QChar key)
{
    // Enter, line feed and Backspace pass in every column, including the ones that are not
    // entered.
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n') || key == QLatin1Char('\b'))
        return true;
    switch (column) {
    case FlatNumberColumn:
    case DateColumn:
        // "Kayıt No" and "Tarih" take digits only.
        return key.isDigit();
    case IncomeColumn:
        return key.isDigit() || key == kDecimalSeparator;
    case NameColumn:
    case ExpenseColumn:
    case DescriptionColumn:
    case TypeColumn:
        return true;
    default:
        return false;
    }
}

QString BankReviewGrid::regroupTyped(const QString &text)
{
    return BookGrid::regroupTyped(text);
}

QPair<int, int> BankReviewGrid::enterTarget(int row, int column) const
{
    // Example: from column 6 Enter goes to 7; from column 10 it goes to column 4 of the next row;
    // on the last row it stays where it is.
    if (column < FlatNumberColumn)
        return {row, FlatNumberColumn};
    if (column < TypeColumn)
        return {row, column + 1};
    if (row + 1 < rowCount())
        return {row + 1, FlatNumberColumn};
    return {row, column};
}

int BankReviewGrid::lookupNumber(int row, int column) const
{
    // Only arriving in "Adı Soyadı" runs a lookup; 0 means no lookup, including numbers below 1 or
    // above INT_MAX.
    if (column != NameColumn || !validRow(row))
        return 0;
    const double number = parseDigits(cell(row, FlatNumberColumn));
    return number >= 1 && number <= INT_MAX ? int(number) : 0;
}

QString BankReviewGrid::holderQuestion(const QString &owner, const QString &resident)
{
    return QStringLiteral("Daire Sahibi ") + owner +
           QStringLiteral(" adına işlem yapılacaksa EVET (YES)\n\r") +
           QStringLiteral("Dairede oturan ") + resident +
           QStringLiteral(" adına işlem yapılacaksa HAYIR (NO) tuşunu tıklayın.");
}

BankReviewGrid::FlatLookup BankReviewGrid::lookUpFlat(int row,
                                                      const std::optional<SingleEntryFlat> &flat)
{
    FlatLookup result;
    // Without a number in "Kayıt No" the outcome stays None and nothing is touched.
    if (!validRow(row) || keyOf(cell(row, FlatNumberColumn)) < 1)
        return result;
    if (!flat) {
        // The flat's columns and its hid are emptied so the row keeps no reference to an earlier
        // flat, and the name shows the not-found marker.
        for (const int column :
             {int(OuterDoorColumn), int(BlockColumn), int(FlatColumn), int(FlatRecordColumn)})
            m_rows[row][column].clear();
        m_rows[row][NameColumn] = QStringLiteral("BULUNAMADI");
        result.outcome = FlatLookup::Outcome::NotFound;
        return result;
    }
    m_rows[row][OuterDoorColumn] = flat->outerDoor;
    m_rows[row][BlockColumn] = flat->block;
    m_rows[row][FlatColumn] = flat->flat;
    m_rows[row][FlatRecordColumn] = keyText(flat->hid);
    // A blank former owner or resident falls back to the current one, so the comparison below
    // always has four names.
    const QString formerOwner =
        flat->formerOwner.trimmed().isEmpty() ? flat->owner : flat->formerOwner;
    const QString formerResident =
        flat->formerResident.trimmed().isEmpty() ? flat->resident : flat->formerResident;
    const QString name = cell(row, NameColumn);
    result.outcome = FlatLookup::Outcome::Filled;
    // A name that already matches any of the four is kept unchanged, such as one the import or the
    // user put there.
    if (name == flat->owner || name == flat->resident || name == formerOwner ||
        name == formerResident)
        return result;
    // When the owner and the resident are the same person there is nothing to ask.
    if (flat->owner == flat->resident) {
        m_rows[row][NameColumn] = flat->owner;
        return result;
    }
    // The name is left as it was until answerHolder writes the user's choice.
    result.outcome = FlatLookup::Outcome::AskHolder;
    result.question = holderQuestion(flat->owner, flat->resident);
    return result;
}

void BankReviewGrid::answerHolder(int row, const SingleEntryFlat &flat, bool owner)
{
    if (validRow(row))
        m_rows[row][NameColumn] = owner ? flat.owner : flat.resident;
}

QString BankReviewGrid::checkRow(int row, int listYear)
{
    if (!validRow(row))
        return {};
    // A reference into the row, so completing or clearing the date writes the cell itself.
    QString &date = m_rows[row][DateColumn];
    if (digitCount(date) > 0) {
        const DateCompletion completion = completeDateText(date, listYear);
        // A refused date is emptied and its message returned, so the amounts below are not
        // regrouped on that call.
        if (completion.outcome == DateCompletion::Outcome::Refused) {
            date.clear();
            return completion.message;
        }
        if (completion.outcome == DateCompletion::Outcome::Completed)
            date = completion.text;
    }
    // Five digits or fewer after completion count as no date: the cell is emptied without a
    // message, and the amounts are left as typed.
    if (digitCount(date) <= 5) {
        date.clear();
        return {};
    }
    if (!isDateText(date)) {
        const QString message = date + QStringLiteral(" Tarih Girişiniz doğru değil.");
        date.clear();
        return message;
    }
    // A row carries one amount, "Gelir" first. A row with both amounts keeps both: dropping
    // one the user typed would lose it silently; posting refuses the row and says which.
    QString &income = m_rows[row][IncomeColumn];
    QString &expense = m_rows[row][ExpenseColumn];
    const double in = parseAmount(income);
    const double out = parseAmount(expense);
    // Example: Gelir "1500" and Gider "" give Gelir formatted with kAmountFormat and Gider empty;
    // Gelir 0 and Gider "20" give Gider formatted and Gelir emptied; when neither is positive both
    // stay as typed.
    if (in > 0) {
        income = formatAmount(in, kAmountFormat);
        expense = out > 0 ? formatAmount(out, kAmountFormat) : QString();
    } else if (out > 0) {
        expense = formatAmount(out, kAmountFormat);
        income.clear();
    }
    return {};
}

void BankReviewGrid::copyColumns(int row, std::initializer_list<int> columns)
{
    // Reads row - 1, so callers pass a row of 1 or more; copyFromAbove keeps row 0 out of this
    // path.
    for (const int column : columns)
        m_rows[row][column] = m_rows.at(row - 1).at(column);
    keepSpareRow();
}

void BankReviewGrid::copyFromAbove(int row, Copy what, const QString &listDescription,
                                   const QDate &listDate)
{
    if (!validRow(row))
        return;
    if (row == 0) {
        // Goes through setCell so the spare row is kept after the first row.
        if (what == Copy::Description)
            setCell(row, DescriptionColumn, listDescription);
        else if (what == Copy::Date)
            setCell(row, DateColumn, formatDate(listDate));
        return;
    }
    switch (what) {
    case Copy::Description:
        copyColumns(row, {DescriptionColumn});
        break;
    case Copy::Date:
        copyColumns(row, {DateColumn});
        break;
    // Member copies the flat's columns with its hid; General adds the date and the description;
    // All adds "Gelir" as well but not "Gider".
    case Copy::Member:
        copyColumns(row, {OuterDoorColumn, BlockColumn, FlatColumn, FlatNumberColumn, NameColumn,
                          FlatRecordColumn});
        break;
    case Copy::General:
        copyColumns(row, {OuterDoorColumn, BlockColumn, FlatColumn, FlatNumberColumn, NameColumn,
                          DateColumn, DescriptionColumn, FlatRecordColumn});
        break;
    case Copy::All:
        copyColumns(row, {OuterDoorColumn, BlockColumn, FlatColumn, FlatNumberColumn, NameColumn,
                          DateColumn, IncomeColumn, DescriptionColumn, FlatRecordColumn});
        break;
    }
}

QString BankReviewGrid::clearMemberQuestion(const QString &name)
{
    return QLatin1Char('"') + name +
           QStringLiteral("\" e ait üye bilgisini istediğinizden eminmisiniz?");
}

void BankReviewGrid::clearMember(int row)
{
    if (!validRow(row))
        return;
    // The flat number and hid are emptied with the flat's columns, and the description becomes the
    // name; the reference columns 12 to 16 are left as they are.
    for (const int column : {int(OuterDoorColumn), int(BlockColumn), int(FlatColumn),
                             int(FlatNumberColumn), int(FlatRecordColumn)})
        m_rows[row][column].clear();
    m_rows[row][NameColumn] = m_rows.at(row).at(DescriptionColumn);
}

QString BankReviewGrid::applyTypeQuestion(const QString &type)
{
    return QStringLiteral("\" ") + type +
           QStringLiteral(" \" İşlem türü tüm hareketlere aktarılacak eminmisiniz?");
}

void BankReviewGrid::applyTypeToAll(const QString &type)
{
    // Spare rows stay empty: a type alone would make them lines.
    for (int row = 0; row < rowCount(); ++row)
        if (!rowEmpty(row))
            m_rows[row][TypeColumn] = type;
}

void BankReviewGrid::takeFlat(int row, const SingleEntryFlat &flat, const QString &holderName)
{
    if (!validRow(row))
        return;
    // An empty holderName falls back to the owner.
    m_rows[row][FlatNumberColumn] = QString::number(flat.number);
    m_rows[row][NameColumn] = holderName.isEmpty() ? flat.owner : holderName;
    m_rows[row][OuterDoorColumn] = flat.outerDoor;
    m_rows[row][BlockColumn] = flat.block;
    m_rows[row][FlatColumn] = flat.flat;
    m_rows[row][FlatRecordColumn] = keyText(flat.hid);
    keepSpareRow();
}

void BankReviewGrid::load(const QList<BankReviewRow> &rows)
{
    QList<BankListLine> lines;
    lines.reserve(rows.size());
    // Import rows are turned into lines first, so both load overloads fill the grid the same way.
    for (const BankReviewRow &row : rows)
        lines << bankListLine(row);
    load(lines);
}

void BankReviewGrid::load(const QList<BankListLine> &lines)
{
    m_rows.clear();
    // A fresh grid with room for every line plus the spare row.
    ensureRows(std::max(kMinimumRows, int(lines.size()) + 1));
    putLines(lines);
}

BankListLine BankReviewGrid::line(int row) const
{
    BankListLine l;
    if (!validRow(row))
        return l;
    const QStringList &c = m_rows.at(row);
    l.outerDoor = c.at(OuterDoorColumn);
    l.block = c.at(BlockColumn);
    l.flat = c.at(FlatColumn);
    l.flatNumber = c.at(FlatNumberColumn);
    l.name = c.at(NameColumn);
    l.date = c.at(DateColumn);
    l.income = c.at(IncomeColumn);
    l.expense = c.at(ExpenseColumn);
    l.description = c.at(DescriptionColumn);
    l.type = c.at(TypeColumn);
    l.hid = keyOf(c.at(FlatRecordColumn));
    l.list = keyOf(c.at(ListColumn));
    l.movement = keyOf(c.at(MovementColumn));
    l.kept = keyOf(c.at(KeptColumn));
    l.bookSide = c.at(BookSideColumn);
    l.bookLine = keyOf(c.at(BookLineColumn));
    return l;
}

QList<BankListLine> BankReviewGrid::lines() const
{
    QList<BankListLine> result;
    // Empty rows between filled ones are included, so index i is always row i and putLines can put
    // the references back on the same rows; an empty grid gives an empty list.
    const int last = lastFilledRow();
    for (int row = 0; row <= last; ++row)
        result << line(row);
    return result;
}

void BankReviewGrid::putLine(int row, const BankListLine &l)
{
    if (!validRow(row))
        return;
    QStringList &c = m_rows[row];
    c[OuterDoorColumn] = l.outerDoor;
    c[BlockColumn] = l.block;
    c[FlatColumn] = l.flat;
    c[FlatNumberColumn] = l.flatNumber;
    c[NameColumn] = l.name;
    c[DateColumn] = l.date;
    c[IncomeColumn] = l.income;
    c[ExpenseColumn] = l.expense;
    c[DescriptionColumn] = l.description;
    c[TypeColumn] = l.type;
    c[FlatRecordColumn] = keyText(l.hid);
    c[ListColumn] = keyText(l.list);
    c[MovementColumn] = keyText(l.movement);
    c[KeptColumn] = keyText(l.kept);
    c[BookSideColumn] = l.bookSide;
    c[BookLineColumn] = keyText(l.bookLine);
}

void BankReviewGrid::putLines(const QList<BankListLine> &lines)
{
    // Only rows 0 to n - 1 are overwritten; rows after them keep whatever they held.
    ensureRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i)
        putLine(i, lines.at(i));
    keepSpareRow();
}

} // namespace dalvira
