/*
 * Books the interest of the chosen accounts as ledger debits in one transaction. A first pass
 * checks every account and throws on the first refusal, so nothing is written unless all pass. A
 * second pass then appends one movement per account through MovementWriter. A hook shared by the
 * whole process, empty unless set, is called after each append and can throw to roll the whole
 * booking back.
 */
#include "interest/InterestBooking.h"

#include "common/Formats.h"
#include "ledger/MovementWriter.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSet>

namespace dalvira {

namespace {

// A function-local static, so the hook exists on first use and every booking in the process sees
// the same one.
InterestBookingHook &bookingHook()
{
    static InterestBookingHook hook;
    return hook;
}

// An interest charge of the account on the date; an interest payment that day (a payment of
// principal and interest) charges nothing.
bool alreadyBooked(const QSqlDatabase &db, const InterestAccount &a, const QDate &date)
{
    // The day is matched as the half-open range from date up to date + 1 on islem_tarihi, so a
    // charge at any time of that day counts; faiz_id 2 with borc > 0 picks only interest charges.
    return scalar(db,
                  QStringLiteral("SELECT 1 FROM sicilcarihar WHERE sicil_kodu = ? AND faiz_id = 2"
                                 " AND borc > 0 AND para_cinsi = ? AND islem_tarihi >= ?"
                                 " AND islem_tarihi < ? LIMIT 1"),
                  {a.flatNumber, a.currency, isoDate(date), isoDate(date.addDays(1))})
        .isValid();
}

// The refusal of one account, named by its flat when several are booked at once.
QString refusal(const QString &message, const InterestAccount &a, bool several)
{
    if (!several)
        return message;
    // For example, flat 12 in TL gives "No 12 (TL): " before the message.
    return QStringLiteral("No %1 (%2): ").arg(a.flatNumber).arg(a.currency) + message;
}

} // namespace

QString interestAlreadyBookedMessage()
{
    return QStringLiteral("Bu tarihte bu daireye faiz tahakkuku yapılmış.");
}

QString noInterestMessage()
{
    return QStringLiteral("Tahakkuk ettirilecek faiz tutarı yok.");
}

QString interestBookingQuestion()
{
    return QStringLiteral("Faiz tahakkuku üyenin borcuna aktarılacaktır!\nBu işlem sonrası iptal "
                          "ancak üyenin hareketi üzerinden yapılabilir!");
}

void setInterestBookingHook(InterestBookingHook hook)
{
    bookingHook() = std::move(hook);
}

Result bookInterest(const QSqlDatabase &db, const InterestTable &table,
                    const QList<InterestAccount> &accounts)
{
    const QDate date = table.settings.reportDate;
    if (!date.isValid())
        return Result::failure(QStringLiteral("Rapor tarihi geçerli değil."));
    if (accounts.isEmpty())
        return Result::failure(noInterestMessage());
    const bool several = accounts.size() > 1;
    return runInTransaction(db, [&] {
        QSet<QString> seen;
        for (const InterestAccount &a : accounts) {
            if (a.interest <= Money())
                throw OperationError(refusal(noInterestMessage(), a, several));
            // The same flat and currency given twice in the list is refused like an existing
            // booking: the seen set catches the second one before anything is written.
            const QString key = QString::number(a.flatNumber) + QLatin1Char(' ') + a.currency;
            if (seen.contains(key) || alreadyBooked(db, a, date))
                throw OperationError(refusal(interestAlreadyBookedMessage(), a, several));
            seen.insert(key);
        }
        MovementWriter writer(db);
        int written = 0;
        for (const InterestAccount &a : accounts) {
            LedgerMovement m;
            m.flatNumber = a.flatNumber;
            m.holder = a.resident;
            m.date = date;
            m.debit = a.interest;
            m.currency = a.currency;
            m.type = QStringLiteral("Faiz");
            m.description = formatDate(date) + QStringLiteral(" Tarihli Faiz Tahakkuku");
            m.block = a.block;
            m.flat = a.flat;
            m.outerDoor = a.outerDoor;
            m.ownerName = a.owner;
            m.residentName = a.resident;
            m.interest = true;
            writer.append(m);
            ++written;
            // The hook runs after the append, so written counts movements already inside the
            // transaction.
            if (bookingHook())
                bookingHook()(written);
        }
    });
}

} // namespace dalvira
