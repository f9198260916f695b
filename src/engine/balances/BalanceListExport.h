#pragma once

#include "balances/BalanceList.h"
#include "common/Result.h"
#include "report/SiteLetterhead.h"
#include "spreadsheet/ExportSheet.h"

#include <QString>

namespace dalvira {

// The balance list as a spreadsheet in the shared export frame: the site, the kind's heading
// with the report date, the grid's columns. The total rows are left out, since the frame's own
// total row sums the amount columns.
ExportSheet balanceListExportSheet(const BalanceList &list, const SiteLetterhead &site);

// Writes that sheet into a new .xlsx at path.
Result writeBalanceListExport(const QString &path, const BalanceList &list,
                              const SiteLetterhead &site);

} // namespace dalvira
