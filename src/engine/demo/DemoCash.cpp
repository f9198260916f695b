/*
 * Writes an example site's cash book through the cash entry, one CashMovement per call. The
 * carried cash, the residents' payments and the operating book's till lines each fill a movement
 * and go through save, which numbers it, stores it and counts it. Receipts and vouchers take
 * numbers from two separate counters in the order of the calls, so the caller's order of calls
 * sets the document numbers. USD payments are priced at usdRate, which moves evenly between yearly
 * rates.
 */
#include "demo/DemoCash.h"

#include "book/ChoiceEntries.h"
#include "demo/DemoPlan.h"
#include "demo/DemoSupport.h"
#include "storage/Sql.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace dalvira::demo {

namespace {

const QString kTill = QStringLiteral("Kasa");
const QString kUsd = QStringLiteral("USD");
const QString kCarriedType = QStringLiteral("Kasa Devri");

// TL per USD on the first day of each year from kFirstRateYear on.
constexpr int kFirstRateYear = 2015;
constexpr double kUsdRates[] = {2.33,  2.92,  3.52,  3.77,  5.29,  5.95, 7.42,
                                13.30, 18.70, 29.50, 35.40, 43.00, 50.20};

double rateOnNewYear(int year)
{
    const int last = int(std::size(kUsdRates)) - 1;
    // Years outside the table take its nearest end: 2010 reads the 2015 rate of 2.33, and 2030
    // reads the last one, 50.20.
    return kUsdRates[std::clamp(year - kFirstRateYear, 0, last)];
}

} // namespace

DemoCash::DemoCash(const QSqlDatabase &db, const QDate &from, quint32 seed)
    : m_db(db), m_from(from), m_random(seed), m_entry(db)
{
}

bool DemoCash::hasCashFile(const QSqlDatabase &db)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM pragma_database_list WHERE name = ?"),
                  {QStringLiteral("kasa")})
               .toInt() > 0;
}

double DemoCash::usdRate(const QDate &day)
{
    const double start = rateOnNewYear(day.year());
    const double end = rateOnNewYear(day.year() + 1);
    // The fraction of the year gone runs from 0 on 1 January to just under 1 on the last day. For
    // 2 July 2024 it is 183/366 = 0.5, so the rate is 29.50 + (35.40 - 29.50) * 0.5 = 32.45.
    const double part = double(day.dayOfYear() - 1) / day.daysInYear();
    return std::round((start + (end - start) * part) * 10000.0) / 10000.0;
}

void DemoCash::ensureTypes()
{
    ensureTransactionType(m_db, QStringLiteral("950"), kCarriedType);
}

void DemoCash::openTill(Money carried)
{
    // No carried cash, or a negative amount, writes nothing and uses no receipt number.
    if (carried <= Money())
        return;
    CashMovement m;
    m.date = m_from;
    m.type = kCarriedType;
    m.moneyIn = carried;
    m.currency = kHomeCurrency;
    m.paymentMethod = kTill;
    m.description = QStringLiteral("Önceki dönemden devreden kasa mevcudu");
    m.recordInBook = false;
    save(m);
}

bool DemoCash::takes(const DemoPayment &payment)
{
    if (!covers(payment.date))
        return false;
    return payment.method == kTill || m_random.chance(5);
}

void DemoCash::receive(const FlatRecord &flat, const QString &holder, const DemoPayment &payment,
                       const QString &type)
{
    CashMovement m;
    m.date = payment.date;
    m.type = type;
    m.moneyIn = Money::fromDouble(payment.amount);
    m.currency = payment.usd ? kUsd : kHomeCurrency;
    m.rate = payment.usd ? usdRate(payment.date) : 1.0;
    m.paymentMethod = payment.method;
    m.description = payment.description;
    m.flatNumber = flat.number();
    m.flatRecord = flat.hid;
    m.memberName = holder;
    m.flat = flat.text(QStringLiteral("dairesi"));
    m.block = flat.text(QStringLiteral("blok"));
    m.section = flat.text(QStringLiteral("kisim"));
    m.outerDoor = flat.text(QStringLiteral("dis_kapi_numarasi"));
    // The book takes the home currency only: a USD rent stays out of it, as elsewhere in the
    // demo, so the book's "Kasa" and the till's TL agree.
    m.recordInBook = !payment.usd;
    save(m);
}

void DemoCash::book(const BookLine &line, BookSide side)
{
    CashMovement m;
    m.date = line.recordDate;
    m.type = line.type;
    (side == BookSide::Income ? m.moneyIn : m.moneyOut) = line.amount;
    m.currency = kHomeCurrency;
    m.paymentMethod = line.paymentMethod;
    m.description = line.description;
    if (line.party == LineParty::Supplier) {
        m.supplierCode = line.supplierCode;
        m.supplierName = line.name;
    }
    m.recordInBook = true;
    save(m);
}

void DemoCash::save(CashMovement &movement)
{
    // "Bul" of the entry screen: the direction's last number plus one.
    movement.documentNumber = QString::number(movement.isMoneyIn() ? ++m_receipt : ++m_voucher);
    throwIfFailed(m_entry.save(movement));
    ++m_written;
}

} // namespace dalvira::demo
