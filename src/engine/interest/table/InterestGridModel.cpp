/*
 * A generic read-only table of prepared rows. The caption list given at construction fixes the
 * column count, and each row brings its own cell texts, the columns to right-align, its kind and
 * an account number. setRows replaces all rows at once. accountAt and rowOfAccount map between row
 * positions and accounts.
 */
#include "interest/table/InterestGridModel.h"

namespace dalvira {

InterestGridModel::InterestGridModel(QStringList captions, QObject *parent)
    : QAbstractTableModel(parent), m_captions(std::move(captions))
{
}

int InterestGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InterestGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant InterestGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_captions.size())
        return {};
    const InterestGridRow &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A row with fewer cells than captions shows empty cells past its last one.
        return row.cells.value(index.column());
    case Qt::TextAlignmentRole:
        // The amounts and days, and the numbers of the first column.
        if (index.column() == 0 || row.numbers.contains(index.column()))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case TotalRole:
        return row.kind == InterestGridRow::Kind::Total;
    case AccountRole:
        return row.account;
    default:
        return {};
    }
}

QVariant InterestGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void InterestGridModel::setRows(QList<InterestGridRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

bool InterestGridModel::isTotalRow(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).kind == InterestGridRow::Kind::Total;
}

int InterestGridModel::accountAt(int row) const
{
    // Returns -1 outside the list, the same value rowOfAccount gives when nothing matches.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).account : -1;
}

int InterestGridModel::rowOfAccount(int account) const
{
    if (account < 0)
        return -1;
    // A linear search that returns the first row with that account; a negative account is rejected
    // before it.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).account == account)
            return i;
    return -1;
}

} // namespace dalvira
