#pragma once

#include "balances/sms/SmsList.h"
#include "common/Result.h"
#include "report/SiteLetterhead.h"

#include <QString>

namespace dalvira {

class SheetWriter;

// Rows and columns of the sheet: the site in rows 1 to 3, the title in row 4, the headings in
// row 6, the data from row 7; the message in column N.
inline constexpr int kSmsTitleRow = 4;
inline constexpr int kSmsHeadingRow = 6;
inline constexpr int kSmsFirstDataRow = 7;
inline constexpr int kSmsCurrencyColumn = 11; // K, no heading
inline constexpr int kSmsMessageColumn = 14;  // N, no heading

// "14.12.2026 Tarihi İtibarı İle Tüm Daire Hesap Bakiyeleri - USD", or "... - Tüm Para
// Birimleri" without a currency restriction.
QString smsSheetTitle(const SmsList &list);

// Writes the list in the layout of the "Genel Daire Raporu" export: "Sıra No", "Üye No", the
// flat, the names, "Borcu", "Ödemesi", "Kalan Borcu", the currency, the phones, then the
// message; two rows below the data "TOPLAM TUTARLAR" with the sums of the three amount columns,
// one line per currency (SUMIF over the currency column) when the rows hold several.
void writeSmsSheet(SheetWriter &writer, const SmsList &list, const SiteLetterhead &site);

// The same into a new .xlsx at path.
Result writeSmsExport(const QString &path, const SmsList &list, const SiteLetterhead &site);

} // namespace dalvira
