/*
 * Keeps an in-memory copy of every flat in the grid's columns, with a stored snapshot beside the
 * shown values so an edit can be rolled back. setData converts typed text by column kind and marks
 * the row pending only when the value really changes. storeRow then loads the full record, lays
 * the grid's values over it, saves it through FlatRegister inside a transaction, and refreshes the
 * row from what was saved. Rows with hid 0 exist only in memory until stored. Every change to
 * m_rows is wrapped in the matching begin/end calls or a dataChanged signal so views stay in step.
 */
#include "flats/import/QuickFlatEntryModel.h"

#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "flats/FlatRegister.h"
#include "flats/IdentityNumber.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <limits>

namespace dalvira {

const QList<QuickFlatEntryModel::Column> &QuickFlatEntryModel::gridColumns()
{
    // This order is the grid's column order and must match the SELECT in reload, which reads field
    // c from query column c + 1.
    static const QList<Column> columns = {
        {QStringLiteral("Kayıt No"), QStringLiteral("sicil_kodu"), Kind::Number},
        {QStringLiteral("Dış Kapı"), QStringLiteral("dis_kapi_numarasi"), Kind::Text},
        {QStringLiteral("Bloğu"), QStringLiteral("blok"), Kind::Text},
        {QStringLiteral("Dairesi"), QStringLiteral("dairesi"), Kind::Text},
        {QStringLiteral("Adı (Sahibi)"), QStringLiteral("adi"), Kind::Text},
        {QStringLiteral("Soyadı (Sahibi)"), QStringLiteral("soyadi"), Kind::Text},
        {QStringLiteral("TC (Sahibi)"), QStringLiteral("tc_kimlik"), Kind::Identity},
        {QStringLiteral("Kriter (Sahibi)"), QStringLiteral("bos_number1"), Kind::Amount},
        {QStringLiteral("Sabit (Sahibi)"), QStringLiteral("bos_number3"), Kind::Amount},
        {QStringLiteral("Adı (Oturan)"), QStringLiteral("oturan_adi"), Kind::Text},
        {QStringLiteral("Soyadı (Oturan)"), QStringLiteral("oturan_soyadi"), Kind::Text},
        {QStringLiteral("TC (Oturan)"), QStringLiteral("oturan_tc_kimlik"), Kind::Identity},
        {QStringLiteral("Kriter (Oturan)"), QStringLiteral("bos_number2"), Kind::Amount},
        {QStringLiteral("Sabit (Oturan)"), QStringLiteral("bos_number4"), Kind::Amount},
        {QStringLiteral("Telefon (Sahibi)"), QStringLiteral("tel1"), Kind::Phone},
        {QStringLiteral("Cep Tel  (Sahibi)"), QStringLiteral("ceptel"), Kind::Phone},
        {QStringLiteral("Telefon (Oturan)"), QStringLiteral("oturan_tel1"), Kind::Phone},
        {QStringLiteral("Cep Tel (Oturan)"), QStringLiteral("oturan_cep1"), Kind::Phone},
    };
    return columns;
}

QuickFlatEntryModel::QuickFlatEntryModel(QObject *parent) : QAbstractTableModel(parent) {}

Result QuickFlatEntryModel::reload(const QSqlDatabase &db)
{
    // The rows are read into a local list first, so a failed read leaves m_rows and the view
    // untouched.
    const ResultOf<QList<Row>> read = guardedRead([&] {
        QList<Row> rows;
        QSqlQuery q =
            exec(db, QStringLiteral(
                         "SELECT hid, sicil_kodu, dis_kapi_numarasi, blok, dairesi, adi, soyadi, "
                         "tc_kimlik, bos_number1, bos_number3, oturan_adi, oturan_soyadi, "
                         "oturan_tc_kimlik, bos_number2, bos_number4, tel1, ceptel, oturan_tel1, "
                         "oturan_cep1 FROM siciltablo ORDER BY sicil_kodu, hid"));
        const QList<Column> &columns = gridColumns();
        while (q.next()) {
            Row row;
            row.hid = q.value(0).toLongLong();
            for (int c = 0; c < columns.size(); ++c)
                row.values.insert(columns[c].field, q.value(c + 1));
            // A freshly read row's snapshot equals what is shown, so discarding it right away
            // changes nothing.
            row.stored = row.values;
            rows.append(row);
        }
        throwIfFetchFailed(q);
        return rows;
    });
    if (!read)
        return read.result();
    beginResetModel();
    m_rows = read.value();
    endResetModel();
    return Result::success();
}

void QuickFlatEntryModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

qint64 QuickFlatEntryModel::hidAt(int row) const
{
    // An index out of range gives 0, the same as a new row.
    return row >= 0 && row < m_rows.size() ? m_rows[row].hid : 0;
}

int QuickFlatEntryModel::rowOfHid(qint64 hid) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (hid > 0 && m_rows[r].hid == hid)
            return r;
    return -1;
}

