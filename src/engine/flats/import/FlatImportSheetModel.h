#pragma once

#include "spreadsheet/SheetReader.h"

#include <QAbstractTableModel>
#include <QColor>

namespace dalvira {

// The import grid: the cells of the sheet read, editable so a value can be corrected before
// the transfer, numbered 1, 2, ... in both headers as the column and row settings count them.
// Data rows alternate light blue (odd) and light cream (even).
class FlatImportSheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static inline const QColor kOddRowColor{223, 235, 255};
    static inline const QColor kEvenRowColor{249, 255, 225};
    static inline const QColor kHeaderColor{136, 236, 176};
    // The grid a new screen starts with: 20 rows of 10 columns.
    static constexpr int kInitialRows = 20;
    static constexpr int kInitialColumns = 10;

    explicit FlatImportSheetModel(QObject *parent = nullptr);

    // Shows the sheet read.
    void setSheet(const SheetGrid &sheet);
    // Empties the grid to rows x columns empty cells.
    void resetEmpty(int rows, int columns);
    // The cells as they stand now, corrections included.
    const SheetGrid &sheet() const { return m_sheet; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    SheetGrid m_sheet;
};

} // namespace dalvira
