/*
 * Rewrites one column, either the type or the payment method, on a given list of book lines in a
 * single transaction, counting the rows changed and reporting progress. Also builds the
 * confirmation text shown before such a change.
 */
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
    // Type maps to the side's own type column; Method uses islemturu on both sides.
    const QString column =
        field == BookLineField::Type ? bookTypeColumn(side) : QStringLiteral("islemturu");
    const int total = int(ids.size());
    int changed = 0;
    if (progress)
        progress->start(QStringLiteral("Bekleyin aktarılıyor..."),
                        QStringLiteral("Yapılan güncelleme :"), total, false);
    // Each id gets its own update by idi, and the count adds up whatever each update returns.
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

QString reassignQuestion(BookSide side, BookLineField field, const QString &oldValue)
{
    const QString quote = QStringLiteral("\"");
    const QString lineBreak = QStringLiteral("\n\r");
    const QString two = lineBreak + lineBreak;
    const bool type = field == BookLineField::Type;
    // For Type, both quoted words are the side's type caption. For Method, the first quote shows
    // oldValue and the second shows "Ödeme Şekline", on either side.
    const QString listed = type ? (side == BookSide::Income ? QStringLiteral("Gelir İşlem Türüne")
                                                            : QStringLiteral("Gider İşlem Türüne"))
                                : oldValue;
    const QString changed = type ? listed : QStringLiteral("Ödeme Şekline");
    return QStringLiteral("Yapacağınız işlem sonucu bu ") + quote + listed + quote +
           QStringLiteral(" ait kayıtlar") + lineBreak + QStringLiteral("çıkacak ekranda ") +
           (type ? QStringLiteral("tanımlayacağınız işlem türü ile değiştirilecektir.")
                 : QStringLiteral("tanımlayacağınız ödeme şekli ile değiştirilecektir.")) +
           two + QStringLiteral("Yapılan değişiklik sonrası değiştirilen ") + quote + changed +
           quote + QStringLiteral(" geri dönülemeyecektir.") + two +
           QStringLiteral("Devam edilsin mi?");
}

} // namespace dalvira
