#pragma once

#include "balances/BalanceList.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDateTime>
#include <QString>

namespace dalvira {

// The printed balance list: the site, the kind's heading and the report date, the grid's
// columns (landscape when they are many), the rows, then the per-currency total rows and, for
// kinds 1 to 4, the grand totals named by their currency.
Report balanceListReport(const BalanceList &list, const SiteLetterhead &site,
                         const QDateTime &printedAt);

// "Rapor Tarihi: 31.01.2024"
QString balanceReportDateLine(const BalanceList &list);

} // namespace dalvira
