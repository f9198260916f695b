#pragma once

#include "common/Result.h"
#include "interest/report/InterestReport.h"
#include "report/SiteLetterhead.h"
#include "spreadsheet/ExportSheet.h"

#include <QString>
#include <QStringList>

namespace dalvira {

// The interest report as a spreadsheet in the shared export frame: the site, the line of the
// two dates, the headings in row 6 and one numbered row per account from row 7. The total rows
// are left out (the frame's own total row sums the amount columns, "Toplam Faizli Borç"
// included).
ExportSheet interestReportExportSheet(const InterestReport &report, const SiteLetterhead &site);

// The grid's captions, in its column order.
QStringList interestReportCaptions(const QDate &carryOverDate);
// One row's cells as the grid shows them: amounts "#,##0.00", dates dd.mm.yyyy, an empty flat
// number on a total row.
QStringList interestReportCells(const InterestReportRow &row);

// The list's grid as CSV: the grid's captions, then one line per row (total rows included),
// amounts and dates as the grid shows them.
QString interestReportCsv(const InterestReport &report);

// Writes that sheet into a new .xlsx at path.
Result writeInterestReportExport(const QString &path, const InterestReport &report,
                                 const SiteLetterhead &site);

} // namespace dalvira
