#pragma once

#include "common/Result.h"
#include "report/SiteLetterhead.h"
#include "suppliers/ledger/SupplierLedger.h"

#include <QDate>
#include <QString>

namespace dalvira {

// "EXCEL" of the supplier ledger. Both layouts: row 1 the site's name (today's date in G1),
// row 2 its address, row 3 "Tel: " + telephone, row 4 the title, row 6 the headings, the data
// from row 7, then "TOPLAM TUTARLAR" with sum formulas. Amounts of different currencies are
// never summed together: with several currencies the total row is given once per currency,
// its formulas adding only that currency's rows (SUMIF on the currency column).

// "Cari Hesap Mizanı": "Sıra No", "Kodu", "Cari Hesap Adı", "Cinsi", "Borç", "Alacak",
// "Bakiye", "BA", one row per firm of the list.
Result writeSupplierBalancesSheet(const QString &path, const SupplierBalances &balances,
                                  const SiteLetterhead &site, const QDate &today);

// The detail: "Sıra No", "İşlem Tarihi", "İşlem", "Belge", "Açıklama", "Cinsi", "Borç",
// "Alacak", "Bakiye"; first the "Devir" row (one per currency), then the movements with their
// running balance, the total rows, then the period totals per currency.
Result writeSupplierPanelSheet(const QString &path, const SupplierPanel &panel,
                               const SiteLetterhead &site, const QDate &today);

} // namespace dalvira
