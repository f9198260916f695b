/*
 * Presents the batch sheet on the screen as a grid and lists the sheets saved before.
 * BatchSheetModel reads and writes the sheet's lines in place through cell and setCell. The window
 * tells the model what it changed through refresh, lineChanged and linesAppended.
 * BatchSheetDelegate gives each typed cell a line editor; the editor is named and tagged with its
 * column so the window can find and commit it, and key filtering can tell which column it serves.
 * SavedSheetList is a read-only table of SavedSheet values that is replaced as a whole by
 * setSheets.
 */
#include "ledger/batch/BatchSheetModel.h"

#include "common/Formats.h"
#include "ledger/batch/SheetRowCheck.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>

namespace dalvira {

namespace {

// Row backgrounds alternate by row parity. Model row 0, shown as number 1, takes kOddRow. The
// numbering column and the horizontal header take kNumbering.
const QColor kOddRow{223, 235, 255};
const QColor kEvenRow{249, 255, 225};
const QColor kNumbering{136, 236, 176};

// Only these two columns get the onAmountTyped hook in createEditor.
bool amountColumn(int column)
{
    return column == sheetcolumn::Debit || column == sheetcolumn::Credit;
}

// A key of zero or less shows as an empty cell, so a line with no flat record or no saved movement
// shows blanks there rather than "0".
QString keyText(qint64 key)
{
    return key > 0 ? QString::number(key) : QString();
}

} // namespace

BatchSheetModel::BatchSheetModel(BatchSheet &sheet, QObject *parent)
    : QAbstractTableModel(parent), m_sheet(sheet)
{
}

// Flat table: no index has children, so any valid parent has no rows.
int BatchSheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sheet.lines.size());
}

int BatchSheetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

// Maps a grid column to the line's text. Column 0 and any unknown column give an empty string;
// data supplies the row number for column 0. The record and movement keys come back as text
// through keyText. sameLine in the window compares lines through this, so a field not listed here
// is not compared.
QString BatchSheetModel::cell(const SheetLine &line, int column)
{
    switch (column) {
    case sheetcolumn::Block:
        return line.block;
    case sheetcolumn::Flat:
        return line.flat;
    case sheetcolumn::Number:
        return line.flatNumberText;
    case sheetcolumn::Holder:
        return line.holder;
    case sheetcolumn::Date:
        return line.dateText;
    case sheetcolumn::Debit:
        return line.debitText;
    case sheetcolumn::Credit:
        return line.creditText;
    case sheetcolumn::Description:
        return line.description;
    case sheetcolumn::Record:
        return keyText(line.flatRecord);
    case sheetcolumn::OuterDoor:
        return line.outerDoor;
    case sheetcolumn::Movement:
        return keyText(line.movement);
    default:
        return {};
    }
}

// Only the five typed columns are written. Any other column, the holder included, is ignored, so a
// call for it changes nothing.
void BatchSheetModel::setCell(SheetLine &line, int column, const QString &text)
{
    switch (column) {
    case sheetcolumn::Number:
        line.flatNumberText = text;
        break;
    case sheetcolumn::Date:
        line.dateText = text;
        break;
    case sheetcolumn::Debit:
        line.debitText = text;
        break;
    case sheetcolumn::Credit:
        line.creditText = text;
        break;
    case sheetcolumn::Description:
        line.description = text;
        break;
    default:
        break;
    }
}

QString BatchSheetModel::title(int column)
{
    return sheetColumnTitle(column);
}

// Entries follow the grid columns in order. A column outside 0..kColumns-1 gets 0, the same as an
// entry of 0.
int BatchSheetModel::width(int column)
{
    static const int widths[kColumns] = {40, 0, 0, 60, 180, 90, 90, 90, 250, 0, 0, 0};
    return column >= 0 && column < kColumns ? widths[column] : 0;
}

