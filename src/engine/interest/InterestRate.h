#pragma once

#include <QString>

namespace dalvira {

// A monthly rate above the statutory ceiling for late-payment compensation on common charges
// (5 %) is accepted, but shown with "Aylık faiz oranı yasal üst sınır olan %5'i aşıyor." so a
// mistyped rate is noticed before it is booked; empty otherwise. Every interest screen and
// command shows the same text.
QString interestRateWarning(double monthlyRate);

} // namespace dalvira
