#pragma once

#include "book/reports/BookDetail.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira {

// One line of the "Hareket Raporu": an income line under "Giren Tutar" or an expense line
// under "Çıkan Tutar", with the method's balance after it.
struct MethodMovementRow
{
    int number = 0;                   // "SN", 1, 2, ... in date order
    BookSide side = BookSide::Income; // "Gel/Gid"
    qint64 id = 0;                    // "Kayıt No"
    QDate documentDate;               // "Belge Tar."
    QString documentNumber;           // "Belge No"
    QDate recordDate;                 // "Kayıt Tar."
    QString description;              // "Açıklama"
    Money in;                         // "Giren Tutar"
    Money out;                        // "Çıkan Tutar"
    Money balance;                    // "Bakiye"
    QString method;                   // "Ödeme Şekli"
    QString type;                     // "İşlem Türü"
    QString name;                     // "Adı Soyad / Firma Adı"
};

struct MethodMovements
{
    std::optional<QString> method; // nullopt: every method (the table's "Toplam" column)
    QDate from;
    QDate to;
    Money opening; // "DÖNEM BAŞI": the method's carried balance in the payment-method table
    QList<MethodMovementRow> rows;
    Money totalIn;
    Money totalOut;
    Money closing() const { return opening + totalIn - totalOut; }
};

// "Hareket Raporu" of one payment method (empty for the lines without one) over the period:
// the method's balance before it, then its income and expense lines in order of record date
// (on one day the income lines first, each side in order of entry), each with the running
// balance. The closing balance is the table's remaining balance for that method.
ResultOf<MethodMovements> buildMethodMovements(const QSqlDatabase &db, const QDate &from,
                                               const QDate &to,
                                               const std::optional<QString> &method);

} // namespace dalvira
