#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

namespace dalvira::bench {

// The site's supplier accounts: each kind of expense of the operating book is bought from one
// firm, so every expense line becomes the firm's credit ("ALIŞ FATURASI") on its day, linked by
// bosint2, and three lines in four are paid ten days later (a debit "ÖDEME"). Written set-based
// when the site's cash file has no supplier movement yet; added is the number of movements.
Result addSupplierLedger(const QSqlDatabase &db, int &added);

} // namespace dalvira::bench
