#pragma once

#include "balances/BalanceList.h"
#include "common/Result.h"
#include "report/SiteLetterhead.h"

#include <QString>

namespace dalvira {

class SheetWriter;

// Where the balance list's export puts things.
inline constexpr int kBalanceSheetTitleRow = 4;
inline constexpr int kBalanceSheetHeadingRow = 6;
inline constexpr int kBalanceSheetFirstDataRow = 7;

// The report date's line of the export's row 4: "31.01.2024 Tarihi İtibarı İle Üye Hesap
// Bakiyeleri - USD" with the "PB" restriction ticked on USD, "... - Tüm Para Birimleri" without.
QString balanceSheetTitle(BalanceListKind kind, const QDate &reportDate,
                          const ListRestriction &currency);

// The spreadsheet export of a list of any kind ("EXCEL'E AKTAR"): rows 1 to 4 the site's name,
// address, telephone and the title, bold; row 6 the kind's headings, bold; from row 7 one row
// per account ("Sıra No" from 1, the flat number as a number, texts only when not empty,
// amounts as numbers); two rows below the data "TOPLAM TUTARLAR" with a sum formula under each
// amount column (kinds 5 and 6: each transaction type's column), one line per currency with
// SUMIF when the list holds several. Total rows of the list are left out; columns are fitted.
void writeBalanceListSheet(SheetWriter &writer, const BalanceList &list,
                           const ListRestriction &currency, const SiteLetterhead &site);

// Writes that sheet into a new .xlsx at path.
Result writeBalanceListExport(const QString &path, const BalanceList &list,
                              const ListRestriction &currency, const SiteLetterhead &site);

} // namespace dalvira
