#pragma once

#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace dalvira {

// The register's two filters; an empty optional is "Hepsi" (no condition).
struct CashRegisterFilter
{
    std::optional<QString> method;   // "Ödeme Şekli": nakit.bankaadi
    std::optional<QString> currency; // "Para Birimi": nakit.doviz_cinsi

    // From the texts of the two filter lists, "Hepsi" meaning all.
    static CashRegisterFilter fromChoices(const QString &method, const QString &currency);
};

// One day of the register for one currency and payment method. Amounts are in that currency:
// lines of different currencies are never added together.
struct CashRegisterLine
{
    QDate date;
    QString currency;
    QString method;
    Money opening; // "Gün Başı Kasa Mevcudu": money in minus money out of every earlier day
    Money in;      // "Kasaya Giren"
    Money out;     // "Kasadan Çıkan"
    Money closing() const { return opening + in - out; } // "Gün Sonu Kasa Mevcudu"
};

// One day's balance in one currency, over the payment methods the filter lets through.
struct CashDayTotal
{
    QDate date;
    QString currency;
    Money opening;
    Money in;
    Money out;
    Money net() const { return in - out; } // "GÜN BAKİYE"
    Money closing() const { return opening + in - out; }
};

struct CashRegister
{
    QDate from;
    QDate to;
    CashRegisterFilter filter;
    // In order of day, currency, method. A day of the period with a movement that the filter
    // lets through has one line for every currency and method that has a movement on or
    // before that day, so each line's closing is the opening of its currency and method on the
    // next listed day.
    QList<CashRegisterLine> lines;

    QList<QDate> days() const; // the listed days, oldest first
    // The day's lines added up per currency (in order of currency).
    QList<CashDayTotal> dayTotals(const QDate &day) const;
    // dayTotals of every listed day, oldest first: the daily totals of the period.
    QList<CashDayTotal> allDayTotals() const;
};

// The register of the period [from, to] read from the site's cash file (the "kasa" schema of
// the main connection). Amounts are summed as whole kuruş in one grouped statement: everything
// before the period in one group per currency and method, then per day.
ResultOf<CashRegister> buildCashRegister(const QSqlDatabase &db, const QDate &from, const QDate &to,
                                         const CashRegisterFilter &filter);

// The register's day list: the days with a movement that the filter lets through, newest first.
ResultOf<QList<QDate>> loadCashDays(const QSqlDatabase &db, const CashRegisterFilter &filter);

// One row of the day's movement list ("KASA HAREKETLERİ").
struct CashMovementRow
{
    qint64 nid = 0;
    QDate date;             // islem_tarihi
    QString documentNumber; // fatura_no
    QString description;    // "Açıklama"
    Money in;               // "Giren Para"
    Money out;              // "Çıkan Para"
    QString currency;
    QString method;
    QString type;       // neden
    QString memberName; // uye_adi_soyadi
    QString firmName;   // firmaadi
    double rate = 0;    // "Kuru"
    QString inBook;     // "G": isletme_var
};

// A movement row from a statement whose first columns are nid, islem_tarihi, fatura_no,
// aciklama, borc_tutar, alacak_tutar, doviz_cinsi, bankaadi, neden, uye_adi_soyadi, firmaadi,
// doviz_kuru and isletme_var, in this order.
CashMovementRow readCashMovementRow(const QSqlQuery &query);

// The movements of one day that the filter lets through, in order of entry.
ResultOf<QList<CashMovementRow>> loadCashMovements(const QSqlDatabase &db, const QDate &day,
                                                   const CashRegisterFilter &filter);

// One currency's cash over a period.
struct CashCurrencyBalance
{
    QString currency;
    Money opening; // "TARİH BAŞI KASA MEVCUDU": every movement before the period
    Money in;
    Money out;
    Money net() const { return in - out; }               // "GÜNİÇİ KASA NETİ"
    Money closing() const { return opening + in - out; } // "TARİH SONU DEVİR KASA MEVCUDU"
};

// The cash movements between two dates, with their balances kept apart per currency.
struct CashPeriodMovements
{
    QDate from;
    QDate to;
    CashRegisterFilter filter;
    QList<CashMovementRow> rows; // in order of date, then of entry
    // Every currency with a movement before the end of the period, in order of currency; a
    // currency whose movements all lie before the period still shows its balance.
    QList<CashCurrencyBalance> balances;
};

// The period's money in and out of one transaction type in one currency.
struct CashTypeTotal
{
    QString type; // neden; empty for movements without a type
    QString currency;
    Money in;
    Money out;
    Money net() const { return in - out; } // "GİREN - ÇIKAN"
};

// The movements of the period that the filter lets through, summed per transaction type and
// currency, in order of type (Turkish alphabet), then currency.
ResultOf<QList<CashTypeTotal>> buildCashTypeTotals(const QSqlDatabase &db, const QDate &from,
                                                   const QDate &to,
                                                   const CashRegisterFilter &filter);

ResultOf<CashPeriodMovements> buildCashPeriodMovements(const QSqlDatabase &db, const QDate &from,
                                                       const QDate &to,
                                                       const CashRegisterFilter &filter);

} // namespace dalvira
