#include "book/reports/BookSummary.h"

#include "book/reports/BookSide.h"
#include "common/Formats.h"
#include "ledger/LedgerAmounts.h"
#include "storage/MoneyFunctions.h"
#include "storage/Sql.h"
#include "storage/TurkishCollation.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace dalvira {

namespace {

// Where a line's record date falls against the period.
enum Bucket {
    BeforeYear = 0,  // before 1 January of the period's year
    YearToStart = 1, // from that 1 January up to the day before the period
    InPeriod = 2,
    After = 3 // after the period, or without a date
};

// One group of a side's lines: type, payment method and date bucket.
struct SideGroup
{
    QString type;
    QString method;
    int bucket = After;
    Money amount;
};

// The whole side in one pass: the lines grouped by type, payment method and where the date
// falls, each amount taken to its kuruş once. The few hundred
// groups are then folded into the summary, the carried amounts and the method table, so one
// scan of the table serves all three. Dates are compared as text: a stored time of day still
// falls on its own day.
QList<SideGroup> readSide(const QSqlDatabase &db, BookSide side,
                          const BookSummarySettings &settings)
{
    const QDate yearStart(settings.from.year(), 1, 1);
    const QString type = QStringLiteral("COALESCE(%1, '')").arg(bookTypeColumn(side));
    const QString sql =
        QStringLiteral("SELECT ") + type +
        QStringLiteral(", COALESCE(islemturu, ''), CASE WHEN islem_tarihi < ? THEN 0"
                       " WHEN islem_tarihi < ? THEN 1 WHEN islem_tarihi < ? THEN 2 ELSE 3 END,"
                       " SUM(") +
        QLatin1String(kKurusFunction) + QStringLiteral("(toplamtutar)) FROM ") + bookTable(side) +
        QStringLiteral(" NOT INDEXED GROUP BY 1, 2, 3");
    QSqlQuery q = exec(
        db, sql, {isoDate(yearStart), isoDate(settings.from), isoDate(settings.to.addDays(1))});
    QList<SideGroup> groups;
    while (q.next()) {
        SideGroup g;
        g.type = q.value(0).toString();
        g.method = q.value(1).toString();
        g.bucket = q.value(2).toInt();
        g.amount = kurusValue(q.value(3));
        groups << g;
    }
    throwIfFetchFailed(q);
    return groups;
}

bool turkishLess(const QString &a, const QString &b)
{
    return compareTurkish(a, b) < 0;
}

// The summary of one side: a line per type that has lines in the period, in alphabetical order
// (the untyped lines first), and the amount carried from before the period.
void foldSummary(const QList<SideGroup> &groups, const BookSummarySettings &settings,
                 QList<BookTypeTotal> &lines, Money &period, Money &carried)
{
    const QString transfer = QString::fromLatin1(kTransferTypeName);
    QMap<QString, Money> byType;
    for (const SideGroup &g : groups) {
        if (settings.excludeTransfers && g.type == transfer)
            continue;
        if (g.bucket == InPeriod) {
            byType[g.type] += g.amount;
            period += g.amount;
        } else if (g.bucket == YearToStart || (g.bucket == BeforeYear && !settings.yearlyCarry)) {
            carried += g.amount;
        }
    }
    for (auto it = byType.cbegin(); it != byType.cend(); ++it)
        lines << BookTypeTotal{it.key(), it.value()};
    std::sort(lines.begin(), lines.end(), [](const BookTypeTotal &a, const BookTypeTotal &b) {
        return turkishLess(a.type, b.type);
    });
}

// A method's column is the money that went through it: every line counts, a negative one (a
// refund) too, so the remaining balance is what the method holds and the "Toplam" column
// ends at the book's own result. Every method that either side uses has a column, even one
// with nothing in the period.
void foldMethods(const QList<SideGroup> &income, const QList<SideGroup> &expense,
                 BookSummary &summary)
{
    QMap<QString, PaymentMethodTotals> byMethod;
    for (const bool incoming : {true, false}) {
        for (const SideGroup &g : incoming ? income : expense) {
            PaymentMethodTotals &m = byMethod[g.method];
            m.method = g.method;
            const Money signedAmount = incoming ? g.amount : -g.amount;
            if (g.bucket == BeforeYear || g.bucket == YearToStart)
                m.carried += signedAmount;
            else if (g.bucket == InPeriod)
                (incoming ? m.collections : m.payments) += g.amount;
        }
    }
    summary.methods = byMethod.values();
    std::sort(summary.methods.begin(), summary.methods.end(),
              [](const PaymentMethodTotals &a, const PaymentMethodTotals &b) {
                  return turkishLess(a.method, b.method);
              });
    summary.methodsTotal = {};
    summary.methodsTotal.method = QStringLiteral("Toplam");
    for (const PaymentMethodTotals &m : std::as_const(summary.methods)) {
        summary.methodsTotal.carried += m.carried;
        summary.methodsTotal.collections += m.collections;
        summary.methodsTotal.payments += m.payments;
    }
}

} // namespace

QString bookSummaryTotalCaption()
{
    return QStringLiteral("  Toplam");
}

QList<CaptionedAmount> bookResultFields(const BookSummary &summary)
{
    return {{QStringLiteral("Dönem Gelirleri"), summary.periodIncome},
            {QStringLiteral("Dönem Giderleri"), summary.periodExpense},
            {QStringLiteral("Devir Gelir"), summary.carriedIncome},
            {QStringLiteral("Devir Gider"), summary.carriedExpense},
            {QStringLiteral("Dönem Kar (Zarar)"), summary.periodResult()},
            {QStringLiteral("Devir K/Z"), summary.carriedResult()},
            {QStringLiteral("Toplam Kar (Zarar)"), summary.totalResult()}};
}

QStringList paymentMethodCaptions(const BookSummary &summary)
{
    QStringList captions;
    for (const PaymentMethodTotals &m : summary.methods)
        captions << m.method;
    return captions << summary.methodsTotal.method;
}

QList<MethodTableRow> paymentMethodRows(const BookSummary &summary)
{
    QList<MethodTableRow> rows = {{QStringLiteral("Devir"), {}},
                                  {QStringLiteral("Tahsilat"), {}},
                                  {QStringLiteral("Ödeme"), {}},
                                  {QStringLiteral("Kalan"), {}}};
    for (const PaymentMethodTotals &m : summary.methods + QList{summary.methodsTotal}) {
        rows[0].cells << m.carried;
        rows[1].cells << m.collections;
        rows[2].cells << m.payments;
        rows[3].cells << m.remaining();
    }
    return rows;
}

ResultOf<BookSummary> buildBookSummary(const QSqlDatabase &db, const BookSummarySettings &settings)
{
    return guardedRead([&] {
        BookSummary summary;
        summary.settings = settings;
        const QList<SideGroup> income = readSide(db, BookSide::Income, settings);
        const QList<SideGroup> expense = readSide(db, BookSide::Expense, settings);
        foldSummary(income, settings, summary.income, summary.periodIncome, summary.carriedIncome);
        foldSummary(expense, settings, summary.expense, summary.periodExpense,
                    summary.carriedExpense);
        foldMethods(income, expense, summary);
        return summary;
    });
}

} // namespace dalvira
