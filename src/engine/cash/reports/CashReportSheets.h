#pragma once

#include "cash/register/CashRegister.h"
#include "cash/reports/CashTypeReport.h"
#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace dalvira {

class SheetWriter;

// The spreadsheets of the cash reports. Their total lines add one currency at a time: a list
// of one currency ends with one "TOPLAM TUTARLAR" line of SUM formulas; a list of several
// has one line per currency with the currency beside it and SUMIF formulas over its rows.

// What the total lines of a sheet add up.
struct SheetCurrencyTotals
{
    int firstRow = 0;
    int lastRow = 0; // firstRow - 1 for an empty list
    int totalRow = 0;
    int captionColumn = 0;
    QString caption = QStringLiteral("TOPLAM TUTARLAR");
    int currencyColumn = 0;
    QList<int> amountColumns;
    QStringList currencies;      // of each data row
    QList<QList<Money>> amounts; // of each data row, one per amount column
};
// Returns the last row written.
int writeCurrencyTotals(SheetWriter &writer, const SheetCurrencyTotals &totals);

// "Excel" of the two-date table: the site's name in A1, the grid's columns in row 3 (bold),
// the movements from row 4, the totals of "Giren Para" (D) and "Çıkan Para" (E) two rows
// below the last movement.
Result writeCashTableSheet(const QString &path, const CashPeriodMovements &movements,
                           const SiteLetterhead &site);

// "Excel" of a detail screen: the site's name in A1, the type in A2, the columns in row 3,
// the movements from row 4, the total of the amount (D) two rows below; the rate (F) with
// five decimals.
Result writeCashDetailSheet(const QString &path, const QList<CashMovementRow> &rows, CashSide side,
                            const QString &type, const SiteLetterhead &site);

// The totals by transaction type as a sheet: the rows of the "islemturu" report with the
// period's totals per currency.
Result writeCashTypeTotalsSheet(const QString &path, const QList<CashTypeTotal> &totals,
                                const QDate &from, const QDate &to, const SiteLetterhead &site);

// The daily cash register as a sheet and as a printed list: one line per day, currency and
// payment method.
QString cashRegisterTitle(const QDate &from, const QDate &to);
Result writeCashRegisterSheet(const QString &path, const CashRegister &reg,
                              const SiteLetterhead &site);
Report cashRegisterReport(const CashRegister &reg, const SiteLetterhead &site,
                          const QDateTime &printedAt);

} // namespace dalvira
