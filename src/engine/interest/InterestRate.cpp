#include "interest/InterestRate.h"

namespace dalvira {

QString interestRateWarning(double monthlyRate)
{
    if (monthlyRate > 5.0)
        return QStringLiteral("Aylık faiz oranı yasal üst sınır olan %5'i aşıyor.");
    return {};
}

} // namespace dalvira
