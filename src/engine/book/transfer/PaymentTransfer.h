#pragma once

#include "common/Money.h"
#include "common/Result.h"
#include "suppliers/SupplierChoice.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace dalvira {

// One transfer of money between two payment methods ("Virman Fişi"), as the screen holds it.
// The voucher numbers and record keys are 0 until the first save writes them back; a transfer
// saved again with them rewrites the same records.
struct PaymentTransfer
{
    QDate date;                // "Fiş Tarihi"
    QString description;       // "Açıklama"
    Money amount;              // "Virman YapılacakTutar"
    QString sourceMethod;      // "Tutarın Çıkacağı Ödeme Şekli"
    QString targetMethod;      // "Tutarın Gireceği Ödeme Şekli"
    SupplierChoice source;     // the source side's supplier account; empty code: none
    SupplierChoice target;     // the target side's supplier account
    QString documentNumber;    // "Belge No"
    qint64 expenseVoucher = 0; // "Gider Fiş No" (isletgider.mahsupid)
    qint64 expenseId = 0;      // "Gider Kayıt No" (isletgider.idi)
    qint64 incomeVoucher = 0;  // "Gelir Fiş No" (isletgelir.mahsupid)
    qint64 incomeId = 0;       // "Gelir Kayıt No" (isletgelir.idi)
};

// Writes a transfer: an expense line of the type "Virman" on the method the money leaves, an
// income line of the type "Virman" on the method it enters, and, for a side whose method is
// "Cari" and that names a supplier account, its supplier ledger movement (a credit on the
// source side, linked by bosint2; a debit on the target side, linked by bosint1). The flat
// ledger is not touched.
class PaymentTransferStore
{
public:
    // db: the site connection (its cash file attached as "kasa").
    explicit PaymentTransferStore(const QSqlDatabase &db);

    static inline const QString kTransferType = QStringLiteral("Virman");
    static inline const QString kSupplierMethod = QStringLiteral("Cari");

    // The checks before anything is asked: both methods given and different, an amount above
    // 0, a date.
    static Result check(const PaymentTransfer &transfer);

    // A side may name a supplier account only when its method is "Cari": each side that names
    // one otherwise loses it. Returns the message to show for each side emptied.
    static QStringList dropAccountsOffSupplierMethod(PaymentTransfer &transfer);

    // Saves the transfer in one transaction (after check, which it repeats). New voucher
    // numbers are the largest of their side plus 1. A side whose account was removed since the
    // last save loses its supplier movement. On success the voucher numbers and record keys are
    // written back; on failure nothing is stored and transfer keeps what it had.
    Result save(PaymentTransfer &transfer);

    static QString emptySourceMessage();
    static QString emptyTargetMessage();
    static QString sameMethodMessage();
    static QString noAmountMessage();
    static QString noDateMessage();
    static QString accountNeedsSupplierMethodMessage();

    // Called inside the save's transaction after each table is written, with its name; an
    // exception thrown here abandons the whole save (tests force a failure this way).
    std::function<void(const QString &table)> afterWrite;

private:
    struct Side;
    qint64 writeBookLine(const Side &side, const PaymentTransfer &t, qint64 voucher,
                         qint64 storedId);
    void writeSupplierMovement(const Side &side, const PaymentTransfer &t, qint64 lineId);
    void written(const QString &table) const;

    QSqlDatabase m_db;
};

} // namespace dalvira