bool QuickFlatEntryModel::isPending(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows[row].pending;
}

bool QuickFlatEntryModel::isNew(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows[row].hid == 0;
}

int QuickFlatEntryModel::pendingRow() const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].pending)
            return r;
    return -1;
}

int QuickFlatEntryModel::addRow(int row)
{
    // An out-of-range position is clamped: -1 inserts at the top, anything past the end appends.
    row = std::clamp(row, 0, int(m_rows.size()));
    beginInsertRows({}, row, row);
    m_rows.insert(row, Row{});
    endInsertRows();
    return row;
}

bool QuickFlatEntryModel::hasAnyValue(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!it.value().isNull() && !it.value().toString().trimmed().isEmpty())
            return true;
    return false;
}

QuickFlatEntryModel::StoreOutcome QuickFlatEntryModel::storeRow(const QSqlDatabase &db, int row)
{
    StoreOutcome outcome;
    if (!isPending(row))
        return outcome;
    Row &shown = m_rows[row];
    // A new row holding only blanks is removed rather than handed to the register.
    if (shown.hid == 0 && !hasAnyValue(shown.values)) {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        outcome.dropped = true;
        return outcome;
    }

    // The warnings judge what was typed, before an empty resident takes the owner's number.
    outcome.warnings =
        TCNoKontrol(shown.values.value(QStringLiteral("tc_kimlik")).toString(),
                    shown.values.value(QStringLiteral("oturan_tc_kimlik")).toString());

    FlatRecord flat;
    // Any OperationError thrown inside ends the transaction and becomes outcome.result. Because
    // shown is changed only after success, a refused row keeps what was typed and stays pending.
    outcome.result = runInTransaction(db, [&] {
        FlatRegister flats(db);
        // The whole record, so that the before-store rules copy the owner's columns the grid
        // does not show (second mobile, fax, e-mail, entry date) from what is stored.
        if (shown.hid > 0) {
            const std::optional<FlatRecord> stored = flats.load(shown.hid).value();
            if (!stored)
                throw OperationError(QStringLiteral("Kayıt bulunamadı! Başka bir kullanıcı "
                                                    "tarafından silinmiş olabilir."));
            flat = *stored;
        }
        // Only the grid's columns are overwritten. The other columns keep the loaded record's
        // values, or FlatRecord's defaults for a new row.
        for (auto it = shown.values.cbegin(); it != shown.values.cend(); ++it)
            flat.set(it.key(), it.value());
        const Result saved = flats.save(flat);
        if (!saved)
            throw OperationError(saved.message());
    });
    if (!outcome.result)
        return outcome;

    // The row takes the record's hid and the values as the register left them, so trimmed names
    // and resident data copied from the owner show at once.
    shown.hid = flat.hid;
    for (const Column &column : gridColumns())
        shown.values.insert(column.field, flat.value(column.field));
    shown.stored = shown.values;
    shown.pending = false;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return outcome;
}

