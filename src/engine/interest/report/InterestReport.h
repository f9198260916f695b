#pragma once

#include "common/Money.h"
#include "common/Result.h"
#include "interest/InterestRate.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira {

// Late-payment interest by average maturity over a period from a carry-over date to a
// calculation date, per account (flat number, holder name, currency) and per currency.
struct InterestReportSettings
{
    QDate carryOverDate;    // "Devir Tarihi": movements on or before it form the carry-over
    QDate calculationDate;  // "Hesap Tarihi": later movements are ignored; ages count to it
    double monthlyRate = 0; // percent per month (the site's faiz_aylik)
    QString currency;       // only this currency's movements when not empty ("PB Kısıtla")
    // "Faiz Hesaplanacak Gelir Türü": empty for "Hepsi", else the only type read.
    QString interestBearingType;
    // "Hesaplanmış Faizin Gelir Türü": empty for "Hepsi"; read too when a bearing type is chosen.
    QString interestType;
};

struct InterestReportRow
{
    int flatNumber = 0; // sicil_kodu; 0 on a total row
    QString holder;     // adi_soyadi; "Toplam" on a total row
    QString currency;   // para_cinsi
    bool total = false;

    // Sums read from the ledger (interest movements are those with faiz_id 2).
    Money carryDebitAll;       // every debit on or before the carry-over date
    Money carryCreditAll;      // every credit on or before it
    Money carryDebitInterest;  // interest debits on or before it
    Money carryCreditInterest; // interest credits on or before it
    Money periodDebit;         // "Dön. Borç": ordinary debits after the carry-over date
    Money bookedInterest;      // "Dön.İşl. Faiz": interest debits after it
    Money periodCredit;        // "Dön.Alacak": ordinary credits after it
    Money paidInterest;        // "Ödenen Faiz": interest credits after it
    qint64 debitWeight = 0;    // ordinary debits after it in kuruş × days to the calculation date
    qint64 creditWeight = 0;   // the same for ordinary credits

    // Computed.
    Money carryDebit;                    // "Devir Borç"
    Money carryCredit;                   // "Devir Alacak"
    Money carryUnpaidInterest;           // "Devir Faiz": interest unpaid at the carry-over date
    Money carryBalance;                  // "Devir (d/m/yyyy)"
    Money carryInterest;                 // interest on the carry-over balance for the whole period
    std::optional<int> debitDays;        // average age of the charges, carry-over included
    std::optional<int> creditDays;       // average age of the payments (carry-over when in credit)
    QDate debitDate;                     // "Ort. Vade" of the charges; null when no age
    QDate creditDate;                    // "Ort. Vade" of the payments
    std::optional<Money> debitInterest;  // on the period's charges
    std::optional<Money> creditInterest; // on the period's payments
    Money netInterest;                   // "Dön. Faiz"
    Money remainingInterest;             // "Dön.Kalan Faiz": computed interest not booked yet
    Money totalWithInterest;             // "Faizli Tüm Borç"
    Money unpaidInterest;                // booked interest not paid
};

struct InterestReport
{
    InterestReportSettings settings;
    // The total rows (one per currency, "Toplam") first, then the accounts in ascending flat
    // number; only rows whose computed interest is above zero.
    QList<InterestReportRow> rows;
};

// Computes the columns of row from its ledger sums.
void computeInterestColumns(InterestReportRow &row, const InterestReportSettings &settings);

// Builds the report on the open site's data file: one query over the ledger grouped by account,
// the per-currency total rows added up from those accounts, then the computed columns and the
// row filter.
Result buildInterestReport(const QSqlDatabase &db, const InterestReportSettings &settings,
                           InterestReport &report);

// "Devir (1/1/2024)": the carry-over column's caption.
QString carryOverCaption(const QDate &carryOverDate);

// The list's heading: "Tüm Gelir Türlerine Ait Faiz Hesaplama Listesi", or the type's name
// followed by "- Faiz Hesaplama".
QString interestReportHeading(const InterestReportSettings &settings);

// "Listede Bu Kişiyi Ara": the first row after currentRow whose name holds text (both after
// turkishLower), wrapping from the end to the first row; -1 when none does.
int findInterestReportRow(const InterestReport &report, const QString &text, int currentRow);

} // namespace dalvira
