#pragma once

#include "balances/BalanceList.h"

#include <QString>

namespace dalvira {

// The balance list as CSV: the grid's captions, then one line per row (the total rows too),
// every cell as the grid shows it.
QString balanceListCsv(const BalanceList &list);

} // namespace dalvira
