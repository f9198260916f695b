#include "BenchBook.h"

#include "common/Formats.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace dalvira::bench {

namespace {

struct MonthlyExpense
{
    const char *type;
    const char *method;
    double perFlat; // TL a month for each flat, before the yearly rise
    int day;
    int lines; // invoices a month
};

// A large complex's usual bills; several lines a month where several suppliers or blocks bill.
constexpr MonthlyExpense kExpenses[] = {
    {"Elektrik", "Banka", 14.0, 5, 6},
    {"Su", "Banka", 6.5, 8, 3},
    {"Doğalgaz", "Banka", 22.0, 12, 6},
    {"Personel Maaşı", "Banka", 30.0, 28, 12},
    {"Temizlik", "Nakit", 4.0, 15, 4},
    {"Asansör Bakımı", "Banka", 3.2, 20, 6},
    {"Bahçe", "Nakit", 1.5, 18, 2},
    {"Sigorta", "Banka", 2.0, 2, 1},
    {"Tamirat ve Tadilat", "Nakit", 2.5, 22, 5},
};

// Amounts rise with prices each year; lines of one bill differ a little so sums are not round.
double amountFor(const MonthlyExpense &e, int flats, int yearIndex, int line)
{
    const double base = e.perFlat * flats / e.lines;
    const double risen = base * (1.0 + 0.3 * yearIndex);
    const double spread = 1.0 + 0.01 * ((line * 37 + yearIndex * 11) % 17 - 8);
    return std::round(risen * spread * 100.0) / 100.0;
}

} // namespace

Result addBookExpenses(const QSqlDatabase &db, int flats, int &added)
{
    added = 0;
    return runInTransaction(db, [&] {
        if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM isletgider")).toLongLong() > 0)
            return;
        QSqlQuery range = exec(db, QStringLiteral("SELECT MIN(islem_tarihi), MAX(islem_tarihi) "
                                                  "FROM isletgelir"));
        if (!range.next() || range.value(0).isNull())
            return;
        const QDate first = QDate::fromString(range.value(0).toString().left(10), Qt::ISODate);
        const QDate last = QDate::fromString(range.value(1).toString().left(10), Qt::ISODate);
        range.finish();
        qint64 receipt = 0;
        for (QDate month(first.year(), first.month(), 1); month <= last;
             month = month.addMonths(1)) {
            const int yearIndex = month.year() - first.year();
            ++receipt;
            const auto addLine = [&](const QString &type, const QString &method, const QDate &day,
                                     double amount, const QString &description) {
                insert(db, QStringLiteral("isletgider"),
                       {{QStringLiteral("islem_tarihi"), day},
                        {QStringLiteral("faturatarihi"), day},
                        {QStringLiteral("islem_vadesi"), day},
                        {QStringLiteral("masrafadi"), type},
                        {QStringLiteral("islemturu"), method},
                        {QStringLiteral("toplamtutar"), amount},
                        {QStringLiteral("aciklama"), description},
                        {QStringLiteral("mahsupid"), receipt}});
                ++added;
            };
            for (const MonthlyExpense &e : kExpenses) {
                const QDate day(month.year(), month.month(), std::min(e.day, month.daysInMonth()));
                for (int line = 0; line < e.lines; ++line)
                    addLine(QString::fromUtf8(e.type), QString::fromUtf8(e.method), day,
                            amountFor(e, flats, yearIndex, line),
                            QStringLiteral("%1 %2").arg(QString::fromUtf8(e.type),
                                                        month.toString(QStringLiteral("MM.yyyy"))));
            }
            // The month's cash taken to the bank: out of the cash box as an expense, into the
            // bank as an income line, both "Virman".
            const QDate transferDay(month.year(), month.month(), std::min(25, month.daysInMonth()));
            const double transfer = std::round(flats * 8.0 * (1.0 + 0.3 * yearIndex));
            const QString virman = QStringLiteral("Virman");
            addLine(virman, QStringLiteral("Nakit"), transferDay, transfer,
                    QStringLiteral("Kasadan bankaya"));
            insert(db, QStringLiteral("isletgelir"),
                   {{QStringLiteral("islem_tarihi"), transferDay},
                    {QStringLiteral("faturatarihi"), transferDay},
                    {QStringLiteral("islem_vadesi"), transferDay},
                    {QStringLiteral("geliradi"), virman},
                    {QStringLiteral("islemturu"), QStringLiteral("Banka")},
                    {QStringLiteral("toplamtutar"), transfer},
                    {QStringLiteral("aciklama"), QStringLiteral("Kasadan bankaya")}});
            ++added;
        }
    });
}

} // namespace dalvira::bench
