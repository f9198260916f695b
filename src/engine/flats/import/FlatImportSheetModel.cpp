/*
 * Shows a SheetGrid as an editable Qt table, turning the view's 0-based indexes into the grid's
 * 1-based cell addresses for both reads and writes. Replacing the whole sheet goes through a model
 * reset, so attached views fetch the row and column counts again.
 */
#include "flats/import/FlatImportSheetModel.h"

#include <QFont>

namespace dalvira {

FlatImportSheetModel::FlatImportSheetModel(QObject *parent)
    : QAbstractTableModel(parent), m_sheet(kInitialRows, kInitialColumns)
{
}

void FlatImportSheetModel::setSheet(const SheetGrid &sheet)
{
    beginResetModel();
    m_sheet = sheet;
    endResetModel();
}

void FlatImportSheetModel::resetEmpty(int rows, int columns)
{
    beginResetModel();
    m_sheet = SheetGrid(rows, columns);
    endResetModel();
}

int FlatImportSheetModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invalid root index has rows or columns.
    return parent.isValid() ? 0 : m_sheet.rowCount();
}

int FlatImportSheetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sheet.columnCount();
}

QVariant FlatImportSheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // View row 0, column 0 is sheet cell (1, 1).
        return m_sheet.cell(index.row() + 1, index.column() + 1);
    case Qt::BackgroundRole:
        // Row 1 of the sheet is the first, odd row.
        return index.row() % 2 == 0 ? kOddRowColor : kEvenRowColor;
    default:
        return {};
    }
}

bool FlatImportSheetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Edits go into m_sheet itself, so sheet() hands the corrected cells to whoever reads it next.
    m_sheet.setCell(index.row() + 1, index.column() + 1, value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant FlatImportSheetModel::headerData(int section, Qt::Orientation, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // Both orientations number from 1, matching the 1-based column and row settings.
        return section + 1;
    case Qt::BackgroundRole:
        return kHeaderColor;
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        font.setPointSize(12);
        return font;
    }
    default:
        return {};
    }
}

Qt::ItemFlags FlatImportSheetModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

} // namespace dalvira
