#pragma once

#include "interest/report/InterestReport.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace dalvira {

// The interest report's grid: read-only rows of one built report, with the texts the command
// line prints. Total rows answer true for TotalRole (the grid draws them bold).
class InterestReportModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int TotalRole = Qt::UserRole + 1;

    // Columns of the grid.
    enum Column {
        FlatNumber,
        Holder,
        CarryOver,
        PeriodDebit,
        DebitDate,
        PeriodCredit,
        CreditDate,
        NetInterest,
        BookedInterest,
        RemainingInterest,
        CarryUnpaidInterest,
        TotalWithInterest,
        Currency,
        ColumnCount
    };

    explicit InterestReportModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setReport(InterestReport report);
    const InterestReport &report() const { return m_report; }
    // The row, nullptr outside the list.
    const InterestReportRow *row(int row) const;
    bool isTotalRow(int row) const;

private:
    InterestReport m_report;
    QStringList m_captions;
    QList<QStringList> m_cells;
};

} // namespace dalvira
