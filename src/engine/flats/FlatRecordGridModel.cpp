/*
 * A read-only table model for the flat list beside the flat record. gridColumns fixes its thirteen
 * columns, their titles, sort fields and which of them hold numbers. setOrder and setRestrictions
 * only store settings; those settings take effect at the next reload. reload builds one SELECT
 * from them and reads each row through readRow into display cells and a lowercased search text. It
 * then swaps the new rows in with a model reset, and data, findNextMember, hidAt and rowOfHid all
 * work on the rows last loaded.
 */
#include "flats/FlatRecordGridModel.h"

#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "storage/Sql.h"

namespace dalvira {

const QList<FlatRecordGridModel::Column> &FlatRecordGridModel::gridColumns()
{
    // The position of each entry must match the position of its cell in readRow, because data
    // indexes both lists by the same column number. The two name columns sort by the first-name
    // column only.
    static const QList<Column> columns{
        {QStringLiteral("sicil_kodu"), QStringLiteral("No"), QStringLiteral("sicil_kodu"), true},
        {QStringLiteral("dis_kapi_numarasi"), QStringLiteral("Dış K."),
         QStringLiteral("dis_kapi_numarasi")},
        {QStringLiteral("blok"), QStringLiteral("Blok"), QStringLiteral("blok")},
        {QStringLiteral("dairesi"), QStringLiteral("Daire"), QStringLiteral("dairesi")},
        {QStringLiteral("adsoyad"), QStringLiteral("Adı Soyadı (Sahibi)"), QStringLiteral("adi")},
        {QStringLiteral("adsoyadoturan"), QStringLiteral("Adı Soyadı (Oturan)"),
         QStringLiteral("oturan_adi")},
        {QStringLiteral("bos_text1"), QStringLiteral("Araç Plk."), QStringLiteral("bos_text1")},
        {QStringLiteral("bos_number1"), QStringLiteral("Kr.(Sah.)"), QStringLiteral("bos_number1"),
         true},
        {QStringLiteral("bos_number2"), QStringLiteral("Kr.(Otu.)"), QStringLiteral("bos_number2"),
         true},
        {QStringLiteral("bos_number3"), QStringLiteral("S.Aidat(Sah.)"),
         QStringLiteral("bos_number3"), true},
        {QStringLiteral("bos_number4"), QStringLiteral("S.Aidat(Otu.)"),
         QStringLiteral("bos_number4"), true},
        {QStringLiteral("ceptel"), QStringLiteral("Cep Tel (Sahibi)"), QStringLiteral("ceptel")},
        {QStringLiteral("oturan_cep1"), QStringLiteral("Cep Tel (Oturan)"),
         QStringLiteral("oturan_cep1")},
    };
    return columns;
}

FlatRecordGridModel::FlatRecordGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void FlatRecordGridModel::setOrder(const QString &sortField, SortDirection direction)
{
    // A sort field that no column names leaves both the order field and the direction unchanged.
    for (const Column &c : gridColumns()) {
        if (c.sortField == sortField) {
            m_orderField = sortField;
            m_direction = direction;
            return;
        }
    }
}

Result FlatRecordGridModel::reload(const QSqlDatabase &db)
{
    QStringList where;
    QVariantList params;
    // Each restriction that is on adds one equality to the WHERE clause, and these are joined with
    // AND. A null column is read as empty text through COALESCE, and the parameters are appended
    // in the same order as their placeholders.
    auto restrict = [&](const Restriction &r, const char *column) {
        if (!r.on)
            return;
        where.append(QStringLiteral("trlower(COALESCE(%1, '')) = ?").arg(QLatin1String(column)));
        params.append(turkishLower(r.text));
    };
    restrict(m_restrictions.block, "blok");
    restrict(m_restrictions.flat, "dairesi");
    restrict(m_restrictions.outerDoor, "dis_kapi_numarasi");

    bool numeric = false;
    // Number columns sort by value; every other column gets the TURKISH collation.
    for (const Column &c : gridColumns()) {
        if (c.sortField == m_orderField)
            numeric = c.number;
    }
    // The order field comes from the fixed column list above, never from typed text.
    const QString order =
        numeric ? m_orderField : m_orderField + QStringLiteral(" COLLATE TURKISH");
    QString sql = QStringLiteral("SELECT hid, sicil_kodu, dis_kapi_numarasi, blok, dairesi, adi, "
                                 "soyadi, oturan_adi, oturan_soyadi, bos_text1, bos_number1, "
                                 "bos_number2, bos_number3, bos_number4, ceptel, oturan_cep1 "
                                 "FROM siciltablo");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // %2 is used twice, so the hid tie-break runs in the same direction. For example, "adi"
    // descending gives "ORDER BY adi COLLATE TURKISH DESC, hid DESC", and flats with equal names
    // keep a fixed order.
    sql += QStringLiteral(" ORDER BY %1 %2, hid %2").arg(order, sqlKeyword(m_direction));

    QList<Row> rows;
    // Rows go into a local list first, so a failed read returns before the reset and the rows
    // shown before stay in place.
    const Result read = guardedRead([&] {
        QSqlQuery q = exec(db, sql, params);
        while (q.next())
            rows.append(readRow(q));
        throwIfFetchFailed(q);
    });
    if (!read)
        return read;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    return read;
}

FlatRecordGridModel::Row FlatRecordGridModel::readRow(const QSqlQuery &q)
{
    Row row;
    // Indexes follow the SELECT list: 0 is hid, 1 to 4 are the number, door, block and flat, 5 to
    // 8 the four name parts, and 9 to 15 the rest. The cells replace 5 to 8 with the two joined
    // names, matching positions 4 and 5 of gridColumns.
    row.hid = q.value(0).toLongLong();
    const QString adi = q.value(5).toString();
    const QString soyadi = q.value(6).toString();
    const QString oturanAdi = q.value(7).toString();
    const QString oturanSoyadi = q.value(8).toString();
    row.cells = {q.value(1),
                 q.value(2),
                 q.value(3),
                 q.value(4),
                 adi + QLatin1Char(' ') + soyadi,
                 oturanAdi + QLatin1Char(' ') + oturanSoyadi,
                 q.value(9),
                 q.value(10),
                 q.value(11),
                 q.value(12),
                 q.value(13),
                 q.value(14),
                 q.value(15)};
    // The parts are joined by single blanks, so a search text such as "ali can" can match across
    // the owner's first name and surname. A resident's first name followed by the owner's first
    // name can match the same way.
    row.memberText = turkishLower(oturanAdi) + QLatin1Char(' ') + turkishLower(adi) +
                     QLatin1Char(' ') + turkishLower(soyadi);
    return row;
}

qint64 FlatRecordGridModel::hidAt(int row) const
{
    // An out-of-range row gives 0, the hid of a flat not stored yet.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).hid : 0;
}

int FlatRecordGridModel::rowOfHid(qint64 hid) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).hid == hid)
            return i;
    }
    // Also -1 for a flat that a restriction kept out of the last reload.
    return -1;
}

