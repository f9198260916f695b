#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

namespace dalvira::bench {

// The site's cash book over all its years, as the till kept it: every line of the operating
// book paid out of or into "Kasa" (the residents' payments at the till with their ledger
// payments, the bills paid from it) and both sides of every transfer to the bank, one movement
// each, receipts and vouchers numbered apart in the order of the days. Written set-based by one
// statement when the site's cash file has no movement yet, so a site generated before keeps its
// data and gains a cash book once. added is the number of movements written.
Result addCashBook(const QSqlDatabase &db, int &added);

} // namespace dalvira::bench
