#pragma once

#include "book/entry/BookLine.h"
#include "common/Money.h"
#include "common/Result.h"
#include "demo/DemoRandom.h"

#include <QDate>
#include <QSqlDatabase>
#include <functional>
#include <memory>

namespace dalvira::demo {

class DemoSuppliers;

// The expense side of an example site's operating book: what a complex pays each month
// (electricity, water, natural gas, staff wages, cleaning, lift maintenance, garden, insurance,
// repairs), by bank or from the cash box, with the invoice or receipt numbers of the billers,
// cleaning supplies, garden material and lamps bought as stock, and at the end of the month the
// cash taken to the bank, booked on both sides as "Virman". The amounts follow the size of the
// site and the dues of the time, natural gas with the season. Where the site keeps a cash file,
// each bill names the firm that sent it, and the firm's account gets its invoice and payment. Each
// month is one receipt of the expense screen, stored through it (BookStore), inside the caller's
// transaction.
class DemoBook
{
public:
    // flats: the size of the site; seed: the same seed gives the same book.
    DemoBook(const QSqlDatabase &db, int flats, quint32 seed);
    ~DemoBook();

    // The expense and transfer types in the types list and the stock types bought; kept when
    // there already.
    void ensureTypes();
    // The month starting at month, with monthly dues of duesPerFlat for each flat: lines dated
    // after lastDay are left out. Throws OperationError with the store's message.
    void writeMonth(const QDate &month, double duesPerFlat, const QDate &lastDay);

    int linesWritten() const { return m_lines; }

    // From the day from on, the lines paid from the cash box and both sides of the transfer
    // to the bank go to till (which stores them, with their book lines, through the cash book)
    // instead of the month's receipt.
    using TillWriter = std::function<void(const BookLine &line, BookSide side)>;
    void handTillTo(const QDate &from, TillWriter till);

    // The cash box ("Kasa") after every line stored up to that day.
    Money cashBalance(const QDate &upTo) const;

private:
    QSqlDatabase m_db;
    QDate m_tillFrom;
    TillWriter m_till;
    std::unique_ptr<DemoSuppliers> m_suppliers; // the firms billing the lines, when kept
    int m_flats;
    DemoRandom m_random;
    int m_lines = 0;
    qint64 m_documentNumber = 0;
};

} // namespace dalvira::demo
