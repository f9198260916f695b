/*
 * Shows one built TwelveMonthReport as a read-only flat table. Rows come from the report, and
 * columns from twelveMonthColumns for the report's kind and window. Cell text, alignment and
 * colours are delegated to the report's helper functions. setReport swaps both the report and its
 * columns inside a model reset, so attached views reload rows and headers together.
 */
#include "balances/twelve/TwelveMonthModel.h"

#include <QBrush>

namespace dalvira {

TwelveMonthModel::TwelveMonthModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Before any report is set, the columns follow the default report's kind and window, so
    // headers exist from the start.
    m_columns = twelveMonthColumns(m_report.kind, m_report.window);
}

int TwelveMonthModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_report.rows.size());
}

int TwelveMonthModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TwelveMonthModel::data(const QModelIndex &index, int role) const
{
    // row() returns null for an out-of-range row, including an invalid index's -1, and that is
    // checked before *r is used.
    const TwelveMonthRow *r = row(index.row());
    if (!index.isValid() || !r || index.column() >= m_columns.size())
        return {};
    const TwelveMonthColumn &column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return twelveMonthCellText(*r, column);
    case Qt::TextAlignmentRole:
        // The record number and every amount column are right-aligned; names, currency and type
        // are left-aligned.
        if (isTwelveMonthAmount(column.field) || column.field == TwelveMonthField::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Colour depends on the column's position as well as its field, so the whole column list
        // is passed along.
        if (const QColor color = twelveMonthColumnColor(m_columns, index.column()); color.isValid())
            return QBrush(color);
        return {};
    case Qt::ForegroundRole:
        // Dark text would hardly read on the teal of the carry-over credit.
        if (column.field == TwelveMonthField::CarryCredit)
            return QBrush(Qt::white);
        return {};
    default:
        return {};
    }
}

QVariant TwelveMonthModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TwelveMonthModel::setReport(TwelveMonthReport report)
{
    beginResetModel();
    m_report = std::move(report);
    // Columns are rebuilt from the new report's kind and window before endResetModel, so views
    // never see the old captions with new rows.
    m_columns = twelveMonthColumns(m_report.kind, m_report.window);
    endResetModel();
}

const TwelveMonthRow *TwelveMonthModel::row(int row) const
{
    // Out-of-range rows give null instead of failing, so callers can pass any view row.
    return row >= 0 && row < m_report.rows.size() ? &m_report.rows.at(row) : nullptr;
}

} // namespace dalvira
