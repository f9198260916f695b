#pragma once

#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QString>

namespace dalvira {

// One unpaid debit of a flat as the monthly interest table details it: the debit's date, the
// part of it still unpaid and the interest that part bears.
struct InterestDetailLine
{
    QDate date;     // "Tarih"
    Money unpaid;   // "Aidat Ücreti"
    Money interest; // "Faizi"
};

// A payment split over principal and interest.
struct InterestPaymentSplit
{
    Money principal;      // "Anapara Tutarı"
    Money interest;       // "Faiz Tutarı"
    QDate interestDate;   // "Faiz Tarihi": the day before the date of the line the payment ends in
    int coveredLine = -1; // index of that line
};

// Splits a payment over the unpaid debits, oldest first: the lines wholly covered are paid
// with their interest, and the rest that ends inside a line is shared between its principal and
// its interest in proportion (the principal share rounded to the kuruş, halves to even).
// lines are oldest first. Refused, with its message, for a payment of 0 or less, for one above
// the whole debt with its interest, and for a line without a date or with a negative amount.
ResultOf<InterestPaymentSplit> splitInterestPayment(const QList<InterestDetailLine> &lines,
                                                    Money payment);

// "Ödenecek tutarı girmelisiniz!"
QString interestPaymentMissingMessage();
// A detail line without a date or with a negative amount.
QString interestDetailInvalidMessage();
// The payment exceeds the whole debt with interest, which the message gives.
QString interestPaymentAboveDebtMessage(Money wholeDebt);

} // namespace dalvira
