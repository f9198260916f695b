/*
 * Charges a payment plan to one flat. summarizePaymentPlan checks the plan's rows and totals them.
 * postPaymentPlan runs that check first, then in one transaction loads the flat, writes an
 * aiadataktar batch row and writes one debit movement per row that has both a positive amount and
 * a valid date. Each movement is linked to the batch through aidat1id. An OperationError thrown
 * inside the transaction rolls back the batch together with its movements.
 */
#include "ledger/PaymentPlan.h"

#include "common/Money.h"
#include "flats/FlatRegister.h"
#include "ledger/AccrualBatch.h"
#include "ledger/MovementWriter.h"
#include "storage/Transaction.h"

namespace dalvira {

QString emptyPaymentPlanMessage()
{
    return QStringLiteral("Taksit tutarları veya tarihleri girilmemiş! İşlem iptal edildi.");
}

QString paymentPlanDoneMessage()
{
    return QStringLiteral("Aktarım işlemi tamamlanmıştır.");
}

QString paymentPlanQuestion()
{
    return QStringLiteral("Aidat aktarım işlemi yapılacaktır. Bu birkaç dakika sürebilir! "
                          "Devam edilsinmi?");
}

QString unnamedHolderMessage()
{
    return QStringLiteral("Borç aktarılacak kişinin adı kayıtlı değil! İşlem iptal edildi.");
}

Result summarizePaymentPlan(const PaymentPlan &plan, PaymentPlanSummary &summary)
{
    // The summary is cleared first, so a failed check leaves zeros in it.
    summary = {};
    Money sum;
    bool anyDate = false;
    for (const PaymentPlan::Row &row : plan.rows) {
        // The sum takes every row, dated or not. Rows of 100 with a date and 50 without give a
        // total of 150 but one instalment.
        sum += Money::fromDouble(row.amount);
        anyDate = anyDate || row.date.isValid();
        // A NaN amount fails amount > 0, so it is not counted as an instalment.
        if (row.amount > 0 && row.date.isValid())
            ++summary.instalments;
    }
    summary.total = sum.toDouble();
    // Amounts and dates on different rows would make a batch without a single movement.
    if (sum < Money::fromKurus(1) || !anyDate || summary.instalments == 0)
        return Result::failure(emptyPaymentPlanMessage());
    return Result::success();
}

Result postPaymentPlan(const QSqlDatabase &db, qint64 hid, const PaymentPlan &plan, qint64 *batchId)
{
    PaymentPlanSummary summary;
    // The plan is checked before the transaction opens, so an empty plan never touches the
    // database.
    if (Result r = summarizePaymentPlan(plan, summary); !r)
        return r;
    return runInTransaction(db, [&] {
        const std::optional<FlatRecord> flat = FlatRegister(db).load(hid).value();
        if (!flat)
            throw OperationError(QStringLiteral("Daire kaydı bulunamadı! İşlem iptal edildi."));
        // The flat is refused only when both the first name and the surname of the chosen person
        // are blank.
        if (flat->text(holderFirstNameColumn(plan.holder)).trimmed().isEmpty() &&
            flat->text(holderSurnameColumn(plan.holder)).trimmed().isEmpty())
            throw OperationError(unnamedHolderMessage());
        const QString holder = holderName(*flat, plan.holder);

        AccrualBatch batch;
        batch.date = plan.start;
        // The batch total comes from the summary's double, turned back into Money.
        batch.total = Money::fromDouble(summary.total);
        batch.instalments = summary.instalments;
        batch.description = holder + QStringLiteral(" - ") + plan.description;
        // The batch is written first, so every movement can carry its aid.
        const qint64 aid = appendAccrualBatch(db, batch);

        // m is filled once; the loop below changes only the date and the debit.
        LedgerMovement m;
        m.flatNumber = flat->number();
        m.flatRecord = flat->hid;
        m.holder = holder;
        m.type = plan.type;
        m.ownerName = holderSnapshotName(*flat, AccountHolder::Owner);
        m.residentName = holderSnapshotName(*flat, AccountHolder::Resident);
        m.currency = plan.currency;
        m.block = flat->text(QStringLiteral("blok"));
        m.flat = flat->text(QStringLiteral("dairesi"));
        m.outerDoor = flat->text(QStringLiteral("dis_kapi_numarasi"));
        m.description = plan.description;
        m.accrualBatch = aid;
        for (const PaymentPlan::Row &row : plan.rows) {
            // Uses the same row test as the summary, so the movements written match
            // summary.instalments.
            if (!(row.amount > 0) || !row.date.isValid())
                continue;
            m.date = row.date;
            m.debit = Money::fromDouble(row.amount);
            appendMovement(db, m);
        }
        if (batchId)
            *batchId = aid;
    });
}

} // namespace dalvira
