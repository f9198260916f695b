#pragma once

#include "common/Result.h"
#include "interest/InterestTable.h"

#include <QList>
#include <QSqlDatabase>
#include <functional>

namespace dalvira {

// "Faizi Hesaba Tahakkuk Ettir": the interest of accounts of the table becomes a debit in each
// flat's ledger, dated on the report date, in the account's currency, marked as interest
// (faiz_id 2, type "Faiz"). All the accounts are booked in one transaction or none is.
//
// Refused (nothing written) when an account's interest is 0 or less, or when its flat already
// has an interest movement on the report date in that currency: the table counts booked
// interest as a debit, so a rebuilt table would offer the same interest again.
Result bookInterest(const QSqlDatabase &db, const InterestTable &table,
                    const QList<InterestAccount> &accounts);

// "Bu tarihte bu daireye faiz tahakkuku yapılmış."
QString interestAlreadyBookedMessage();
// "Tahakkuk ettirilecek faiz tutarı yok."
QString noInterestMessage();

// The question asked before booking.
QString interestBookingQuestion();

// For tests: called after each movement written inside the booking's transaction, with the
// number written so far; throwing from it abandons the booking.
using InterestBookingHook = std::function<void(int written)>;
void setInterestBookingHook(InterestBookingHook hook);

} // namespace dalvira
