/*
 * Holds one built report for a read-only grid view. setReport stores it and formats every row once
 * through interestReportCells, so data only looks up cached text. TotalRole and row() read the
 * stored report by the same index. Captions are rebuilt with each report because the carry-over
 * column's caption carries its date.
 */
#include "interest/report/InterestReportModel.h"

#include "interest/report/InterestReportExport.h"

namespace dalvira {

InterestReportModel::InterestReportModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Before any report is set, the carry-over caption is made from a null date.
    m_captions = interestReportCaptions(m_report.settings.carryOverDate);
}

int InterestReportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

int InterestReportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant InterestReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cells.size() || index.column() >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_cells.at(index.row()).at(index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == Holder || index.column() == Currency)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case TotalRole:
        // m_cells and m_report.rows are filled together in setReport, so a row index valid for one
        // is valid for the other.
        return m_report.rows.at(index.row()).total;
    default:
        return {};
    }
}

QVariant InterestReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void InterestReportModel::setReport(InterestReport report)
{
    beginResetModel();
    m_report = std::move(report);
    m_captions = interestReportCaptions(m_report.settings.carryOverDate);
    m_cells.clear();
    for (const InterestReportRow &r : m_report.rows)
        m_cells << interestReportCells(r);
    endResetModel();
    // Headers are announced as changed because the carry-over caption depends on the new report's
    // date.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

const InterestReportRow *InterestReportModel::row(int row) const
{
    // The pointer stays valid only until the next setReport replaces the rows.
    return row >= 0 && row < m_report.rows.size() ? &m_report.rows.at(row) : nullptr;
}

bool InterestReportModel::isTotalRow(int row) const
{
    const InterestReportRow *r = this->row(row);
    return r && r->total;
}

} // namespace dalvira
