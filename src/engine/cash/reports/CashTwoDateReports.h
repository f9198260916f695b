#pragma once

#include "cash/register/CashRegister.h"
#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace dalvira {

// The printed reports of the two-date dialog's cash tags, and of the two-date table's
// "YAZDIR". Every one carries the site's name and address, the print date and "Sayfa N / M"
// on each page and numbers its lines. Balances are kept apart per currency: with "Hepsi" each
// total line is repeated once per currency, with the currency beside it.
enum class CashTwoDateReport {
    Movements,  // "ikitariharasi"
    DayDetail,  // "ikitariharasidetay"
    TypeTotals, // "islemturu"
    DayTotals,  // "guntoplamlari"
    Table       // the two-date table's "YAZDIR"
};

// The tag of the two-date dialog that prints the report ("" for Table).
QString cashTwoDateTag(CashTwoDateReport kind);

// One day's money in and out in one currency.
struct CashDaySum
{
    QDate date;
    QString currency;
    Money in;
    Money out;
};

// The movements' sums per day and currency, in order of day, then currency. They follow the
// same filters as the movements, so each day line adds up the movements printed beneath it.
QList<CashDaySum> cashDaySums(const QList<CashMovementRow> &rows);

// The period's balances, with a line of zeros in the filter's currency (TL for "Hepsi") when
// no movement lies on or before the end of the period.
QList<CashCurrencyBalance> cashBalancesOrZero(const CashPeriodMovements &movements);

// "dd.MM.yyyy - dd.MM.yyyy" + suffix: the reports' titles.
QString cashTwoDateTitle(const QDate &from, const QDate &to, const QString &suffix);

Report cashMovementsReport(const CashPeriodMovements &movements, bool tableLayout,
                           const SiteLetterhead &site, const QDateTime &printedAt);
Report cashDayDetailReport(const CashPeriodMovements &movements, const SiteLetterhead &site,
                           const QDateTime &printedAt);
Report cashTypeTotalsReport(const QList<CashTypeTotal> &totals, const QDate &from, const QDate &to,
                            const SiteLetterhead &site, const QDateTime &printedAt);
Report cashDayTotalsReport(const CashPeriodMovements &movements, const SiteLetterhead &site,
                           const QDateTime &printedAt);

// Reads what the report needs with the dialog's filters and builds it.
ResultOf<Report> buildCashTwoDateReport(const QSqlDatabase &db, CashTwoDateReport kind,
                                        const QDate &from, const QDate &to,
                                        const CashRegisterFilter &filter,
                                        const SiteLetterhead &site, const QDateTime &printedAt);

// The page header every cash report shares: site name and address lines, the title, the
// print date at the right; the print date also beside the page number. Rows are shaded in
// turn; the automatic grand total is off, as the totals are the report's own lines, one per
// currency (addCashTotalLine).
void addCashReportHeader(Report &report, const SiteLetterhead &site, const QString &title,
                         const QDateTime &printedAt);
// A bold total line below the rows.
void addCashTotalLine(Report &report, QList<ReportValue> values);

// "05.Mart.2024": the day lines' date.
QString cashLongDate(const QDate &date);

} // namespace dalvira