int FlatRecordGridModel::findNextMember(int currentRow, const QString &text) const
{
    const int n = int(m_rows.size());
    if (n == 0)
        return -1;
    const QString needle = turkishLower(text);
    // For example, with 5 rows and currentRow 2 the search checks rows 3, 4, 0, 1 and then 2, so
    // the current row comes last. With currentRow 4 (the last row) or -1 it starts at 0. An empty
    // text matches the first row checked, since every text contains the empty text.
    const int begin = (currentRow < 0 || currentRow >= n - 1) ? 0 : currentRow + 1;
    for (int i = 0; i < n; ++i) {
        const int row = (begin + i) % n;
        if (m_rows.at(row).memberText.contains(needle))
            return row;
    }
    return -1;
}

int FlatRecordGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FlatRecordGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(gridColumns().size());
}

QVariant FlatRecordGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Column &column = gridColumns().at(index.column());
    const QVariant &v = m_rows.at(index.row()).cells.at(index.column());
    if (role == Qt::DisplayRole) {
        // Null cells show as empty text rather than as 0 or a formatted amount.
        if (v.isNull())
            return QString();
        // sicil_kodu counts as a number for sorting and alignment, but it is shown as plain text
        // rather than as an amount.
        if (column.number && column.field != QLatin1String("sicil_kodu"))
            return formatAmount(v.toDouble());
        return v.toString();
    }
    if (role == Qt::TextAlignmentRole && column.number)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FlatRecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < gridColumns().size())
        return gridColumns().at(section).title;
    // Vertical headers, other roles and out-of-range sections fall through to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace dalvira
