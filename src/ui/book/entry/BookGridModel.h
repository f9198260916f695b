#pragma once

#include "common/EntryCellDelegate.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace dalvira {

class BookGrid;

// The receipt grid as a table model: model row r is grid row r + 1 (the headings are the
// view's header), so model row 0 is the brought-forward row and the data rows follow. Every
// read and write goes to the BookGrid; the model only adds the colours.
class BookGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    BookGridModel(BookGrid &grid, QObject *parent = nullptr);

    static int gridRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int gridRow) { return gridRow - 1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void setWithStock(bool withStock) { m_withStock = withStock; }
    // The grid changed under the model (load, save, copy, lookup).
    void refresh();
    // Called after the user changed a cell.
    std::function<void()> edited;

private:
    BookGrid &m_grid;
    bool m_withStock = false;
};

// Editors of the grid's cells: masked dates, the drop-down lists over the payment method and
// type columns, and plain text for the rest, each taking only the keys the grid allows. Enter
// hands the cell to the model and moves on through onEnter.
class BookGridDelegate : public EntryCellDelegate
{
    Q_OBJECT
public:
    BookGridDelegate(const BookGrid &grid, QObject *parent = nullptr);

    void setMethods(const QStringList &methods) { m_methods = methods; }
    void setTypes(const QStringList &types) { m_types = types; }
    const QStringList &types() const { return m_types; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    static inline const char *kEditorName = "bookCellEditor";

protected:
    bool acceptsKey(QWidget *editor, QChar key) const override;
    void enterPressed(QWidget *editor) const override;

private:
    const BookGrid &m_grid;
    QStringList m_methods;
    QStringList m_types;
};

} // namespace dalvira
