#pragma once

#include "common/Money.h"
#include "common/Result.h"
#include "flats/FlatRecord.h"
#include "interest/report/InterestReport.h"
#include "ledger/batch/BatchSheet.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira {

struct SingleEntryFlat;

// Booking the interest of the report: one holder through the single entry screen, or every
// listed holder at once through the batch sheet.

// "31.01.2024 Tarihli Faiz Tahakkuku": the description of a bulk interest accrual.
QString interestAccrualDescription(const QDate &calculationDate);

// What the single entry screen is filled with for one row: its remaining interest as a charge
// on the calculation date, marked as interest, in the row's currency.
struct SingleInterestAccrual
{
    int flatNumber = 0;
    QString holder;
    Money amount;
    QDate date;
    QString description; // "FAİZ TAHAKKUKU"
    QString currency;
};
// Nothing for a total row or a row without remaining interest.
std::optional<SingleInterestAccrual> singleInterestAccrual(const InterestReportRow &row,
                                                           const QDate &calculationDate);

// Whose account the single accrual charges: the holder of the flat that bears the row's name;
// a name the flat no longer carries goes to the owner unless it is the resident's.
AccountHolder interestAccrualHolder(const SingleEntryFlat &flat, const QString &rowHolder);

// The batch sheet of the bulk accrual: one charge line per account row of the sheet's currency
// with remaining interest (total rows never), dated the calculation date, with the flat's
// block, door, street door and record looked up; the sheet marked as interest filled by the
// accrual. Rows of other currencies are left out: the sheet books in its one currency.
ResultOf<SheetFill> interestAccrualSheet(const QSqlDatabase &db, const InterestReport &report,
                                         const QString &currency, const QString &type);

// The last interest accrual date that "SiteAyar.ini" keeps for the site ("Yil", "Ay", "Gun" of
// its section); nothing when a key is missing or the three make no calendar date.
std::optional<QDate> lastInterestAccrualDate(const QString &settingsPath,
                                             const QString &siteSection);

} // namespace dalvira
