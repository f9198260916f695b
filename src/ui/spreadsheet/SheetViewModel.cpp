/*
 * A read-only table model that shows a `SheetGrid` with an extra numbering row and column.
 * `setSheet` and `empty` replace the whole grid inside a model reset, so attached views rebuild.
 * `data` gives numbers for row 0 and column 0, passes every other position straight to the grid's
 * `cell`, and chooses colours and fonts by position.
 */
#include "spreadsheet/SheetViewModel.h"

#include <QFont>

namespace dalvira {

// A new view shows an empty 20 by 10 grid.
SheetViewModel::SheetViewModel(QObject *parent) : QAbstractTableModel(parent)
{
    empty(kEmptyRows, kEmptyColumns);
}

void SheetViewModel::setSheet(const SheetGrid &sheet)
{
    beginResetModel();
    m_sheet = sheet;
    endResetModel();
}

void SheetViewModel::empty(int rows, int columns)
{
    beginResetModel();
    m_sheet = SheetGrid(rows, columns);
    endResetModel();
}

// The extra row is the column numbering; a grid with 0 rows still shows that header row.
int SheetViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sheet.rowCount() + 1;
}

int SheetViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sheet.columnCount() + 1;
}

// For example, (0,0) is blank, (0,3) shows "3", (2,0) shows "2", and (2,3) shows `m_sheet.cell(2,
// 3)`.
QVariant SheetViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool numbering = row == 0 || column == 0;
    switch (role) {
    case Qt::DisplayRole:
        if (row == 0 && column == 0)
            return QString();
        if (row == 0)
            return QString::number(column);
        if (column == 0)
            return QString::number(row);
        return m_sheet.cell(row, column);
    case Qt::BackgroundRole:
        if (numbering)
            return kNumbering;
        // View row 1 is odd, so the first row after the numbering takes `kOddRow` and the colours
        // alternate from there.
        return row % 2 == 1 ? kOddRow : kEvenRow;
    case Qt::FontRole:
        if (numbering) {
            QFont font;
            font.setBold(true);
            font.setPointSize(12);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(numbering ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    default:
        return {};
    }
}

// Cells can be selected but not edited.
Qt::ItemFlags SheetViewModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace dalvira
