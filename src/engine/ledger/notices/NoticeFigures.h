#pragma once

#include "common/Money.h"
#include "common/Result.h"
#include "ledger/Statement.h"

#include <QDate>
#include <QSqlDatabase>
#include <optional>

namespace dalvira {

// What the notices and interest printouts of a statement are computed over: the statement's
// selection, first day F, report date R, currency and type, the check box "Faize Faiz
// Yürütme" and the site's monthly rate.
struct NoticeRequest
{
    StatementSelection selection;
    StatementFilter filter;
    // "Faize Faiz Yürütme" ticked: booked interest bears no interest of its own.
    bool noInterestOnInterest = true;
    double monthlyRate = 0; // percent per month (faiz_aylik)

    double yearlyRate() const { return monthlyRate * 12.0; }
};

// Sums weighted by age: the debit and credit totals of a selection and their average age in
// days at the report date, with the simple interest each earns over that age.
struct AverageDaysSums
{
    Money debit;
    Money credit;
    qint64 debitWeight = 0;  // kuruş × days before the report date
    qint64 creditWeight = 0; // likewise
    std::optional<int> debitDays;
    std::optional<int> creditDays;
    std::optional<Money> debitInterest;
    std::optional<Money> creditInterest;

    // Debit interest less credit interest; a missing part counts as 0.
    Money netInterest() const;
    // The average due date: the report date less the days; invalid without days.
    static QDate dueDate(const QDate &reportDate, const std::optional<int> &days);
};

// P, I and their total as a notice states them.
struct NoticeAmounts
{
    Money principal;
    Money interest;
    Money total() const { return principal + interest; }
};

// The named sums of a statement's notices and every figure derived from them.
struct NoticeFigures
{
    NoticeRequest request;
    LedgerSums totals;         // T: up to and including R
    LedgerSums carryOver;      // C: before F
    LedgerSums carryInterest;  // CI: before F, interest movements only
    LedgerSums carryPrincipal; // CP: before F, without interest movements when the box is ticked
    LedgerSums periodInterest; // PI: F to R, interest movements only (zero when not ticked)
    LedgerSums allInterest;    // AI: up to and including R, interest movements only
    AverageDaysSums period;    // A: F to R
    AverageDaysSums history;   // AN: up to and including R, never interest movements
    int carryDays = 0;         // R - F
    // The carry-over's interest over carryDays in kuruş, before it is floored at zero or
    // rounded: the figures that add it round once, at the end.
    double carryInterestRaw = 0;

    // K: the carry-over principal's interest from F to R, 0 when negative.
    Money carryOverInterest() const;
    // "Borç Bildirimi" and "Borç İhtarname": the T balance.
    Money plainAmount() const { return totals.balance(); }
    // "... Faizli": P = T - CI - PI, I = K + max(0, A net) + CI - PI credit, not below 0.
    NoticeAmounts withCarryOver() const;
    // "Faizli Devirsiz ...": P = T - AI, I = AN net - AI credit, not below 0.
    NoticeAmounts overWholeHistory() const;

    // The interest printout and sheet: interest after the carry-over date,
    // max(0, A net + K), and the debt with it, T + that - PI credit.
    Money interestAfterCarryOver() const;
    Money debtWithInterestAfterCarryOver() const;
    // The same over the whole history: max(0, AN net - AI credit), and T + that.
    Money interestOverHistory() const;
    Money debtWithInterestOverHistory() const;
    // "FAİZ HARİÇ TOPLAM": T - PI - CI (debit and credit; its balance is "KALAN BORCU").
    LedgerSums principalTotals() const { return totals - periodInterest - carryInterest; }
};

// Reads the sums of request's statement and works out the figures. With periodInterestAlways
// the period's interest movements are summed whatever the check box says (the printout over
// the whole history). Only one currency: "Hepsi" would add amounts of different currencies
// into a legal notice, and is refused with noticeCurrencyMessage().
Result loadNoticeFigures(const QSqlDatabase &db, const NoticeRequest &request,
                         NoticeFigures &figures, bool periodInterestAlways = false);

QString noticeCurrencyMessage();

// The average-days sum of one selection over the movements dated from (when valid) up to and
// including reportDate, in one currency, without interest movements when withoutInterest.
AverageDaysSums averageDaysSums(const QSqlDatabase &db, const StatementSelection &selection,
                                const QString &currency, const QDate &from, const QDate &reportDate,
                                bool withoutInterest, double yearlyRate);

// amount × days × yearlyRate / 36500 to the kuruş, halves to even.
Money interestFor(Money amount, int days, double yearlyRate);
// A weighted sum's average: weight / amount to a whole number, halves to even; empty when the
// weight is 0 or the amount is not above 0.
std::optional<int> averageDays(qint64 weight, Money amount);

// The "Faiz Raporu" screen's figures.
struct InterestReportFigures
{
    // "Devirli Faiz Hesaplama"
    Money previousPrincipal; // "Önceki Faizsiz Borcu": C - CI
    Money previousInterest;  // "Önceki Faiz Borcu": CI
    Money previousTotal;     // "Önceki Top.Borcu": C, dated F
    Money periodDebit;       // "Bu Dönem Borcu": A debit
    QDate periodDebitDate;
    Money periodCredit; // "Bu Dönem Ödemesi": A credit
    QDate periodCreditDate;
    Money periodInterest;     // "Bu Dönem Faizi": J
    Money totalWithInterest;  // "Faizli Toplam Borcu"
    Money periodInterestPaid; // "Bu Dönem Öd. Faiz": PI credit
    Money netWithInterest;    // "Faizli Net Borcu"
    // "Devirsiz Faiz Hesaplama"
    Money historyDebit; // "Toplam Borcu": AN debit
    QDate historyDebitDate;
    Money historyCredit; // "Toplam Ödemesi": AN credit
    QDate historyCreditDate;
    Money historyInterest;        // "Toplam Faiz": AN net
    Money historyWithInterest;    // "Faizli Borcu"
    Money historyInterestPaid;    // "Faiz Ödemesi": AI credit
    Money historyNetInterest;     // "Net Faiz Borcu"
    Money historyNetWithInterest; // "Net Faizli Borcu"
};
InterestReportFigures interestReportFigures(const NoticeFigures &figures);

} // namespace dalvira
