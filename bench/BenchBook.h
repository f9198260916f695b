#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

namespace dalvira::bench {

// The expense side of the benchmark site's operating book: what a complex of this size pays
// each month (electricity, water, natural gas, staff wages, cleaning, lift maintenance, garden,
// insurance, repairs), by bank or in cash, and a monthly transfer of cash to the bank booked
// on both sides as "Virman", over the months the income lines cover. Added in one transaction
// when the site has no expense line yet, so a site generated before keeps its data and gains
// them once. added is the number of lines written (0 when there were some already).
Result addBookExpenses(const QSqlDatabase &db, int flats, int &added);

} // namespace dalvira::bench
