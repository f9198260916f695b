#pragma once

#include "interest/table/InterestTableGrid.h"

#include <QAbstractTableModel>

namespace dalvira {

// One grid of the monthly interest table (the summary or the detail): read-only rows as the
// grid rows give them. Total rows answer true for TotalRole (the grid draws them bold);
// AccountRole gives the index of a summary row's account (-1 for the blank and total rows).
class InterestGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int TotalRole = Qt::UserRole + 1;
    static constexpr int AccountRole = Qt::UserRole + 2;

    explicit InterestGridModel(QStringList captions, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setRows(QList<InterestGridRow> rows);
    const QList<InterestGridRow> &rows() const { return m_rows; }
    bool isTotalRow(int row) const;
    // The account of a summary row, -1 for the others.
    int accountAt(int row) const;
    // The row of an account, -1 when it is not listed.
    int rowOfAccount(int account) const;

private:
    QStringList m_captions;
    QList<InterestGridRow> m_rows;
};

} // namespace dalvira
