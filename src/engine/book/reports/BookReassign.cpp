#include "book/reports/BookReassign.h"

#include "common/BatchProgress.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

namespace dalvira {

Result reassignBookLines(const QSqlDatabase &db, BookSide side, BookLineField field,
                         const QList<qint64> &ids, const QString &value, BatchProgress *progress,
                         int *changedCount)
{
    const QString table = bookTable(side);
    const QString column =
        field == BookLineField::Type ? bookTypeColumn(side) : QStringLiteral("islemturu");
    const int total = int(ids.size());
    int changed = 0;
    if (progress)
        progress->start(QStringLiteral("Bekleyin aktarılıyor..."),
                        QStringLiteral("Yapılan güncelleme :"), total, false);
    const Result r = runInTransaction(db, [&] {
        int position = 0;
        for (const qint64 id : ids) {
            changed += update(db, table, {{column, value}}, QStringLiteral("idi = ?"), {id});
            if (progress)
                progress->step(++position);
        }
    });
    if (progress)
        progress->finish(QStringLiteral("Güncelleme bitti."));
    if (changedCount)
        *changedCount = r ? changed : 0;
    return r;
}

} // namespace dalvira
