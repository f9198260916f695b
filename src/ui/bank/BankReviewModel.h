#pragma once

#include "common/EntryCellDelegate.h"
#include "spreadsheet/SheetViewModel.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace dalvira {

class BankReviewGrid;

// The review list as a table model: model row r is grid row r, the captions are the view's
// header. Every read and write goes to the BankReviewGrid; the model only adds the colours.
class BankReviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static inline const QColor kOddRow = SheetViewModel::kOddRow;
    static inline const QColor kEvenRow = SheetViewModel::kEvenRow;
    static inline const QColor kNumbering = SheetViewModel::kNumbering;

    explicit BankReviewModel(BankReviewGrid &grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The grid changed under the model (load, copy, lookup, posting).
    void refresh();
    // Called after the user changed a cell.
    std::function<void()> edited;

private:
    BankReviewGrid &m_grid;
};

// Editors of the review list's cells: the masked date, the drop-down list of transaction types
// over "İşlem Türü", the regrouped "Gelir" and plain text for the rest, each taking only the
// keys the grid allows. Enter hands the cell to the model and moves on through onEnter.
class BankReviewDelegate : public EntryCellDelegate
{
    Q_OBJECT
public:
    using EntryCellDelegate::EntryCellDelegate;

    void setTypes(const QStringList &types) { m_types = types; }
    const QStringList &types() const { return m_types; }
    // The entry the type list shows when the cell is empty (the list beside "İşlem Türü Aktar").
    std::function<QString()> selectedType;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    static inline const char *kEditorName = "bankCellEditor";

protected:
    bool acceptsKey(QWidget *editor, QChar key) const override;
    void enterPressed(QWidget *editor) const override;

private:
    QStringList m_types;
};

} // namespace dalvira
