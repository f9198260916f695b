#include "interest/payment/InterestPaymentSplit.h"

namespace dalvira {

namespace {

// numerator / denominator rounded to the whole number, halves to the even neighbour; both
// non-negative, the denominator above 0. The product of two amounts can pass 64 bits.
qint64 divideHalfEven(__int128 numerator, __int128 denominator)
{
    const __int128 quotient = numerator / denominator;
    const __int128 twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        return qint64(quotient + 1);
    return qint64(quotient);
}

} // namespace

QString interestPaymentMissingMessage()
{
    return QStringLiteral("Toplam Ödeme Tutarını Girmelisiniz!");
}

QString interestDetailInvalidMessage()
{
    return QStringLiteral("Faiz detayında geçersiz bir satır var! İşlem iptal edildi.");
}

QString interestPaymentAboveDebtMessage(Money wholeDebt)
{
    return QStringLiteral("Toplam ödeme, faizi ile birlikte toplam borçtan (%1) fazla olamaz!")
        .arg(wholeDebt.toText());
}

ResultOf<InterestPaymentSplit> splitInterestPayment(const QList<InterestDetailLine> &lines,
                                                    Money payment)
{
    if (payment <= Money())
        return ResultOf<InterestPaymentSplit>::failure(interestPaymentMissingMessage());

    for (const InterestDetailLine &line : lines) {
        if (line.unpaid < Money() || line.interest < Money() || !line.date.isValid())
            return ResultOf<InterestPaymentSplit>::failure(interestDetailInvalidMessage());
    }

    // Running sums of the lines before the one being looked at.
    Money principalBefore;
    Money interestBefore;
    for (int r = 0; r < lines.size(); ++r) {
        const InterestDetailLine &line = lines.at(r);
        const Money principalTotal = principalBefore + line.unpaid;
        const Money interestTotal = interestBefore + line.interest;
        if (principalTotal + interestTotal < payment) {
            principalBefore = principalTotal;
            interestBefore = interestTotal;
            continue;
        }
        InterestPaymentSplit split;
        split.coveredLine = r;
        split.interestDate = line.date.addDays(-1);
        if (principalTotal + interestTotal == payment) {
            split.principal = principalTotal;
            split.interest = interestTotal;
            return split;
        }
        // The payment ends inside this line, whose sum is above 0 since the sums before it
        // stayed below the payment.
        const Money rest = payment - (principalBefore + interestBefore);
        const Money share =
            Money::fromKurus(divideHalfEven(__int128(line.unpaid.kurus()) * rest.kurus(),
                                            __int128(line.unpaid.kurus()) + line.interest.kurus()));
        split.principal = principalBefore + share;
        split.interest = interestBefore + (rest - share);
        return split;
    }
    return ResultOf<InterestPaymentSplit>::failure(
        interestPaymentAboveDebtMessage(principalBefore + interestBefore));
}

} // namespace dalvira
