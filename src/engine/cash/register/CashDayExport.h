#pragma once

#include "cash/register/CashDay.h"
#include "common/Result.h"
#include "report/SiteLetterhead.h"

#include <QString>

namespace dalvira {

// "Excel" of the register: the selected day's listed movements in a new .xlsx.
// Rows 1-3 the site's name, address and district with city (bold); row 4 the headings "SN",
// "Tarih", "Açıklama", "İşlem Türü", "PB", "Giren Para", "Çıkan Para"; row 5 "Günbaşı Kasa
// Mevcudu" with the opening in F; from row 6 the movements numbered from 1; two rows below
// them "Güne Ait Kasa Toplamları" with sum formulas in F and G, "Güniçi Kasa Neti" and
// "Günsonu Devir Kasa". With several currencies each has its own opening row (its currency in
// E) and its own three foot rows, whose formulas add only that currency's movements: amounts
// of different currencies are never added into one figure.
Result writeCashDayExport(const QString &path, const CashDay &day, const SiteLetterhead &site);

} // namespace dalvira
