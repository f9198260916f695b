/*
 * Reads and writes rows of the stoktur table through the site's main connection. Every read builds
 * on one shared column list, so stockTypeFromRow can take the four values by position. list orders
 * by key, find looks up one key, and findByCode takes the first key-ordered match under the
 * TURKISH collation. store checks text lengths before touching the database, then inserts or
 * updates inside one transaction, and writes the new key back into the caller's row only after the
 * transaction succeeds; remove deletes by key in its own transaction.
 */
#include "book/StockTypes.h"

#include "storage/Sql.h"
#include "storage/Transaction.h"

namespace dalvira {

namespace {

// Positions follow kSelect: 0 sidi, 1 stokkodu, 2 adi, 3 olcubirimi1. Reordering that select list
// breaks this mapping.
StockTypeRow stockTypeFromRow(const QSqlQuery &q)
{
    StockTypeRow t;
    t.sidi = q.value(0).toLongLong();
    t.stokkodu = q.value(1).toString();
    t.adi = q.value(2).toString();
    t.olcubirimi1 = q.value(3).toString();
    return t;
}

// Each query appends its own WHERE or ORDER BY to this text, which keeps the column order
// stockTypeFromRow expects.
const QString kSelect = QStringLiteral("SELECT sidi, stokkodu, adi, olcubirimi1 FROM stoktur");

} // namespace

StockTypes::StockTypes(const QSqlDatabase &db) : m_db(db) {}

QString StockTypes::codeTooLongMessage()
{
    return QStringLiteral("Stok kodu en fazla %1 karakter olabilir!").arg(kCodeLength);
}

QString StockTypes::nameTooLongMessage()
{
    return QStringLiteral("Stok adı en fazla %1 karakter olabilir!").arg(kNameLength);
}

QString StockTypes::unitTooLongMessage()
{
    return QStringLiteral("Ölçü birimi en fazla %1 karakter olabilir!").arg(kUnitLength);
}

QString StockTypes::missingMessage()
{
    return QStringLiteral("Stok türü bulunamadı; başka bir kullanıcı silmiş olabilir.");
}

QList<StockTypeRow> StockTypes::list() const
{
    QList<StockTypeRow> types;
    QSqlQuery q = exec(m_db, kSelect + QStringLiteral(" ORDER BY sidi"));
    while (q.next())
        types.append(stockTypeFromRow(q));
    return types;
}

std::optional<StockTypeRow> StockTypes::find(qint64 sidi) const
{
    QSqlQuery q = exec(m_db, kSelect + QStringLiteral(" WHERE sidi = ?"), {sidi});
    if (!q.next())
        return std::nullopt;
    return stockTypeFromRow(q);
}

std::optional<StockTypeRow> StockTypes::findByCode(const QString &code) const
{
    // Returns before any query, so rows stored with no code are never answered by code.
    if (code.isEmpty())
        return std::nullopt;
    // ORDER BY sidi makes the earliest of several rows with the same code answer.
    QSqlQuery q =
        exec(m_db, kSelect + QStringLiteral(" WHERE stokkodu = ? COLLATE TURKISH ORDER BY sidi"),
             {code});
    if (!q.next())
        return std::nullopt;
    return stockTypeFromRow(q);
}

Result StockTypes::store(StockTypeRow &type)
{
    // Sizes are QString lengths; for example, a 7-character code against kCodeLength 6 is refused
    // before any transaction starts.
    if (type.stokkodu.size() > kCodeLength)
        return Result::failure(codeTooLongMessage());
    if (type.adi.size() > kNameLength)
        return Result::failure(nameTooLongMessage());
    if (type.olcubirimi1.size() > kUnitLength)
        return Result::failure(unitTooLongMessage());
    // Kept apart from type.sidi, so a failed insert leaves the caller's row at 0.
    qint64 newKey = type.sidi;
    const Result r = runInTransaction(m_db, [&] {
        const ColumnValues values{{QStringLiteral("stokkodu"), type.stokkodu},
                                  {QStringLiteral("adi"), type.adi},
                                  {QStringLiteral("olcubirimi1"), type.olcubirimi1}};
        if (type.sidi > 0) {
            // Exactly one changed row is required: a row deleted meanwhile changes none, and the
            // thrown message becomes the failure Result.
            if (update(m_db, QStringLiteral("stoktur"), values, QStringLiteral("sidi = ?"),
                       {type.sidi}) != 1)
                throw OperationError(missingMessage());
        } else {
            newKey = insert(m_db, QStringLiteral("stoktur"), values);
        }
    });
    // For an update, newKey still holds the old key, so this only changes sidi after an insert.
    if (r)
        type.sidi = newKey;
    return r;
}

Result StockTypes::remove(qint64 sidi)
{
    // No affected-row count is checked here, unlike the update in store.
    return runInTransaction(
        m_db, [&] { exec(m_db, QStringLiteral("DELETE FROM stoktur WHERE sidi = ?"), {sidi}); });
}

} // namespace dalvira
