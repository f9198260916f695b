/*
 * Shows the read sheet in a table view with one extra row and one extra column of numbering in
 * front: row 0 holds the column numbers, column 0 holds the row numbers, and the corner cell stays
 * blank. setSheet and clear replace the whole grid inside a model reset, so attached views reread
 * every count and cell.
 */
#include "ledger/batch/BatchSheetImportModel.h"

#include <QColor>
#include <QFont>

namespace dalvira {

namespace {

// Data rows alternate between these two colours by row parity; every numbering cell uses the
// third.
const QColor kOddRow{223, 235, 255};
const QColor kEvenRow{249, 255, 225};
const QColor kNumbering{136, 236, 176};

} // namespace

BatchSheetImportModel::BatchSheetImportModel(QObject *parent)
    : QAbstractTableModel(parent), m_sheet(kEmptyRows, kEmptyColumns)
{
}

void BatchSheetImportModel::setSheet(SheetGrid sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    endResetModel();
}

void BatchSheetImportModel::clear()
{
    setSheet(SheetGrid(kEmptyRows, kEmptyColumns));
}

int BatchSheetImportModel::rowCount(const QModelIndex &parent) const
{
    // This is one more than the sheet's rows, for the numbering row, so the 20-row empty sheet
    // gives 21.
    return parent.isValid() ? 0 : m_sheet.rowCount() + 1;
}

int BatchSheetImportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sheet.columnCount() + 1;
}

QVariant BatchSheetImportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool numbering = row == 0 || column == 0;
    switch (role) {
    case Qt::DisplayRole:
        if (row == 0)
            return column == 0 ? QVariant() : QVariant(column);
        if (column == 0)
            return row;
        // The sheet is asked with the view's own row and column, so the numbers shown in row 0 and
        // column 0 are exactly the indices passed to cell.
        return m_sheet.cell(row, column);
    case Qt::TextAlignmentRole:
        return numbering ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (numbering)
            return kNumbering;
        // Row 1, the first data row, is odd and gets kOddRow; row 2 gets kEvenRow.
        return row % 2 == 1 ? kOddRow : kEvenRow;
    case Qt::FontRole:
        if (numbering) {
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

} // namespace dalvira
