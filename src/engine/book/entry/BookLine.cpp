/*
 * Compares two book lines by the fields the user edits, tied into one tuple for a single equality
 * test; id, links, lock and stored receipt date stay out.
 */
#include "book/entry/BookLine.h"

#include <tuple>

namespace dalvira {

namespace {

auto content(const BookLine &l)
{
    return std::tie(l.documentDate, l.documentNumber, l.recordDate, l.description, l.paymentMethod,
                    l.type, l.amount, l.party, l.flatNumber, l.supplierCode, l.name, l.block,
                    l.flat, l.outerDoor, l.ownerName, l.flatRecord, l.bankList, l.stockCode,
                    l.stockName, l.quantity);
}

} // namespace

bool BookLine::sameContent(const BookLine &other) const
{
    return content(*this) == content(other);
}

} // namespace dalvira
