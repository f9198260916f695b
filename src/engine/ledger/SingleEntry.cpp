/*
 * Checks and books a single charge or payment on one holder's account of one flat, optionally with
 * a matching line in the isletgelir income book. SingleEntry::check runs checkOpening (the flat
 * looked up by number, the date completed and validated, the holder names) and then the amount
 * rules, giving either a SingleEntryPlan or a SingleEntryRefusal that names the field at fault;
 * nothing is written while checking. SingleEntry::save then runs a SingleEntryWriter inside one
 * transaction. The writer appends the movement through MovementWriter and, for a credited plan
 * with addIncome, inserts the income line under a receipt number and links the movement back to
 * it. typeForStoredName maps a ledger's possibly cut type name back to a full type.
 */
#include "ledger/SingleEntry.h"

#include "common/DateText.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "flats/FlatRegister.h"
#include "ledger/MovementWriter.h"
#include "storage/NullableValues.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlError>
#include <climits>
#include <cmath>
#include <iterator>

namespace dalvira {

namespace {

// The income book keeps this many characters of a type name.
constexpr int kIncomeTypeLength = 50;

// Copies a stored flat into the screen's view of it. ownerUnnamed is judged on the raw adi and
// soyadi fields, so it is true only when both are blank after trimming.
SingleEntryFlat entryFlat(const FlatRecord &record)
{
    SingleEntryFlat flat;
    flat.hid = record.hid;
    flat.number = record.number();
    flat.owner = holderName(record, AccountHolder::Owner);
    flat.resident = holderName(record, AccountHolder::Resident);
    flat.formerOwner = holderName(record, AccountHolder::FormerOwner);
    flat.formerResident = holderName(record, AccountHolder::FormerResident);
    flat.block = record.text(QStringLiteral("blok"));
    flat.flat = record.text(QStringLiteral("dairesi"));
    flat.outerDoor = record.text(QStringLiteral("dis_kapi_numarasi"));
    flat.ownerUnnamed = record.text(QStringLiteral("adi")).trimmed().isEmpty() &&
                        record.text(QStringLiteral("soyadi")).trimmed().isEmpty();
    flat.ownerSnapshot = holderSnapshotName(record, AccountHolder::Owner);
    flat.residentSnapshot = holderSnapshotName(record, AccountHolder::Resident);
    return flat;
}

// The flat number field read as an amount and taken whole; 0 when it is no usable number.
int flatNumberOf(const QString &text)
{
    // Truncation goes toward zero: a parsed 12.9 gives 12 and -0.5 gives 0. A non-finite result,
    // or one outside the int range, yields 0, so unusable text never overflows the conversion.
    const double value = std::trunc(parseAmount(text));
    if (!std::isfinite(value) || value < INT_MIN || value > INT_MAX)
        return 0;
    return int(value);
}

// The amount fields show two decimals; the checks judge what the user sees, in kuruş.
Money shownAmount(double value)
{
    // NaN or infinity becomes a zero Money, so the sign and zero checks in check() never see a
    // non-finite value.
    return std::isfinite(value) ? Money::fromDouble(value) : Money();
}

} // namespace

// Maps the screen's holder choice to the stored name. A value outside the four cases yields an
// empty name, which checkOpening refuses as a missing holder name.
QString SingleEntryFlat::holderName(AccountHolder holder) const
{
    switch (holder) {
    case AccountHolder::Owner:
        return owner;
    case AccountHolder::Resident:
        return resident;
    case AccountHolder::FormerOwner:
        return formerOwner;
    case AccountHolder::FormerResident:
        return formerResident;
    }
    return {};
}

QString SingleEntryPlan::confirmationText() const
{
    // Joins the holder's name, the debit and the credit (each formatted with kAmountFormatNoZero)
    // and the closing question, with \n\r line breaks between the parts.
    return holderName + QStringLiteral("\n\r") + QStringLiteral(" isimli kişiye ") +
           formatAmount(debit.toDouble(), kAmountFormatNoZero) + QStringLiteral(" Borç ") +
           formatAmount(credit.toDouble(), kAmountFormatNoZero) +
           QStringLiteral(" Alacak kaydı yapılacaktır.") + QStringLiteral("\n\r") +
           QStringLiteral("Devam edilsinmi?");
}

SingleEntry::SingleEntry(const QSqlDatabase &db) : m_db(db) {}

ResultOf<std::optional<SingleEntryFlat>> SingleEntry::findFlat(int number) const
{
    // A flat that does not exist is a successful nullopt, kept apart from a failed read, so each
    // caller can pick its own refusal text.
    return guardedRead([&]() -> std::optional<SingleEntryFlat> {
        const std::optional<FlatRecord> record = FlatRegister(m_db).loadByNumber(number).value();
        if (!record)
            return std::nullopt;
        return entryFlat(*record);
    });
}

ResultOf<SingleEntryFlat> SingleEntry::loadFlat(const QString &flatNumberText) const
{
    // A failed read passes its own message through, while a missing flat gets notFoundMessage().
    const ResultOf<std::optional<SingleEntryFlat>> flat = findFlat(flatNumberOf(flatNumberText));
    if (!flat)
        return ResultOf<SingleEntryFlat>::failure(flat.message());
    if (!*flat)
        return ResultOf<SingleEntryFlat>::failure(notFoundMessage());
    return **flat;
}

ResultOf<SingleEntry::Opening> SingleEntry::checkOpening(const QString &flatNumberText,
                                                         const QString &dateText,
                                                         AccountHolder holderChoice) const
{
    Opening result;
    // Each refusal fills field and message and returns the partly filled result, so a refusal.flat
    // set earlier survives into later refusals.
    auto refuse = [&result](SingleEntryRefusal::Field field, const QString &message) {
        result.refusal.field = field;
        result.refusal.message = message;
        return result;
    };

    // The flat is read again so the names written are the current ones.
    const ResultOf<std::optional<SingleEntryFlat>> found = findFlat(flatNumberOf(flatNumberText));
    if (!found)
        return ResultOf<Opening>::failure(found.message());
    const std::optional<SingleEntryFlat> &flat = *found;
    if (!flat)
        return refuse(SingleEntryRefusal::Field::Flat, flatMissingMessage());
    // Set before the remaining checks, so even a refused date or name lets the screen refresh the
    // flat's fields.
    result.refusal.flat = flat;

    // The date field is completed as when it is left; the completion accepts any day up to 31,
    // so the calendar has the last word.
    const DateCompletion completion = completeDateText(dateText, QDate::currentDate().year());
    if (completion.outcome == DateCompletion::Outcome::Refused)
        return refuse(SingleEntryRefusal::Field::Date, completion.message);
    // Completion can end in three ways here. Refused stops with its message. Completed must also
    // parse to a real calendar day, so 31.02 is refused. Any other outcome leaves the date invalid
    // without a refusal, for check() to judge after the amounts.
    QDate date;
    if (completion.outcome == DateCompletion::Outcome::Completed) {
        date = parseDisplayDate(completion.text);
        if (!date.isValid())
            return refuse(SingleEntryRefusal::Field::Date, invalidDateMessage(completion.text));
    }

    // The owner is checked before the chosen holder, so a flat whose owner has no name is refused
    // even when the resident is chosen.
    if (flat->ownerUnnamed)
        return refuse(SingleEntryRefusal::Field::Holder, ownerNameMissingMessage());
    // A movement on a blank name would belong to nobody's account.
    const QString holder = flat->holderName(holderChoice);
    if (holder.trimmed().isEmpty())
        return refuse(SingleEntryRefusal::Field::Holder, holderNameMissingMessage());

    // Checked last: a flat reached with a number below 1, such as the 0 that flatNumberOf gives
    // for unusable text, cannot be booked.
    if (flat->number < 1)
        return refuse(SingleEntryRefusal::Field::Flat, flatNumberMissingMessage());

    result.start = OpeningChecked{*flat, holder, date, completion.text};
    return result;
}

ResultOf<SingleEntry::Checked> SingleEntry::check(const SingleEntryInput &input) const
{
    Checked result;
    auto refuse = [&result](SingleEntryRefusal::Field field, const QString &message) {
        result.refusal.field = field;
        result.refusal.message = message;
        return result;
    };

    const ResultOf<Opening> opening =
        checkOpening(input.flatNumberText, input.dateText, input.holder);
    if (!opening)
        return ResultOf<Checked>::failure(opening.message());
    // Copies the opening's refusal, including any flat it found, so a refusal from checkOpening
    // reaches the caller unchanged.
    result.refusal = opening->refusal;
    if (!opening->start)
        return result;
    const SingleEntryFlat &flat = opening->start->flat;
    const QString &holder = opening->start->holderName;
    const QDate date = opening->start->date;

    const Money debit = shownAmount(input.debit);
    const Money credit = shownAmount(input.credit);
    // The order is fixed: negative first, then both zero, then both set. Example: debit 100 with
    // credit 0 passes; debit 0 with credit 0 is refused with amountMissingMessage(); debit -5 is
    // refused as negative before anything else.
    if (debit < Money() || credit < Money())
        return refuse(SingleEntryRefusal::Field::Amount, negativeAmountMessage());
    if (debit.isZero() && credit.isZero())
        return refuse(SingleEntryRefusal::Field::Amount, amountMissingMessage());
    // Two amounts of a kuruş each are a pair too: one of them would be dropped silently.
    if (!debit.isZero() && !credit.isZero())
        return refuse(SingleEntryRefusal::Field::Amount, bothAmountsMessage());

    // The date is judged only after the amounts, so an entry with neither an amount nor a date
    // reports the amount first.
    if (!date.isValid())
        return refuse(SingleEntryRefusal::Field::Date, dateMissingMessage());

    SingleEntryPlan plan;
    plan.flat = flat;
    plan.holderName = holder;
    plan.date = date;
    plan.dateText = opening->start->dateText;
    plan.debit = debit;
    plan.credit = credit;
    plan.description = input.description;
    // A blank or all-space currency becomes kHomeCurrency. Otherwise the trimmed text is kept, so
    // the plan's currency is never empty.
    plan.currency = input.currency.trimmed().isEmpty() ? kHomeCurrency : input.currency.trimmed();
    plan.type = input.type;
    plan.paymentMethod = input.paymentMethod;
    plan.interest = input.interest;
    plan.addIncome = input.addIncome;
    result.plan = plan;
    // Cleared because the opening's refusal was copied in above; a returned plan always comes with
    // an empty refusal.
    result.refusal = {};
    return result;
}

qint64 SingleEntry::nextReceiptNumber() const
{
    // Receipts at 0 or below are ignored. Example: a largest mahsupid of 41 gives 42. With no
    // positive mahsupid, MAX yields NULL and numbering starts at 1.
    const QVariant largest =
        scalar(m_db, QStringLiteral("SELECT MAX(mahsupid) FROM isletgelir WHERE mahsupid > 0"));
    return largest.isNull() ? 1 : largest.toLongLong() + 1;
}

SingleEntryWriter::SingleEntryWriter(const QSqlDatabase &db)
    : m_db(db), m_movements(db), m_income(db), m_link(db)
{
    // Both statements are prepared once for each writer. A failed preparation throws the database
    // text as OperationError before any row is written.
    if (!m_income.prepare(QStringLiteral(
            "INSERT INTO isletgelir (sicilhareketid, mahsupid, uye_sicil_kodu, uye_adi_soyadi, "
            "islem_tarihi, faturatarihi, islem_vadesi, geliradi, toplamtutar, aciklama, "
            "doviz_cinsi, islemturu, faturano) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        throw OperationError(m_income.lastError().databaseText());
    if (!m_link.prepare(QStringLiteral("UPDATE sicilcarihar SET isletmegelirid = ? WHERE cid = ?")))
        throw OperationError(m_link.lastError().databaseText());
}

SingleEntrySaved SingleEntryWriter::write(const SingleEntryPlan &plan)
{
    SingleEntrySaved keys;
    LedgerMovement m;
    m.flatNumber = plan.flat.number;
    m.holder = plan.holderName;
    m.date = plan.date;
    // Only one side is written: a positive debit wins and the credit is set to zero, otherwise the
    // credit is taken. check() already ensures that exactly one side is above zero.
    m.debit = plan.debit > Money() ? plan.debit : Money();
    m.credit = plan.debit > Money() ? Money() : plan.credit;
    m.currency = plan.currency;
    m.type = plan.type;
    m.description = plan.description;
    m.block = plan.flat.block;
    m.flat = plan.flat.flat;
    m.outerDoor = plan.flat.outerDoor;
    m.ownerName = plan.flat.ownerSnapshot;
    m.residentName = plan.flat.residentSnapshot;
    m.interest = plan.interest;
    keys.movement = m_movements.append(m);
    // A charge, or a payment with addIncome off, gets no income line; keys then keep incomeLine
    // and receipt at 0.
    if (!(plan.addIncome && m.credit > Money()))
        return keys;

    // Read inside the caller's transaction, so no other writer can take the same number.
    if (plan.receipt > 0) {
        keys.receipt = plan.receipt;
    } else {
        // The book is read only at the writer's first income line that has no given receipt; later
        // lines take consecutive numbers from the counter. Example: a book maximum of 41 gives 42
        // for the first line and 43 for the next. A given plan.receipt does not advance the
        // counter.
        if (m_nextReceipt == 0)
            m_nextReceipt = SingleEntry(m_db).nextReceiptNumber();
        keys.receipt = m_nextReceipt++;
    }
    // The same ISO day fills islem_tarihi, faturatarihi and islem_vadesi.
    const QString day = m.date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString currency = m.currency.isEmpty() ? kHomeCurrency : m.currency;
    // The values follow the INSERT's column order and are bound by position below, so any change
    // to the column list must move the matching value with it.
    const QVariant values[] = {
        keys.movement, keys.receipt, m.flatNumber, m.holder, day, day, day,
        // The book's reports group by the full type name, not the ledger's cut one.
        textOrNull(plan.type.left(kIncomeTypeLength)), m.credit.toDouble(),
        textOrNull(m.description), currency, textOrNull(plan.paymentMethod),
        plan.receiptAsDocumentNumber ? QVariant(QString::number(keys.receipt)) : QVariant()};
    for (int i = 0; i < int(std::size(values)); ++i)
        m_income.bindValue(i, values[i]);
    if (!m_income.exec())
        throw OperationError(m_income.lastError().databaseText());
    // The new isletgelir row id becomes incomeLine and is then written into the movement's
    // isletmegelirid.
    keys.incomeLine = m_income.lastInsertId().toLongLong();
    // The movement points back at its income line, as a payment typed in the book does.
    m_link.bindValue(0, keys.incomeLine);
    m_link.bindValue(1, keys.movement);
    if (!m_link.exec())
        throw OperationError(m_link.lastError().databaseText());
    return keys;
}

Result SingleEntry::save(const SingleEntryPlan &plan, SingleEntrySaved *saved) const
{
    SingleEntrySaved keys;
    // The writer is built inside the transaction, so its prepared statements and its receipt
    // counter serve only this booking.
    const Result result =
        runInTransaction(m_db, [&] { keys = SingleEntryWriter(m_db).write(plan); });
    // *saved is filled only on success; a failed save leaves the caller's keys untouched.
    if (result && saved)
        *saved = keys;
    return result;
}

QString SingleEntry::notFoundMessage()
{
    return QStringLiteral("Kayıt bulunamadı!");
}

QString SingleEntry::flatMissingMessage()
{
    return QStringLiteral("Kayıt edilemedi! Daire numarasını kontrol edin!");
}

QString SingleEntry::ownerNameMissingMessage()
{
    return QStringLiteral("Adını Girmelisiniz!");
}

QString SingleEntry::holderNameMissingMessage()
{
    return QStringLiteral("Hareketin girileceği kişinin adı kayıtlı değil! Başka bir kişi seçin.");
}

QString SingleEntry::flatNumberMissingMessage()
{
    return QStringLiteral("Numarasını Girmelisiniz!");
}

QString SingleEntry::amountMissingMessage()
{
    return QStringLiteral("İşlem Tutarı Girmelisiniz!");
}

QString SingleEntry::bothAmountsMessage()
{
    return QStringLiteral("Sadece Borç veya Alacak Tutarı Girmelisiniz!\n\r"
                          "Borç ve Alacak Tutarını birlikte giremezsiniz!");
}

QString SingleEntry::negativeAmountMessage()
{
    return QStringLiteral("Tutarlar eksi olamaz! Borç veya Alacak Tutarını artı girin.");
}

QString SingleEntry::dateMissingMessage()
{
    return QStringLiteral("İşlem Tarihi Girmelisiniz!");
}

QString SingleEntry::invalidDateMessage(const QString &completedText)
{
    // The namespace qualification reaches the free function; an unqualified call would find this
    // member again and recurse.
    return dalvira::invalidDateMessage(completedText);
}

// Example: a type name longer than kTypeLength, stored in the ledger as its first kTypeLength
// characters, fails the exact lookup, and the prefix loop then returns the full name.
QString typeForStoredName(const QStringList &typesInCodeOrder, const QString &stored)
{
    if (stored.isEmpty())
        return {};
    // An exact match wins before any prefix match, so a short type stored whole is never mapped to
    // a longer one.
    if (typesInCodeOrder.contains(stored))
        return stored;
    // A shorter name was stored whole; only a name of the full stored length can be a cut one.
    if (stored.size() < kTypeLength)
        return {};
    const QString cut = stored.left(kTypeLength);
    for (const QString &type : typesInCodeOrder)
        if (type.left(kTypeLength) == cut)
            return type;
    return {};
}

} // namespace dalvira
