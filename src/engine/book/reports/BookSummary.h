#pragma once

#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace dalvira {

// The income type (and expense type) that marks money moved between payment methods.
inline constexpr const char *kTransferTypeName = "Virman";

// The choices of the "Raporlama" screen.
struct BookSummarySettings
{
    QDate from;                    // "İlk Tarih": lines of this day and later
    QDate to;                      // "Son Tarih": lines up to and including this day
    bool excludeTransfers = false; // "Virman Hariç"
    bool yearlyCarry = false; // "Devirleri Yıllık Al": carry only from 1 January of from's year
};

// One line of a summary: a type of the book (empty for lines without a type) and its sum.
struct BookTypeTotal
{
    QString type;
    Money amount;
};

// One column of the payment-method table. Its carried balance counts every line before the
// period, whatever the carry-forward choice, since a method's balance is money on hand.
struct PaymentMethodTotals
{
    QString method;    // empty for lines without a method
    Money carried;     // collections minus payments before the period
    Money collections; // "Tahsilat": the period's income on this method
    Money payments;    // "Ödeme": the period's expenses on this method
    Money remaining() const { return carried + collections - payments; }
};

struct BookSummary
{
    BookSummarySettings settings;
    QList<BookTypeTotal> income;  // one line per income type, by name
    QList<BookTypeTotal> expense; // one line per expense type, by name
    Money periodIncome;           // "Dönem Gelirleri"
    Money periodExpense;          // "Dönem Giderleri"
    Money carriedIncome;          // "Devir Gelir"
    Money carriedExpense;         // "Devir Gider"
    QList<PaymentMethodTotals> methods;
    PaymentMethodTotals methodsTotal; // the column "Toplam"

    Money periodResult() const { return periodIncome - periodExpense; }    // "Dönem Kar (Zarar)"
    Money carriedResult() const { return carriedIncome - carriedExpense; } // "Devir K/Z"
    Money totalResult() const { return carriedResult() + periodResult(); } // "Toplam Kar (Zarar)"
};

// The summary line that closes each summary, with its two leading blanks.
QString bookSummaryTotalCaption(); // "  Toplam"

// A caption with its amount: a result field, or a row of the payment-method table.
struct CaptionedAmount
{
    QString caption;
    Money amount;
};

// The seven result fields in the screen's order: "Dönem Gelirleri", "Dönem Giderleri",
// "Devir Gelir", "Devir Gider", "Dönem Kar (Zarar)", "Devir K/Z", "Toplam Kar (Zarar)".
QList<CaptionedAmount> bookResultFields(const BookSummary &summary);

// The rows of the payment-method table under the row of method names: the carried balance
// ("Devir"), "Tahsilat", "Ödeme" and the remaining balance ("Kalan"); one list of cells per
// row, one cell per method and the "Toplam" column last.
struct MethodTableRow
{
    QString caption;
    QList<Money> cells;
};
QList<MethodTableRow> paymentMethodRows(const BookSummary &summary);
// The row of method names that heads the table, "Toplam" last.
QStringList paymentMethodCaptions(const BookSummary &summary);

// "Raporu Hazırla": the period's income and expense by type, the amounts carried from before
// the period, and the payment-method table, read from the open site's data file with grouped
// queries. Every line's toplamtutar is taken to its kuruş before it is added. Lines without a
// type are summed under an empty type and are never dropped by "Virman Hariç".
ResultOf<BookSummary> buildBookSummary(const QSqlDatabase &db, const BookSummarySettings &settings);

} // namespace dalvira
