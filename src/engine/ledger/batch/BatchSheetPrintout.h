#pragma once

#include "common/Result.h"
#include "report/Report.h"

#include <QDateTime>
#include <QSqlDatabase>

namespace dalvira {

// "YAZDIR": the saved sheet's movements in date order under the site's heading, with the
// sheet's stored totals (kept in step with its movements by every save and deletion) as
// "TOPLAM". siteCode selects the letterhead; printedAt is the printing date and time shown.
ResultOf<Report> batchSheetPrintout(const QSqlDatabase &db, qint64 sheetId, const QString &siteCode,
                                    const QDateTime &printedAt);

} // namespace dalvira
