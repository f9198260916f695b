#include "demo/DemoInterest.h"

#include "book/TransactionTypes.h"
#include "common/Formats.h"
#include "common/Result.h"
#include "demo/DemoSupport.h"
#include "interest/InterestBooking.h"
#include "interest/InterestTable.h"
#include "ledger/batch/BatchSheet.h"
#include "ledger/batch/BatchSheetStore.h"
#include "ledger/batch/SheetRowCheck.h"
#include "storage/Sql.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

namespace dalvira::demo {

namespace {

const QString kRepairType = QStringLiteral("Onarım Payı");
const QString kDuesType = QStringLiteral("Aidat");
const QString kInterestType = QStringLiteral("Faiz");
// How many of the largest debtors are charged interest at each run.
constexpr int kDebtorsCharged = 6;

} // namespace

DemoInterest::DemoInterest(const QSqlDatabase &db, double monthlyRate, quint32 seed)
    : m_db(db), m_rate(monthlyRate), m_random(seed)
{
}

void DemoInterest::write(const QList<QDate> &monthEnds, const QDate &lastDay,
                         const QList<int> &flats)
{
    QList<QDate> ends;
    for (const QDate &end : monthEnds)
        if (end <= lastDay)
            ends.append(end);
    if (ends.size() < 5)
        return;

    // The interest is booked, and later paid, under a type of its own.
    ensureTransactionType(m_db, QStringLiteral("120"), kRepairType);
    ensureTransactionType(m_db, QStringLiteral("130"), kInterestType);

    // A repair of the roof shared by a dozen flats, and a discount for the flats whose owners
    // did the garden work themselves.
    const auto someFlats = [&](int count) {
        QList<int> picked;
        while (picked.size() < std::min(qsizetype(count), flats.size())) {
            const int flat = flats.at(m_random.between(0, int(flats.size()) - 1));
            if (!picked.contains(flat))
                picked.append(flat);
        }
        std::sort(picked.begin(), picked.end());
        return picked;
    };
    const QDate repairDay = ends.at(ends.size() - 5).addDays(-14);
    saveSheet(repairDay, QStringLiteral("Çatı onarımı payı"), someFlats(12), 75000, 0);
    const QDate discountDay = ends.at(ends.size() - 4).addDays(-9);
    saveSheet(discountDay, QStringLiteral("Bahçe çalışması indirimi"), someFlats(5), 0, 25000);

    QSet<int> charged;
    bookInterestAt(ends.at(ends.size() - 4), charged);
    bookInterestAt(ends.at(ends.size() - 2), charged);
}

void DemoInterest::bookInterestAt(const QDate &date, QSet<int> &alreadyCharged)
{
    InterestSettings settings;
    settings.reportDate = date;
    settings.monthlyRate = m_rate;
    InterestTable table;
    throwIfFailed(buildInterestTable(m_db, settings, table));

    QList<InterestAccount> debtors;
    for (const InterestAccount &account : table.accounts)
        // The parking rents in USD are left to the owners' good will.
        if (account.currency == QStringLiteral("TL") && account.interest.kurus() > 0 &&
            !alreadyCharged.contains(account.flatNumber))
            debtors.append(account);
    std::stable_sort(debtors.begin(), debtors.end(),
                     [](const InterestAccount &a, const InterestAccount &b) {
                         return a.interest.kurus() > b.interest.kurus();
                     });
    debtors = debtors.mid(0, kDebtorsCharged);
    if (debtors.isEmpty())
        return;
    throwIfFailed(bookInterest(m_db, table, debtors));
    for (const InterestAccount &account : debtors)
        alreadyCharged.insert(account.flatNumber);
    m_booked += int(debtors.size());
}

void DemoInterest::saveSheet(const QDate &date, const QString &description, const QList<int> &flats,
                             qint64 debitKurus, qint64 creditKurus)
{
    SheetFill fill;
    fill.date = date;
    fill.description = description;
    fill.currency = QStringLiteral("TL");
    fill.type = debitKurus > 0 ? kRepairType : kDuesType;
    for (int flat : flats) {
        SheetLine line;
        line.flatNumberText = QString::number(flat);
        line.dateText = formatDate(date);
        if (debitKurus > 0)
            line.debitText = formatAmount(double(debitKurus) / 100);
        if (creditKurus > 0)
            line.creditText = formatAmount(double(creditKurus) / 100);
        line.description = description;
        fill.lines.append(line);
    }
    fill.lines.append(SheetLine{}); // the sheet's spare last line
    BatchSheet sheet = filledSheet(fill);
    // The lines are looked up as the sheet's recalculation does; where the owner and the
    // resident differ, the resident is charged.
    const auto outcomes = SheetRowCheck(m_db).recalculate(sheet);
    throwIfFailed(outcomes.result());
    for (qsizetype row = 0; row < outcomes.value().size(); ++row) {
        const SheetRowOutcome &outcome = outcomes.value().at(row);
        if (!outcome.message.isEmpty())
            throw OperationError(outcome.message);
        if (outcome.askHolder)
            outcome.chooseHolder(sheet.lines[row], false);
    }
    const auto saved = BatchSheetStore(m_db).save(sheet);
    throwIfFailed(saved.result());
    // The list of sheets shows when the manager saved it, not when the demo was generated.
    update(m_db, QStringLiteral("borcalacak"),
           {{QStringLiteral("kayittarihi"), QDateTime(date, QTime(10, 15))}},
           QStringLiteral("bid = ?"), {sheet.id});
    ++m_sheets;
}

} // namespace dalvira::demo
