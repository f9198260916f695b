#pragma once

#include "spreadsheet/SheetReader.h"

#include <QAbstractTableModel>
#include <QColor>

namespace dalvira {

// The sheet view of the import screens (bank lists, debit/credit sheets): row 0 numbers the
// sheet's columns and column 0 its rows, so the numbers the user types into the fields are the
// ones on the screen; sheet row r, column c is view row r, column c. Rows alternate two
// colours, the numbering is bold on its own colour.
class SheetViewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kEmptyRows = 20;
    static constexpr int kEmptyColumns = 10;
    static inline const QColor kOddRow{223, 235, 255};
    static inline const QColor kEvenRow{249, 255, 225};
    static inline const QColor kNumbering{136, 236, 176};

    explicit SheetViewModel(QObject *parent = nullptr);

    // A sheet read from a file; its rows and columns as the reader gives them.
    void setSheet(const SheetGrid &sheet);
    // Emptied to rows x columns besides the numbering.
    void empty(int rows, int columns);
    const SheetGrid &sheet() const { return m_sheet; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    SheetGrid m_sheet;
};

} // namespace dalvira
