/*
 * Checks an interest payment entry and books it. check() runs the single-entry opening checks,
 * splits the typed total again over the current debit detail, and returns either a plan or a
 * refusal naming the field. save() takes such a plan and writes the principal payment, the
 * interest charge and the interest payment inside one transaction, all through one reused
 * SingleEntryPlan.
 */
#include "interest/payment/InterestPayment.h"

#include "common/Formats.h"
#include "storage/Transaction.h"

#include <cmath>

namespace dalvira {

QString InterestPaymentPlan::confirmationText() const
{
    // The "\n\r" pairs put the holder's name, the amounts and the closing question on separate
    // lines.
    return holderName + QStringLiteral("\n\r") + QStringLiteral(" isimli kişiye ") +
           formatAmount(split.principal.toDouble(), kAmountFormatNoZero) +
           QStringLiteral(" Anapara ") +
           formatAmount(split.interest.toDouble(), kAmountFormatNoZero) +
           QStringLiteral(" Faiz ödeme kaydı yapılacaktır.") + QStringLiteral("\n\r") +
           QStringLiteral("Devam edilsinmi?");
}

InterestPayment::InterestPayment(const QSqlDatabase &db) : m_db(db) {}

QString InterestPayment::receiptMessage(qint64 receipt)
{
    return QStringLiteral("Kayıt edilen makbuz no: ") + QString::number(receipt);
}

QString InterestPayment::interestType()
{
    return QStringLiteral("Faiz");
}

ResultOf<InterestPayment::Checked>
InterestPayment::check(const InterestPaymentInput &input,
                       const QList<InterestDetailLine> &detail) const
{
    using Field = SingleEntryRefusal::Field;
    Checked result;
    // Records the refused field and its message and hands back the result with no plan.
    auto refuse = [&result](Field field, const QString &message) {
        result.refusal.field = field;
        result.refusal.message = message;
        return result;
    };

    const ResultOf<SingleEntry::Opening> opening =
        SingleEntry(m_db).checkOpening(input.flatNumberText, input.paymentDateText, input.holder);
    if (!opening)
        return ResultOf<Checked>::failure(opening.message());
    result.refusal = opening->refusal;
    // Without a start the opening checks refused, and their refusal is returned as it is.
    if (!opening->start)
        return result;
    const QDate paymentDate = opening->start->date;

    // A NaN or infinite total becomes zero, which the split refuses with its missing-amount
    // message.
    const Money total = std::isfinite(input.total) ? Money::fromDouble(input.total) : Money();
    const ResultOf<InterestPaymentSplit> split = splitInterestPayment(detail, total);
    if (!split)
        return refuse(Field::Amount, split.message());
    // Both parts are booked as movements of their own, so neither may be empty.
    if (split->principal < Money::fromKurus(1) || split->interest < Money::fromKurus(1))
        return refuse(Field::Amount, SingleEntry::amountMissingMessage());

    // The date is checked after the amount, so an entry wrong in both is refused on the amount.
    if (!paymentDate.isValid())
        return refuse(Field::Date, SingleEntry::dateMissingMessage());

    InterestPaymentPlan plan;
    plan.flat = opening->start->flat;
    plan.holderName = opening->start->holderName;
    plan.paymentDate = paymentDate;
    plan.total = total;
    plan.split = *split;
    // Surrounding blanks are dropped, and a blank currency falls back to the home currency.
    plan.currency = input.currency.trimmed().isEmpty() ? kHomeCurrency : input.currency.trimmed();
    plan.type = input.type;
    plan.paymentMethod = input.paymentMethod;
    plan.description = input.description;
    result.plan = plan;
    // Clearing the refusal leaves the plan as the only outcome.
    result.refusal = {};
    return result;
}

Result InterestPayment::save(const InterestPaymentPlan &plan, InterestPaymentSaved *saved) const
{
    // Keys collect here and reach the caller only if the transaction succeeds, so a failed booking
    // leaves *saved untouched.
    InterestPaymentSaved keys;
    const Result result = runInTransaction(m_db, [&] {
        SingleEntryWriter writer(m_db);
        SingleEntryPlan entry;
        entry.flat = plan.flat;
        entry.holderName = plan.holderName;
        entry.description = plan.description;
        entry.currency = plan.currency;
        entry.paymentMethod = plan.paymentMethod;
        // Fields set before the first write carry over to the later writes, because the same entry
        // is reused.
        entry.receiptAsDocumentNumber = true;

        // The principal, with its income line; its receipt number serves the whole booking.
        entry.date = plan.paymentDate;
        entry.credit = plan.split.principal;
        entry.type = plan.type;
        entry.addIncome = true;
        // This write sets no receipt of its own. The receipt it returns is reused by the interest
        // payment.
        const SingleEntrySaved principal = writer.write(entry);
        keys.principalMovement = principal.movement;
        keys.principalIncome = principal.incomeLine;
        keys.receipt = principal.receipt;
        if (afterStep)
            afterStep(Step::Principal);

        // The interest is charged on the day before the debit the payment ends in...
        entry.date = plan.split.interestDate;
        entry.debit = plan.split.interest;
        // Without clearing the credit, the charge would also carry the principal's credit.
        entry.credit = Money();
        entry.type = interestType();
        entry.interest = true;
        // The charge writes no income line, so the booking makes two income lines in all.
        entry.addIncome = false;
        keys.interestCharge = writer.write(entry).movement;
        if (afterStep)
            afterStep(Step::InterestCharge);

        // ...and paid on the payment date, under the same receipt.
        entry.date = plan.paymentDate;
        // Clearing the debit makes this a pure credit. The type and the interest flag stay from
        // the charge.
        entry.debit = Money();
        entry.credit = plan.split.interest;
        entry.addIncome = true;
        entry.receipt = keys.receipt;
        const SingleEntrySaved interest = writer.write(entry);
        keys.interestPayment = interest.movement;
        keys.interestIncome = interest.incomeLine;
        if (afterStep)
            afterStep(Step::InterestPayment);
    });
    if (result && saved)
        *saved = keys;
    return result;
}

} // namespace dalvira
