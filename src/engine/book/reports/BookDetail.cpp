/*
 * Reads the lines of a detail list with one SQL query over one side's book table for the requested
 * period. When the request names a key, it filters by type or payment method; otherwise it can
 * leave out transfers. Each row becomes a BookDetailLine, and bookLinesTotal adds up their
 * amounts.
 */
#include "book/reports/BookDetail.h"

#include "common/Formats.h"
#include "storage/Sql.h"

#include <QSqlQuery>

namespace dalvira {

namespace {

QDate storedDate(const QVariant &value)
{
    // Keeps the first ten characters, so a stored "2025-01-31 00:00:00" reads as 31 January. A
    // value that is not an ISO date gives an invalid QDate.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

ResultOf<QList<BookDetailLine>> loadBookDetail(const QSqlDatabase &db,
                                               const BookDetailRequest &request)
{
    return guardedRead([&] {
        const QString typeColumn = bookTypeColumn(request.side);
        // The member first on both sides; a supplier's line has no member.
        QString sql =
            QStringLiteral("SELECT idi, faturatarihi, islem_tarihi, faturano, aciklama, "
                           "toplamtutar, islemturu, %1, COALESCE(NULLIF(uye_adi_soyadi, ''), "
                           "cari_adi), mahsupid, islem_vadesi FROM %2 WHERE islem_tarihi >= ? "
                           "AND islem_tarihi < ?")
                .arg(typeColumn, bookTable(request.side));
        // The upper bound is the day after "to" and is exclusive, so a line stamped with a time on
        // the last day is still included: to = 31.01 gives < 01.02.
        QVariantList params = {isoDate(request.from), isoDate(request.to.addDays(1))};
        const QString keyColumn =
            request.by == BookDetailRequest::By::Type ? typeColumn : QStringLiteral("islemturu");
        if (request.key) {
            // COALESCE makes an empty key match both NULL and empty columns.
            sql += QStringLiteral(" AND COALESCE(%1, '') = ?").arg(keyColumn);
            params << *request.key;
        } else if (request.by == BookDetailRequest::By::Type && request.excludeTransfers) {
            // COALESCE keeps lines with no type, whose NULL comparison would otherwise drop them
            // from the list.
            sql += QStringLiteral(" AND COALESCE(%1, '') <> ?").arg(typeColumn);
            params << QString::fromLatin1(kTransferTypeName);
        }
        // idi breaks ties between lines of the same record date, so they keep their order of
        // entry.
        sql += QStringLiteral(" ORDER BY islem_tarihi, idi");
        QSqlQuery q = exec(db, sql, params);
        QList<BookDetailLine> lines;
        while (q.next()) {
            BookDetailLine line;
            line.id = q.value(0).toLongLong();
            line.documentDate = storedDate(q.value(1));
            line.recordDate = storedDate(q.value(2));
            line.documentNumber = q.value(3).toString();
            line.description = q.value(4).toString();
            line.amount = Money::fromDouble(q.value(5).toDouble());
            line.method = q.value(6).toString();
            line.type = q.value(7).toString();
            line.name = q.value(8).toString();
            line.receipt = q.value(9).toLongLong();
            line.receiptDate = storedDate(q.value(10));
            lines << line;
        }
        throwIfFetchFailed(q);
        return lines;
    });
}

Money bookLinesTotal(const QList<BookDetailLine> &lines)
{
    Money total;
    for (const BookDetailLine &line : lines)
        total += line.amount;
    return total;
}

} // namespace dalvira
