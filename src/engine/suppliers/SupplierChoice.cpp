/*
 * Looks a supplier up by code in the firma table. The code is trimmed, and an empty one returns
 * none without running a query. Otherwise the first matching row by firma_ind, compared through
 * trlower, is returned with its name.
 */
#include "suppliers/SupplierChoice.h"

#include "storage/Sql.h"

namespace dalvira {

ResultOf<std::optional<SupplierChoice>> findSupplierByCode(const QSqlDatabase &db,
                                                           const QString &code)
{
    return guardedRead([&]() -> std::optional<SupplierChoice> {
        const QString wanted = code.trimmed();
        if (wanted.isEmpty())
            return std::nullopt;
        // If several cards share the code in different letter case, ORDER BY firma_ind with LIMIT
        // 1 picks the lowest key.
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT firma_kodu, firma_adi FROM firma "
                                          "WHERE trlower(firma_kodu) = trlower(?) "
                                          "ORDER BY firma_ind LIMIT 1"),
                           {wanted});
        if (!q.next()) {
            throwIfFetchFailed(q);
            return std::nullopt;
        }
        return SupplierChoice{q.value(0).toString(), q.value(1).toString()};
    });
}

} // namespace dalvira
