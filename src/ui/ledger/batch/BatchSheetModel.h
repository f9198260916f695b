#pragma once

#include "common/EntryCellDelegate.h"
#include "ledger/batch/BatchSheet.h"
#include "ledger/batch/BatchSheetStore.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>

namespace dalvira {

// The sheet's grid as a table model over the lines of the sheet on the screen: model row r is
// line r, model column c is grid column c (0 numbers the rows, 11 keeps the movement key).
class BatchSheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 12;

    BatchSheetModel(BatchSheet &sheet, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    static QString cell(const SheetLine &line, int column);
    static void setCell(SheetLine &line, int column, const QString &text);
    static QString title(int column);
    // Shown columns have a width; the others are hidden.
    static int width(int column);

    // The sheet changed under the model (load, save, fill, recalculation).
    void refresh();
    // One line changed (a check, a copy, a typed amount).
    void lineChanged(int row);
    // Lines were added at the end of the sheet.
    void linesAppended(int oldCount);

    // Called after the user changed a cell.
    std::function<void()> edited;

private:
    BatchSheet &m_sheet;
};

// Editors of the sheet's cells: a masked date in "İşlem Tarihi", plain text elsewhere, each
// taking only the keys its column allows. Enter hands the cell to the model and moves on
// through onEnter; an amount is reworked as it is typed through onAmountTyped.
class BatchSheetDelegate : public EntryCellDelegate
{
    Q_OBJECT
public:
    using EntryCellDelegate::EntryCellDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // The text typed so far in an amount cell of row; returns the text the cell shows.
    std::function<QString(int row, int column, const QString &typed)> onAmountTyped;

    static inline const char *kEditorName = "sheetCellEditor";

protected:
    bool acceptsKey(QWidget *editor, QChar key) const override;
};

// "DAHA ÖNCEDEN BORÇ ALACAK TOPLU GİRİŞLERİ": the saved sheets, in the order of their number.
class SavedSheetList : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setSheets(const QList<SavedSheet> &sheets);
    const SavedSheet *sheetAt(int row) const;
    int rowOf(qint64 id) const;

private:
    QList<SavedSheet> m_sheets;
};

} // namespace dalvira
