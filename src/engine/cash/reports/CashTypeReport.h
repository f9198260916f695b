#pragma once

#include "cash/register/CashRegister.h"
#include "common/Formats.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira {

// Collections are the movements with money in, payments those with money out.
enum class CashSide { Collections, Payments };

// One currency's figure. Lists of these are the way a total of several currencies is shown:
// one figure per currency, never one figure for all.
struct CurrencyAmount
{
    QString currency;
    Money amount;
};

// The period's money in (or out) of one transaction type in one currency.
struct CashTypeAmount
{
    QString type; // neden; empty for movements without a type (NULL or empty alike)
    QString currency;
    Money amount;
};

// The report by transaction type ("Günlük Kasa İşlem Türü Raporlama"): collections and
// payments of the period per type and currency, each list in order of type (Turkish
// alphabet), then currency.
struct CashTypeReport
{
    QDate from;
    QDate to;
    std::optional<QString> currency; // nullopt: "Hepsi"
    QList<CashTypeAmount> collections;
    QList<CashTypeAmount> payments;

    const QList<CashTypeAmount> &side(CashSide side) const
    {
        return side == CashSide::Collections ? collections : payments;
    }
    // "Dönem Tahsilat Tutarı" and "Dönem Ödeme Tutarı", per currency.
    QList<CurrencyAmount> collected() const;
    QList<CurrencyAmount> paid() const;
    // "Dönem Kasa Bakiye": collections minus payments, per currency.
    QList<CurrencyAmount> balance() const;
};

// "Hepsi" (or nothing chosen) gives no currency condition.
std::optional<QString> currencyChoice(const QString &listText);

ResultOf<CashTypeReport> buildCashTypeReport(const QSqlDatabase &db, const QDate &from,
                                             const QDate &to,
                                             const std::optional<QString> &currency);

// The movements of one type behind a line of the report.
struct CashTypeDetailRequest
{
    CashSide side = CashSide::Collections;
    QDate from;
    QDate to;
    QString type; // empty: the movements without a type
    std::optional<QString> currency;
};

// In order of date, then of entry.
ResultOf<QList<CashMovementRow>> loadCashTypeDetail(const QSqlDatabase &db,
                                                    const CashTypeDetailRequest &request);

// The money in (collections) or out (payments) of the rows, per currency.
QList<CurrencyAmount> cashRowsTotal(const QList<CashMovementRow> &rows, CashSide side);
Money cashRowAmount(const CashMovementRow &row, CashSide side);

// Adds amounts up per currency, in order of currency.
QList<CurrencyAmount> sumPerCurrency(const QList<CurrencyAmount> &amounts);

// A per-currency figure as a label shows it: one currency (or none) as the amount alone in
// format, as a single figure always read; several as one line per currency,
// "1.250,00 TL" over "300,00 USD".
QString currencyAmountsText(const QList<CurrencyAmount> &amounts,
                            const char *format = kAmountFormatNoZero);

// "1/3/2024 - 31/3/2024": the dates of the type report's titles.
QString cashTypePeriodText(const QDate &from, const QDate &to);

} // namespace dalvira
