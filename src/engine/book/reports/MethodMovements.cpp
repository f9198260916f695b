/*
 * Builds the "Hareket Raporu" of one payment method, or of all methods, over a period. The opening
 * balance is the method's carried amount in the book summary for the same dates. The income and
 * the expense detail lines for that method are then merged into one list and stably sorted by
 * record date. A last pass numbers the rows, keeps a running balance from the opening, and sums
 * each side, so the final balance equals closing().
 */
#include "book/reports/MethodMovements.h"

#include "book/reports/BookSummary.h"

#include <algorithm>

namespace dalvira {

namespace {

MethodMovementRow movementRow(const BookDetailLine &line, BookSide side)
{
    MethodMovementRow row;
    row.side = side;
    row.id = line.id;
    row.documentDate = line.documentDate;
    row.documentNumber = line.documentNumber;
    row.recordDate = line.recordDate;
    row.description = line.description;
    (side == BookSide::Income ? row.in : row.out) = line.amount;
    row.method = line.method;
    row.type = line.type;
    row.name = line.name;
    return row;
}

} // namespace

ResultOf<MethodMovements> buildMethodMovements(const QSqlDatabase &db, const QDate &from,
                                               const QDate &to,
                                               const std::optional<QString> &method)
{
    return guardedRead([&] {
        MethodMovements report;
        report.method = method;
        report.from = from;
        report.to = to;

        BookSummarySettings settings;
        settings.from = from;
        settings.to = to;
        const BookSummary summary = buildBookSummary(db, settings).value();
        // With no method, the summary's total column gives the opening balance. With a method that
        // matches no column, opening keeps its default. If several columns match, the last one
        // wins.
        if (!method) {
            report.opening = summary.methodsTotal.carried;
        } else {
            for (const PaymentMethodTotals &column : summary.methods)
                if (column.method == *method)
                    report.opening = column.carried;
        }

        BookDetailRequest request;
        request.from = from;
        request.to = to;
        request.by = BookDetailRequest::By::Method;
        request.key = method;
        // Income is loaded first; the stable sort below relies on this order to keep income before
        // expense on each day.
        for (const BookSide side : {BookSide::Income, BookSide::Expense}) {
            request.side = side;
            const QList<BookDetailLine> lines = loadBookDetail(db, request).value();
            for (const BookDetailLine &line : lines)
                report.rows << movementRow(line, side);
        }
        // Stable: on one day the income lines stay before the expense lines, each in entry order.
        std::stable_sort(report.rows.begin(), report.rows.end(),
                         [](const MethodMovementRow &a, const MethodMovementRow &b) {
                             return a.recordDate < b.recordDate;
                         });
        // Example: opening 100, an income of 50 gives a balance of 150, then an expense of 30
        // gives 120.
        Money balance = report.opening;
        int number = 0;
        for (MethodMovementRow &row : report.rows) {
            row.number = ++number;
            balance += row.in - row.out;
            row.balance = balance;
            report.totalIn += row.in;
            report.totalOut += row.out;
        }
        return report;
    });
}

} // namespace dalvira
