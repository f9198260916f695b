#pragma once

#include "spreadsheet/SheetReader.h"

#include <QAbstractTableModel>

namespace dalvira {

// The sheet read for the debit/credit import, as the screen shows it: row 0 and column 0 hold
// the column and row numbers the user types into the column and row fields, the cells below
// and beside them the sheet's texts.
class BatchSheetImportModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The empty view shown before a file is read.
    static constexpr int kEmptyRows = 20;
    static constexpr int kEmptyColumns = 10;

    explicit BatchSheetImportModel(QObject *parent = nullptr);

    const SheetGrid &sheet() const { return m_sheet; }
    void setSheet(SheetGrid sheet);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    SheetGrid m_sheet;
};

} // namespace dalvira
