#pragma once

#include "balances/twelve/TwelveMonthReport.h"

#include <QAbstractTableModel>

namespace dalvira {

// The twelve-month report's grid: read-only rows of one built report under the captions of its
// window, the carry-over and alternate columns coloured.
class TwelveMonthModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TwelveMonthModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setReport(TwelveMonthReport report);
    const TwelveMonthReport &report() const { return m_report; }
    const QList<TwelveMonthColumn> &columns() const { return m_columns; }
    const TwelveMonthRow *row(int row) const;

private:
    TwelveMonthReport m_report;
    QList<TwelveMonthColumn> m_columns;
};

} // namespace dalvira
