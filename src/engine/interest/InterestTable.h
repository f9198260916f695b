#pragma once

#include "balances/BalanceList.h"
#include "common/Money.h"
#include "common/Result.h"
#include "interest/InterestRate.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace dalvira {

// The monthly interest table: late-payment interest on what each flat still owes. The unpaid
// balance of an account (one flat in one currency) is laid over its most recent debits, newest
// first; each such part earns simple daily interest from its date to the report date:
//     part × days × monthly rate × 12 / 100 / 365,
// each part rounded on its own, the sums being sums of rounded parts.

struct InterestSettings
{
    QDate reportDate;
    double monthlyRate = 0; // percent per month ("faiz_aylik")
    int decimals = 2;       // "Yuvarla": 0, 1 or 2 decimals for every single interest
    int minimumCount = 0;   // "AY": an account is listed only with at least this many debits
};

// One debit that bears interest: the unpaid part of it.
struct InterestLine
{
    qint64 cid = 0;
    QDate date;
    Money principal; // "Aidat Ücreti"
    int days = 0;    // "Gecikme Gün"
    Money interest;  // "Faizi"
    Money total() const { return principal + interest; }
};

struct InterestAccount
{
    int flatNumber = 0;
    QString currency;
    // From the account's oldest debit up to the report date; the flat register's when it has none.
    QString outerDoor;
    QString block;
    QString flat;
    QString owner;
    QString resident;
    QString ownerIdentity;
    QString residentIdentity;
    QString ownerPhone;
    QString residentPhone;
    Money principal;
    Money interest;
    Money total() const { return principal + interest; }
    QList<InterestLine> lines; // oldest first
};

// The sums of the listed accounts of one currency.
struct InterestTotal
{
    QString currency;
    Money principal;
    Money interest;
    Money total() const { return principal + interest; }
};

struct InterestTable
{
    InterestSettings settings;
    QList<InterestAccount> accounts; // in the balance list's order
    QList<InterestTotal> totals;     // one per currency, in order of first appearance
};

// The interest of one unpaid part, rounded to `decimals` (0 to 2) with halves to even.
Money partInterest(Money part, int days, double monthlyRate, int decimals);

// "2024-Ocak".
QString interestPeriodText(const QDate &date);

// The interest table over the accounts of the balance list (kind "Genel Daire Raporu"; its
// total rows are skipped). Every account is walked in its own currency only. The debits of the
// whole ledger up to the report date are read in one query ordered by flat, currency and date.
Result buildInterestTable(const QSqlDatabase &db, const BalanceList &balances,
                          const InterestSettings &settings, InterestTable &table);

// The same after building the "Genel Daire Raporu" balance list of every flat at the report date.
Result buildInterestTable(const QSqlDatabase &db, const InterestSettings &settings,
                          InterestTable &table);

// One account of the table (flat and currency) as it stands now, whatever the minimum debt
// count: the same walk over that flat's debits only. An account that owes nothing, or has no
// movement in that currency, comes back with no lines and zero sums.
Result buildInterestAccount(const QSqlDatabase &db, const InterestSettings &settings,
                            int flatNumber, const QString &currency, InterestAccount &out);

// The rate as the screen's label shows it: "Faiz Oranı: 2".
QString interestRateLabel(double monthlyRate);

} // namespace dalvira
