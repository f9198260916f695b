#pragma once

#include "common/Result.h"
#include "interest/InterestTable.h"
#include "report/Report.h"

#include <QDateTime>
#include <QStringList>

namespace dalvira {

// The printed detail of one account of the monthly interest table ("Yazdır"): a block of
// fixed-width lines, one per detail-grid row (number padded to 4, period to 20, then the
// unpaid part, days, interest, total and date each right-aligned in 14), under the heading
// "Adı Soyadı: <title> - Rapor Tarihi:<date> - Faiz Oranı: <rate>".
QStringList interestDetailTextLines(const InterestAccount &account);
// The captions above those lines, laid out the same way.
QString interestDetailTextCaptions();

// siteName heads the page; printedAt is shown at its foot.
Report interestDetailPrintout(const InterestTable &table, const InterestAccount &account,
                              const QString &siteName, const QDateTime &printedAt);

// The printed detail of every listed account, one after another, each starting on a new page,
// as one PDF at path. A table without accounts gives a message and no file.
Result writeInterestDetailPdf(const QString &path, const InterestTable &table,
                              const QString &siteName, const QDateTime &printedAt);

} // namespace dalvira
