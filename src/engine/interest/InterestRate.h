#pragma once

#include "common/Result.h"

#include <QString>

namespace dalvira {

class Storage;

// The monthly late-payment interest rate the interest screens and commands compute with:
// faiz_aylik (percent per month) of the site's row in the site list, which the site
// information screen edits; 0 when the row has none.
ResultOf<double> siteMonthlyRate(Storage &storage, const QString &siteCode);

// A monthly rate above the statutory ceiling for late-payment compensation on common charges
// (5 %) is accepted, but shown with "Aylık faiz oranı yasal üst sınır olan %5'i aşıyor." so a
// mistyped rate is noticed before it is booked; empty otherwise. Every interest screen and
// command shows the same text.
QString interestRateWarning(double monthlyRate);

} // namespace dalvira
