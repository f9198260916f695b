#pragma once

#include "balances/twelve/TwelveMonthReport.h"
#include "common/Result.h"
#include "report/SiteLetterhead.h"

#include <QString>

namespace dalvira {

class SheetWriter;

// Rows of the export: the site in rows 1 to 3, the title in row 4, the headings in row 6 and
// the data from row 7.
inline constexpr int kTwelveMonthTitleRow = 4;
inline constexpr int kTwelveMonthHeadingRow = 6;
inline constexpr int kTwelveMonthFirstDataRow = 7;

// "Devir Tarihi:31.03.2024, Raporlama Tarihi:31.03.2025 Daire Aylık Aidat ve Ödeme Raporu ".
QString twelveMonthSheetTitle(const TwelveMonthReport &report);

// Writes the report into the writer's sheet: the letterhead, the title, "Sıra No", "Kayıt No",
// the name columns and the amount columns under their current captions, one row per account
// numbered from 1, and two rows below the data "TOPLAM TUTARLAR" with a sum formula under every
// amount column. When the rows hold more than one currency there is one total row per currency
// (SUMIF over the "PB" column), since amounts of different currencies are never added together.
void writeTwelveMonthSheet(SheetWriter &writer, const TwelveMonthReport &report,
                           const SiteLetterhead &site);

// The same into a new .xlsx at path.
Result writeTwelveMonthExport(const QString &path, const TwelveMonthReport &report,
                              const SiteLetterhead &site);

} // namespace dalvira
