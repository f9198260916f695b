#include "common/Money.h"

#include "common/Formats.h"
#include "common/Rounding.h"

#include <cmath>

namespace dalvira {

Money Money::fromDouble(double amount)
{
    // Most stored amounts are whole kuruş already; the ledger's sums call this for every
    // movement, so those are taken straight. Below 10^13 a double is finer than 0.002 and
    // amount * 100 is off by at most 0.0625, so when that product lies within 0.25 of a whole
    // number the shortest decimal form lies within 0.41 of it: no half, the same kuruş the
    // text below gives.
    if (std::fabs(amount) < 1e13) {
        const double scaled = amount * 100.0;
        const double nearest = std::nearbyint(scaled);
        if (std::fabs(scaled - nearest) <= 0.25)
            return Money(qint64(nearest));
    }
    // Taken from the rounded decimal text, not from amount * 100, so 1.015 is 102 kuruş.
    QString digits = roundedDecimalText(amount, 2);
    digits.remove(QLatin1Char('.'));
    bool ok = false;
    const qint64 kurus = digits.toLongLong(&ok);
    if (ok && kurus >= -kMaxKurus && kurus <= kMaxKurus)
        return Money(kurus);
    if (std::isnan(amount))
        return Money(); // NaN carries no amount
    return Money(amount < 0 ? -kMaxKurus : kMaxKurus);
}

QString Money::toText() const
{
    return formatAmount(toDouble());
}

} // namespace dalvira
