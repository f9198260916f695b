#pragma once

#include "common/Money.h"
#include "common/Result.h"
#include "interest/payment/InterestPaymentSplit.h"
#include "ledger/SingleEntry.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace dalvira {

// What the user typed on "Üye Anapara/Faiz Ödeme Girişi".
struct InterestPaymentInput
{
    QString flatNumberText;  // "Kayıt No"
    QString paymentDateText; // "Ödeme Tarihi", dd.mm.yyyy (blanks of the mask allowed)
    double total = 0;        // "Toplam Ödeme"
    QString currency;        // "Para Cinsi": the interest table row's; empty is stored as "TL"
    QString type;            // "Gelir Türü" of the principal payment
    QString paymentMethod;   // "Ödeme Şekli"; the income lines take it
    QString description;     // "Açıklama"
    AccountHolder holder = AccountHolder::Resident; // "Hareketin Girileceği Kişi"
};

// A payment that passed every check, split over principal and interest from the current
// detail of the flat's unpaid debits.
struct InterestPaymentPlan
{
    SingleEntryFlat flat;
    QString holderName;
    QDate paymentDate;
    Money total;
    InterestPaymentSplit split; // principal + interest == total
    QString currency;           // never empty
    QString type;
    QString paymentMethod;
    QString description;

    // The question asked before writing (Yes writes, No leaves everything as it was).
    QString confirmationText() const;
};

// The keys of what save() wrote.
struct InterestPaymentSaved
{
    qint64 principalMovement = 0; // the principal payment (sicilcarihar.cid)
    qint64 interestCharge = 0;    // the interest charge, dated the interest date
    qint64 interestPayment = 0;   // the interest payment, dated the payment date
    qint64 principalIncome = 0;   // isletgelir.idi of the principal's income line
    qint64 interestIncome = 0;    // isletgelir.idi of the interest's income line
    qint64 receipt = 0;           // the mahsupid (and faturano) both income lines share
};

// "Üye Anapara/Faiz Ödeme Girişi": a payment of an overdue balance split into principal and
// interest. Booking it pays the principal, charges the interest on the day before the debit the
// payment ends in and pays it on the payment date, so the balance falls by the principal only;
// both payments go into the operating book under one receipt.
class InterestPayment
{
public:
    explicit InterestPayment(const QSqlDatabase &db);

    // The checks of "Kaydet", in the order the user meets them; the split is made again from
    // detail (the flat's unpaid debits as they stand now, oldest first), so amounts found
    // earlier on a detail that has changed since are never booked. Nothing is written.
    // Either plan is set or refusal is; a read that failed fails the whole check.
    struct Checked
    {
        std::optional<InterestPaymentPlan> plan;
        SingleEntryRefusal refusal;
        bool ok() const { return plan.has_value(); }
    };
    ResultOf<Checked> check(const InterestPaymentInput &input,
                            const QList<InterestDetailLine> &detail) const;

    // Writes the three movements and the two income lines as one transaction: all of it or
    // nothing.
    Result save(const InterestPaymentPlan &plan, InterestPaymentSaved *saved = nullptr) const;

    // Called inside the transaction after each movement is written (with its income line);
    // whatever it throws abandons the whole booking. For tests that fail a booking halfway.
    enum class Step { Principal, InterestCharge, InterestPayment };
    std::function<void(Step)> afterStep;

    // "Kayıt edilen makbuz no: " + the receipt number, shown once the booking is written.
    static QString receiptMessage(qint64 receipt);
    // The type of the interest movements and of the interest's income line.
    static QString interestType(); // "Faiz"

private:
    QSqlDatabase m_db;
};

} // namespace dalvira
