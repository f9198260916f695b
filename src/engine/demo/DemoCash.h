#pragma once

#include "book/entry/BookLine.h"
#include "cash/entry/CashEntry.h"
#include "common/Money.h"
#include "demo/DemoRandom.h"
#include "flats/FlatRecord.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace dalvira::demo {

struct DemoPayment;

// The cash book of an example site over its last months, written through the cash entry
// (CashEntry::save) as the manager types each movement: the till's cash brought forward on the
// first day, the residents' payments at the till (TL dues, parking rents in USD at the day's
// rate) and now and then a bank transfer entered there, each with the member's ledger payment
// and, for TL, the income line that the save writes itself; the bills paid from the till and
// the cash taken to the bank ("Virman", out of "Kasa" and into "Banka"), booked in the
// operating book by the save. Receipts (money in) and vouchers (money out) are numbered from
// 1 in the order of the days, separately. Everything is written inside the caller's
// transaction; a refused save throws OperationError.
class DemoCash
{
public:
    // from: the first day of the cash book; seed: the same seed gives the same book.
    DemoCash(const QSqlDatabase &db, const QDate &from, quint32 seed);

    // True when db has the site's cash file attached as "kasa".
    static bool hasCashFile(const QSqlDatabase &db);

    QDate from() const { return m_from; }
    bool covers(const QDate &day) const { return day >= m_from; }

    // The type of the carried cash in the types list.
    void ensureTypes();
    // The till's cash on the evening before the first day (what the book holds on "Kasa"),
    // taken in on the first day without a book line, as it is in the book already.
    void openTill(Money carried);

    // Whether the payment is received through the cash book: every payment on a day it covers
    // made at the till, and one bank payment in twenty.
    bool takes(const DemoPayment &payment);
    // The payment of holder (one of the flat's people, by full name) as money in with the member,
    // under type; in the book only in TL.
    void receive(const FlatRecord &flat, const QString &holder, const DemoPayment &payment,
                 const QString &type);
    // A line of the operating book paid out of or into a payment method (the till's bills, the
    // two sides of a transfer), stored as money out (Expense) or in (Income) with its book line.
    void book(const BookLine &line, BookSide side);

    int written() const { return m_written; }

    // TL per USD on the day: a yearly path of the rate, moving evenly through each year.
    static double usdRate(const QDate &day);

private:
    void save(CashMovement &movement);

    QSqlDatabase m_db;
    QDate m_from;
    DemoRandom m_random;
    CashEntry m_entry;
    qint64 m_receipt = 0;
    qint64 m_voucher = 0;
    int m_written = 0;
};

} // namespace dalvira::demo
