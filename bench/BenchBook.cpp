/*
 * Fills an empty expense book for the benchmark site. Inside one transaction it stops early if any
 * expense line exists or the income book has no lines. Otherwise it takes the income book's first
 * and last day and lets a demo book writer add each month in that range at the dues the ledger
 * charged. The dues carry forward from the last month with an "Aidat" charge and stay 0 before the
 * first one.
 */
#include "BenchBook.h"

#include "common/Formats.h"
#include "demo/DemoBook.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QDate>
#include <QSqlQuery>

namespace dalvira::bench {

namespace {

// Stored dates may carry a time after the day, so only the first ten characters, the ISO day, are
// parsed.
QDate storedDay(const QVariant &value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

Result addBookExpenses(const QSqlDatabase &db, int flats, int &added)
{
    // Reset first so an early return inside the transaction reports zero lines.
    added = 0;
    return runInTransaction(db, [&] {
        if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM isletgider")).toLongLong() > 0)
            return;
        QSqlQuery range = exec(db, QStringLiteral("SELECT MIN(islem_tarihi), MAX(islem_tarihi) "
                                                  "FROM isletgelir"));
        // MIN over an empty table still yields one row holding NULL, so the null test, not next(),
        // is what catches an empty income book.
        if (!range.next() || range.value(0).isNull())
            return;
        const QDate first = storedDay(range.value(0));
        const QDate last = storedDay(range.value(1));
        range.finish();

        demo::DemoBook book(db, flats, 1);
        book.ensureTypes();
        double dues = 0;
        // Starts on the first of the first income month, so a first line on the 17th still gets
        // its whole month; a range from the 17th of March to the 5th of the next February gives
        // twelve months.
        for (QDate month(first.year(), first.month(), 1); month <= last;
             month = month.addMonths(1)) {
            // The month's dues as the accrual charged them to every flat; a month without a
            // charge keeps the month before's.
            const QVariant charged =
                scalar(db,
                       QStringLiteral("SELECT MAX(borc) FROM sicilcarihar WHERE aidat_turu = ? "
                                      "AND islem_tarihi >= ? AND islem_tarihi < ?"),
                       {QStringLiteral("Aidat"), isoDate(month), isoDate(month.addMonths(1))});
            if (!charged.isNull())
                dues = charged.toDouble();
            book.writeMonth(month, dues, last);
        }
        added = book.linesWritten();
    });
}

} // namespace dalvira::bench
