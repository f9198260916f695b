/*
 * Lists the stored receipts of one side of the operating book, one row per receipt number and
 * receipt day, with the lines' summed amount and count, filtered by date range or one receipt and
 * sorted as asked.
 */
#include "book/entry/ReceiptList.h"

#include "common/Formats.h"
#include "ledger/LedgerAmounts.h"
#include "storage/MoneyFunctions.h"
#include "storage/Sql.h"

#include <QSqlQuery>

namespace dalvira {

ResultOf<QList<ReceiptListRow>> loadReceiptList(const QSqlDatabase &db, BookSide side,
                                                const ReceiptListFilter &filter)
{
    return guardedRead([&] {
        // Only lines filed under a receipt number above 0 are listed.
        const QString table =
            side == BookSide::Income ? QStringLiteral("isletgelir") : QStringLiteral("isletgider");
        // A receipt date stored with a time of day still belongs to its day.
        QStringList where{QStringLiteral("mahsupid > 0")};
        QVariantList params;
        if (filter.byDate) {
            where << QStringLiteral("islem_vadesi >= ?") << QStringLiteral("islem_vadesi < ?");
            // The upper bound is the day after `to`, compared as text, so a value on `to` that
            // carries a time part still sorts below it.
            params << isoDate(filter.from) << isoDate(filter.to.addDays(1));
        }
        if (filter.receipt > 0) {
            where << QStringLiteral("mahsupid = ?");
            params << filter.receipt;
        }
        QString order;
        // These are the SELECT's aliases; the receipt number breaks ties in the same direction.
        switch (filter.order) {
        case ReceiptListFilter::Order::Receipt:
            order = QStringLiteral("mahsupid");
            break;
        case ReceiptListFilter::Order::Date:
            order = QStringLiteral("day");
            break;
        case ReceiptListFilter::Order::Total:
            order = QStringLiteral("total");
            break;
        case ReceiptListFilter::Order::Lines:
            order = QStringLiteral("lines");
            break;
        }
        const QString direction =
            filter.descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
        // A receipt whose lines carry different days yields one row per day; COUNT skips null
        // amounts.
        const QString sql =
            QStringLiteral("SELECT mahsupid, substr(islem_vadesi, 1, 10) AS day, "
                           "SUM(%1(toplamtutar)) AS total, COUNT(toplamtutar) AS lines "
                           "FROM %2 WHERE %3 GROUP BY mahsupid, day "
                           "ORDER BY %4 %5, mahsupid %5")
                .arg(QLatin1String(kKurusFunction), table, where.join(QStringLiteral(" AND ")),
                     order, direction);
        QSqlQuery q = exec(db, sql, params);
        QList<ReceiptListRow> rows;
        while (q.next()) {
            ReceiptListRow row;
            row.receipt = q.value(0).toLongLong();
            row.date = QDate::fromString(q.value(1).toString(), Qt::ISODate);
            row.total = kurusValue(q.value(2));
            row.lines = q.value(3).toInt();
            rows << row;
        }
        // A fetch that ended on an error throws rather than returning the rows read so far.
        throwIfFetchFailed(q);
        return rows;
    });
}

} // namespace dalvira
