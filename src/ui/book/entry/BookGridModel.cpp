/*
 * Adapts a BookGrid to Qt's model/view classes. BookGridModel shows model row r as grid row r + 1
 * and passes every read and write through to the grid, adding only colours, alignment and edit
 * flags. BookGridDelegate builds the cell editors. A finished edit goes from the delegate's
 * setModelData into setData, which writes the grid through setCell, emits dataChanged and then
 * calls the edited callback. The stock flag from setWithStock decides which columns count as
 * zero-width or unselectable, so the screen must keep it current; refresh resets the views after
 * the grid changed underneath them.
 */
#include "book/entry/BookGridModel.h"

#include "book/entry/BookGrid.h"
#include "common/Formats.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace dalvira {

namespace {

// The data rows alternate between the first two colours, kFixed marks the number column and
// zero-width columns, and kBroughtForward marks the brought-forward row.
const QColor kOddRow{223, 235, 255};
const QColor kEvenRow{249, 255, 225};
const QColor kFixed{247, 214, 176};
const QColor kBroughtForward{192, 220, 192};

// These columns get an input mask in the editor, and their text passes through maskedDateText
// before it is stored.
bool dateColumn(int column)
{
    return column == BookGrid::DocumentDateColumn || column == BookGrid::RecordDateColumn;
}

// These columns are edited through a drop-down list rather than a line edit.
bool listColumn(int column)
{
    return column == BookGrid::PaymentMethodColumn || column == BookGrid::TypeColumn;
}

} // namespace

BookGridModel::BookGridModel(BookGrid &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid)
{
}

int BookGridModel::rowCount(const QModelIndex &parent) const
{
    // One fewer than the grid's rows, because grid row 0 holds the headings and the view's header
    // shows those. For example, a grid of 5 rows gives 4 model rows: the brought-forward row and
    // three data rows.
    return parent.isValid() ? 0 : m_grid.rowCount() - 1;
}

int BookGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant BookGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = gridRow(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_grid.cell(row, column);
    case Qt::TextAlignmentRole:
        return int(m_grid.alignment(column));
    case Qt::BackgroundRole:
        // The brought-forward row is checked first, so its colour wins over the column and stripe
        // rules.
        if (row == BookGrid::kBroughtForwardRow)
            return kBroughtForward;
        // The width is asked with the current stock flag, so a column hidden in one mode turns
        // fixed-coloured only in that mode.
        if (column == BookGrid::NumberColumn || m_grid.width(column, m_withStock) == 0)
            return kFixed;
        // Counting from the first data row means the first data row always gets kOddRow, whatever
        // kFirstDataRow's value is.
        return (row - BookGrid::kFirstDataRow) % 2 == 0 ? kOddRow : kEvenRow;
    case Qt::ForegroundRole:
        // This is checked before rowLocked, so document numbers stay blue even on locked rows.
        if (column == BookGrid::DocumentNumberColumn)
            return QColor(Qt::blue);
        if (m_grid.rowLocked(row))
            return QColor(Qt::darkGray);
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant BookGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_grid.heading(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags BookGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int row = gridRow(index.row());
    const int column = index.column();
    // Columns the grid reports as unselectable under the current stock flag can be neither
    // selected nor edited.
    if (!m_grid.selectable(column, m_withStock))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only data rows are editable, so the brought-forward row never is; the number column and
    // locked rows are not editable either.
    if (row >= BookGrid::kFirstDataRow && column != BookGrid::NumberColumn &&
        !m_grid.rowLocked(row))
        f |= Qt::ItemIsEditable;
    return f;
}

bool BookGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = gridRow(index.row());
    const QString text = value.toString();
    // Storing the same text reports success without calling setCell, dataChanged or edited, so the
    // edited hook fires only on a real change.
    if (m_grid.cell(row, index.column()) == text)
        return true;
    // When the grid refuses the value, the cell keeps its old text and no signal or callback runs.
    if (!m_grid.setCell(row, index.column(), text))
        return false;
    emit dataChanged(index, index);
    // edited is an optional std::function; when it is empty, nobody is told.
    if (edited)
        edited();
    return true;
}

void BookGridModel::refresh()
{
    // An empty reset pair is enough because all data lives in the grid; the views re-read the row
    // count and every cell.
    beginResetModel();
    endResetModel();
}

BookGridDelegate::BookGridDelegate(const BookGrid &grid, QObject *parent)
    : EntryCellDelegate(parent), m_grid(grid)
{
}

QWidget *BookGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    const int column = index.column();
    QWidget *editor = nullptr;
    if (listColumn(column)) {
        auto *list = new QComboBox(parent);
        // The editor gets a copy of the type or method list as it stands when the editor is
        // created.
        list->addItems(column == BookGrid::TypeColumn ? m_types : m_methods);
        // "chosen" records whether the user actually picked an entry; setModelData reads it to
        // decide whether to overwrite the cell.
        list->setProperty("chosen", false);
        // Choosing an entry writes it and goes back to the grid.
        connect(list, qOverload<int>(&QComboBox::activated), this, [this, list] {
            list->setProperty("chosen", true);
            // createEditor is const, while commitData and closeEditor are signals of the delegate,
            // so constness is cast away to emit them.
            auto *self = const_cast<BookGridDelegate *>(this);
            emit self->commitData(list);
            emit self->closeEditor(list, QAbstractItemDelegate::NoHint);
        });
        editor = list;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(m_grid.alignment(column));
        if (dateColumn(column))
            line->setInputMask(QStringLiteral("99.99.9999"));
        // The amount column regroups thousands on both sides; the quantity column does so only on
        // the expense side.
        const bool amount =
            column == BookGrid::AmountColumn ||
            (m_grid.side() == BookSide::Expense && column == BookGrid::QuantityColumn);
        if (amount) {
            // The thousands are regrouped while the amount is typed.
            connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
                // setText does not emit textEdited, so resetting the text here does not call this
                // handler again.
                const QString regrouped = BookGrid::regroupTyped(text);
                if (regrouped != text)
                    line->setText(regrouped);
            });
        }
        editor = line;
    }
    editor->setObjectName(QLatin1String(kEditorName));
    // acceptsKey reads this property to learn which column's key rules apply.
    editor->setProperty("column", column);
    editor->installEventFilter(const_cast<BookGridDelegate *>(this));
    return editor;
}

void BookGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // An empty cell, or text not found in the list, leaves the combo on its default entry.
        const int at = text.isEmpty() ? -1 : list->findText(text);
        if (at >= 0)
            list->setCurrentIndex(at);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
}

void BookGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // Leaving the list without a choice fills only an empty cell.
        if (list->property("chosen").toBool() || index.data(Qt::EditRole).toString().isEmpty())
            model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // Date columns are stored through maskedDateText; other columns are stored as typed,
        // including any regrouped separators.
        model->setData(index,
                       dateColumn(index.column()) ? maskedDateText(line->text()) : line->text(),
                       Qt::EditRole);
    }
}

bool BookGridDelegate::acceptsKey(QWidget *editor, QChar key) const
{
    // A list takes every key, while a line edit asks the grid for its column.
    return qobject_cast<QComboBox *>(editor) ||
           m_grid.acceptsKey(editor->property("column").toInt(), key);
}

void BookGridDelegate::enterPressed(QWidget *editor) const
{
    // Enter on a list counts as a choice, so setModelData then writes the current entry even over
    // a filled cell.
    if (auto *list = qobject_cast<QComboBox *>(editor))
        list->setProperty("chosen", true);
}

} // namespace dalvira