// Rows past the end of the sheet give an empty value rather than reading out of range.
QVariant BatchSheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sheet.lines.size())
        return {};
    const int column = index.column();
    switch (role) {
    // Display and edit share one text, so an editor opens with exactly what the cell shows.
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The numbering column is counted from 1: model row 4 shows "5".
        if (column == 0)
            return QString::number(index.row() + 1);
        return cell(m_sheet.lines.at(index.row()), column);
    case Qt::TextAlignmentRole:
        switch (column) {
        case sheetcolumn::Number:
        case sheetcolumn::Debit:
        case sheetcolumn::Credit:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case 0:
        case sheetcolumn::Date:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case Qt::BackgroundRole:
        if (column == 0)
            return kNumbering;
        return index.row() % 2 == 0 ? kOddRow : kEvenRow;
    case Qt::FontRole:
        if (column == 0) {
            QFont font;
            font.setBold(true);
            font.setPointSize(12);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant BatchSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return title(section);
    if (orientation == Qt::Horizontal && role == Qt::BackgroundRole)
        return kNumbering;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Invalid indexes get no flags, so the view can neither select nor edit them.
Qt::ItemFlags BatchSheetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the number, the date, the amounts and the description are typed; the name comes
    // from the look-up.
    const int column = index.column();
    // A column is editable when it lies from Number through Description, with Holder left out.
    if (column >= sheetcolumn::Number && column <= sheetcolumn::Description &&
        column != sheetcolumn::Holder)
        f |= Qt::ItemIsEditable;
    return f;
}

// The edit is refused for another role, an invalid or out-of-range index, or a read-only column.
// False tells the view nothing was stored.
bool BatchSheetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_sheet.lines.size() ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    SheetLine &line = m_sheet.lines[index.row()];
    const QString text = value.toString();
    // Committing unchanged text returns true without signals, so reopening and leaving a cell does
    // not call edited.
    if (cell(line, index.column()) == text)
        return true;
    setCell(line, index.column(), text);
    // The whole row is signalled, not just the edited cell.
    lineChanged(index.row());
    if (edited)
        edited();
    return true;
}

// An empty reset: the sheet's lines were already replaced, and the reset makes the view reread
// counts and cells and drop its current index.
void BatchSheetModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void BatchSheetModel::lineChanged(int row)
{
    if (row < 0 || row >= m_sheet.lines.size())
        return;
    // The whole row, column 0 to the last, is refreshed. A check or copy may touch any field of
    // the line.
    emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

// The range is derived from the old and new counts. With oldCount 20 and 21 lines now, only row 20
// is announced. When nothing was added, nothing is signalled.
void BatchSheetModel::linesAppended(int oldCount)
{
    const int count = int(m_sheet.lines.size());
    if (count <= oldCount)
        return;
    // The lines are in the sheet already; the view only learns of them here.
    beginInsertRows({}, oldCount, count - 1);
    endInsertRows();
}

// Builds a frameless line editor aligned like the cell it covers. The date column gets the
// "99.99.9999" input mask.
QWidget *BatchSheetDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    const int column = index.column();
    auto *line = new QLineEdit(parent);
    line->setFrame(false);
    line->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    if (column == sheetcolumn::Date)
        line->setInputMask(QStringLiteral("99.99.9999"));
    if (amountColumn(column)) {
        const int row = index.row();
        // Row and column are fixed when the editor is made. textEdited fires only for user typing,
        // not for setText, so replacing the text here does not call the hook again.
        connect(line, &QLineEdit::textEdited, line, [this, line, row, column](const QString &text) {
            if (!onAmountTyped)
                return;
            const QString shown = onAmountTyped(row, column, text);
            // The editor's text is replaced only when the hook changed it, which keeps the cursor
            // where the user left it otherwise.
            if (shown != text)
                line->setText(shown);
        });
    }
    // The object name lets BatchSheetWindow::commitEditor find open editors. The "column" property
    // is what acceptsKey reads back.
    line->setObjectName(QLatin1String(kEditorName));
    line->setProperty("column", column);
    // The delegate watches the editor's events; the filter is installed on a const object, hence
    // the cast.
    line->installEventFilter(const_cast<BatchSheetDelegate *>(this));
    return line;
}

// Editors that are not line editors are left alone.
void BatchSheetDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    line->setText(index.data(Qt::EditRole).toString());
    // A masked date is typed over from its first digit.
    if (index.column() == sheetcolumn::Date)
        line->setCursorPosition(0);
}

// The date goes through maskedDateText before it reaches the model; the other columns go as typed.
// setData then decides whether anything changed.
void BatchSheetDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    model->setData(
        index, index.column() == sheetcolumn::Date ? maskedDateText(line->text()) : line->text(),
        Qt::EditRole);
}

// Reads the column stored on the editor in createEditor, so the same key rules apply in the editor
// as in the grid's own filter.
bool BatchSheetDelegate::acceptsKey(QWidget *editor, QChar key) const
{
    return sheetAcceptsKey(editor->property("column").toInt(), key);
}

// One row per saved sheet, in the order setSheets was given.
int SavedSheetList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sheets.size());
}

int SavedSheetList::columnCount(const QModelIndex &parent) const
{
    // Eight columns, matching the eight header titles below.
    return parent.isValid() ? 0 : 8;
}

QVariant SavedSheetList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sheets.size())
        return {};
    const SavedSheet &s = m_sheets.at(index.row());
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        // Numeric columns (number, the three totals and the line count) align right; the date,
        // description and record time align left.
        return c == 0 || (c >= 2 && c <= 4) || c == 7 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return QString::number(s.id);
    case 1:
        return formatDate(s.date);
    case 2:
        return formatAmount(s.debit.toDouble());
    case 3:
        return formatAmount(s.credit.toDouble());
    case 4:
        return formatAmount(s.balance().toDouble());
    case 5:
        return s.description;
    case 6:
        // A sheet with no valid record time shows an empty cell rather than a formatted null time.
        return s.recordedAt.isValid() ? s.recordedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                                      : QString();
    case 7:
        return QString::number(s.count);
    default:
        return {};
    }
}

QVariant SavedSheetList::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titles = {
        QStringLiteral("SN"),           QStringLiteral("Tarih"),
        QStringLiteral("Borç Toplamı"), QStringLiteral("Alacak Toplamı"),
        QStringLiteral("Bakiye"),       QStringLiteral("Açıklama"),
        QStringLiteral("Kayıt Tarihi"), QStringLiteral("K.S."),
    };
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The list is replaced whole. Any selection in a view over it is lost, and pointers from sheetAt
// become stale.
void SavedSheetList::setSheets(const QList<SavedSheet> &sheets)
{
    beginResetModel();
    m_sheets = sheets;
    endResetModel();
}

const SavedSheet *SavedSheetList::sheetAt(int row) const
{
    // Gives nullptr for any row outside the list, -1 included. The pointer is only good until the
    // next setSheets.
    return row >= 0 && row < m_sheets.size() ? &m_sheets.at(row) : nullptr;
}

// Linear search returning the first row whose id matches, or -1 when none does.
int SavedSheetList::rowOf(qint64 id) const
{
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets.at(i).id == id)
            return i;
    return -1;
}

} // namespace dalvira