void QuickFlatEntryModel::discardRow(int row)
{
    if (!isPending(row))
        return;
    if (m_rows[row].hid == 0) {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        return;
    }
    // A stored row goes back to its snapshot without touching the database.
    m_rows[row].values = m_rows[row].stored;
    m_rows[row].pending = false;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

Result QuickFlatEntryModel::removeFlat(const QSqlDatabase &db, int row)
{
    if (row < 0 || row >= m_rows.size())
        return Result::success();
    // Only a stored flat is deleted in the database. A failed delete returns early and leaves the
    // row in the grid.
    if (m_rows[row].hid > 0) {
        const Result removed = FlatRegister(db).remove(m_rows[row].hid);
        if (!removed)
            return removed;
    }
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return Result::success();
}

std::optional<QVariant> QuickFlatEntryModel::cellValue(Kind kind, const QString &text)
{
    const QString trimmed = text.trimmed();
    switch (kind) {
    case Kind::Number: {
        if (trimmed.isEmpty())
            return QVariant();
        // parseDigits returns a double, so an oversized number is caught before the int
        // conversion: "3000000000" exceeds the int maximum and the edit is refused.
        const double number = parseDigits(trimmed);
        if (number > std::numeric_limits<int>::max())
            return std::nullopt;
        return QVariant(int(number));
    }
    case Kind::Amount:
        if (trimmed.isEmpty())
            return QVariant();
        return QVariant(parseAmount(trimmed));
    case Kind::Identity: {
        QString digits;
        // Non-digits are dropped and digits past the eleventh are ignored: "123 456 789 0123"
        // becomes "12345678901".
        for (const QChar ch : trimmed)
            if (ch.isDigit() && digits.size() < 11)
                digits += ch;
        return QVariant(digits);
    }
    case Kind::Phone: {
        // The mask's brackets and blanks alone are no number.
        for (const QChar ch : text)
            if (ch.isDigit())
                return QVariant(text);
        return QVariant(QString());
    }
    case Kind::Text:
        break;
    }
    // Text is kept exactly as typed, blanks included.
    return QVariant(text);
}

int QuickFlatEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QuickFlatEntryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(gridColumns().size());
}

QVariant QuickFlatEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Column &column = gridColumns().at(index.column());
    const QVariant value = m_rows[index.row()].values.value(column.field);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Null and empty values both show as an empty cell, never as "0" or "0.00".
        if (value.isNull() || value.toString().isEmpty())
            return QString();
        if (column.kind == Kind::Number)
            return QString::number(value.toLongLong());
        if (column.kind == Kind::Amount)
            return formatAmount(value.toDouble());
        return value.toString();
    case Qt::TextAlignmentRole:
        if (column.kind == Kind::Number || column.kind == Kind::Amount)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool QuickFlatEntryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    const Column &column = gridColumns().at(index.column());
    const std::optional<QVariant> converted = cellValue(column.kind, value.toString());
    // Refused text leaves the cell as it was and tells the view the edit failed.
    if (!converted)
        return false;
    Row &row = m_rows[index.row()];
    const QVariant current = row.values.value(column.field);
    // An edit from empty to empty, such as null against "", or to an equal value, is accepted
    // without marking the row pending. Merely opening and closing an editor therefore does not
    // make the row need storing.
    const bool bothEmpty = (current.isNull() || current.toString().isEmpty()) &&
                           (converted->isNull() || converted->toString().isEmpty());
    if (bothEmpty || (current.isNull() == converted->isNull() && current == *converted))
        return true;
    row.values.insert(column.field, *converted);
    row.pending = true;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant QuickFlatEntryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columnCount() ? gridColumns().at(section).title
                                                       : QVariant();
    // Rows are numbered from 1.
    return section + 1;
}

Qt::ItemFlags QuickFlatEntryModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

} // namespace dalvira
