/*
 * Exposes the bank review grid to a Qt view and supplies the editors for its cells.
 * BankReviewModel forwards every read and write to the BankReviewGrid it holds by reference, and
 * adds only the row striping, the bold numbering column and the header styling. A write that fills
 * the last row is wrapped in a row insertion, and a successful write is followed by dataChanged
 * and the edited callback. BankReviewDelegate builds a combo box for the type column and a line
 * edit for the other columns. It tags each editor with a name, its column and an event filter, and
 * in setModelData decides whether a combo box's text is written.
 */
#include "bank/BankReviewModel.h"

#include "bank/review/BankReviewGrid.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>

namespace dalvira {

using G = BankReviewGrid;

BankReviewModel::BankReviewModel(BankReviewGrid &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid)
{
}

int BankReviewModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: only the invisible root has rows, so any valid parent gets zero.
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int BankReviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant BankReviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit read the same grid text, so an editor opens on exactly what the cell
        // shows.
        return m_grid.cell(row, column);
    case Qt::TextAlignmentRole:
        return int(G::alignment(column));
    case Qt::BackgroundRole:
        if (column == G::NumberColumn)
            return kNumbering;
        // Rows alternate starting from the first: row 0 gets kOddRow, row 1 gets kEvenRow, row 2
        // gets kOddRow again.
        return row % 2 == 0 ? kOddRow : kEvenRow;
    case Qt::FontRole:
        if (column == G::NumberColumn) {
            QFont font;
            font.setBold(true);
            font.setPointSize(12);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        // Every cell is drawn in black, whatever the palette's text colour is.
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant BankReviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the column captions are styled; vertical headers fall back to the base class.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return G::heading(section);
    if (role == Qt::BackgroundRole)
        return kNumbering;
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        font.setPointSize(12);
        return font;
    }
    return {};
}

Qt::ItemFlags BankReviewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Whether a cell is editable is decided by the grid per column; the other cells can only be
    // selected.
    if (G::editable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool BankReviewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    const QString text = value.toString();
    // Writing the same text reports success without touching the grid, so neither dataChanged nor
    // edited fires.
    if (m_grid.cell(row, index.column()) == text)
        return true;
    // Filling the spare row adds the next one.
    const bool grows = row == m_grid.rowCount() - 1 && !text.trimmed().isEmpty();
    // Example: with 5 rows, non-blank text in row 4 announces row 5. The grid write sits between
    // begin and end, so the view learns the new count only after it. Text of spaces alone does not
    // grow the list.
    if (grows)
        beginInsertRows({}, m_grid.rowCount(), m_grid.rowCount());
    const bool written = m_grid.setCell(row, index.column(), text);
    if (grows)
        endInsertRows();
    // A refused write has already closed the insert bracket, but it emits no dataChanged and skips
    // the edited callback.
    if (!written)
        return false;
    emit dataChanged(index, index);
    // edited is optional; an unset std::function is not called.
    if (edited)
        edited();
    return true;
}

void BankReviewModel::refresh()
{
    // The empty reset makes attached views re-read every row and column after the grid was changed
    // behind the model.
    beginResetModel();
    endResetModel();
}

QWidget *BankReviewDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    const int column = index.column();
    QWidget *editor = nullptr;
    if (column == G::TypeColumn) {
        auto *list = new QComboBox(parent);
        list->addItems(m_types);
        // "chosen" records whether the user picked an entry; setModelData reads it to tell a pick
        // apart from merely leaving the list.
        list->setProperty("chosen", false);
        // Choosing an entry writes it and goes back to the grid.
        connect(list, qOverload<int>(&QComboBox::activated), this, [this, list] {
            list->setProperty("chosen", true);
            // commitData and closeEditor are signals of the delegate and are emitted here from a
            // const method, hence the cast.
            auto *self = const_cast<BankReviewDelegate *>(this);
            emit self->commitData(list);
            emit self->closeEditor(list, QAbstractItemDelegate::NoHint);
        });
        editor = list;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(G::alignment(column));
        // The mask lets only digits into the dd.mm.yyyy shape; the text passes through
        // maskedDateText before it is stored.
        if (column == G::DateColumn)
            line->setInputMask(QStringLiteral("99.99.9999"));
        if (column == G::IncomeColumn) {
            // The thousands are regrouped while the amount is typed.
            connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
                // Only a changed text is set back. setText does not emit textEdited, so this does
                // not re-enter the handler.
                const QString regrouped = G::regroupTyped(text);
                if (regrouped != text)
                    line->setText(regrouped);
            });
        }
        editor = line;
    }
    // The event filter sends the editor's keys to this delegate, and acceptsKey reads the "column"
    // property set here.
    editor->setObjectName(QLatin1String(kEditorName));
    editor->setProperty("column", column);
    editor->installEventFilter(const_cast<BankReviewDelegate *>(this));
    return editor;
}

void BankReviewDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // An empty cell opens on the type returned by selectedType when that callback is set. A
        // text missing from the list leaves the combo box on its current entry.
        const QString shown = text.isEmpty() && selectedType ? selectedType() : text;
        const int at = list->findText(shown);
        if (at >= 0)
            list->setCurrentIndex(at);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
}

void BankReviewDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // Leaving the list without a choice fills only an empty cell.
        if (list->property("chosen").toBool() || index.data(Qt::EditRole).toString().isEmpty())
            model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        model->setData(
            index, index.column() == G::DateColumn ? maskedDateText(line->text()) : line->text(),
            Qt::EditRole);
    }
}

bool BankReviewDelegate::acceptsKey(QWidget *editor, QChar key) const
{
    // A combo box takes every key; a line edit asks the grid, using the column stored on the
    // editor when it was created.
    return qobject_cast<QComboBox *>(editor) ||
           G::acceptsKey(editor->property("column").toInt(), key);
}

void BankReviewDelegate::enterPressed(QWidget *editor) const
{
    // Enter counts as a choice, so the current entry is written even over a filled cell.
    if (auto *list = qobject_cast<QComboBox *>(editor))
        list->setProperty("chosen", true);
}

} // namespace dalvira
