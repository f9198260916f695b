#pragma once

#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"
#include "suppliers/ledger/SupplierLedger.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace dalvira {

// The reports of the supplier ledger, one builder each, for the screen and the command line.

// "Raporlama Seçenekleri", in order.
enum class SupplierReportKind {
    Balances, // "Cari Hesap Mizanı"
    Detail,   // "Cari Hesap Detay Muavin"
    Detail2,  // "Cari Hesap Detay Muavin2": without the type and document columns
};
QStringList supplierReportChoices();

// "CARİ HESAP BAKİYELERİ", under it the report date + " Tarihi İtibarı İle Rapor - " + the list
// currency: one line per firm, then the currency totals.
Report supplierBalancesReport(const SupplierBalances &balances, const SiteLetterhead &site,
                              const QDateTime &printedAt);

// name + " CARİ HESAP HAREKETLERİ", under it the period and the currency: the movements with
// their running balance, then per currency "Toplam" (up to the last date), "Dönem İşlem
// Detayları" (the period) and "Devir" (before the first date).
Report supplierDetailReport(const SupplierPanel &panel, const SiteLetterhead &site,
                            const QDateTime &printedAt, SupplierReportKind kind);

// The currency filter as the reports name it: "Hepsi" for all.
QString supplierCurrencyText(const QString &currency);

// The firm list's captions and cells, for the grid and the CSV: "Kodu", "Firma Adı", "Cinsi",
// "Borç Tutarı", "Alacak Tutarı", "Bakiye", "BA"; amounts "#,###.00" on the screen ("#,##0.00"
// in the CSV, so that a zero reads 0,00).
QStringList supplierBalanceCaptions();
QStringList supplierBalanceCells(const SupplierBalanceRow &row,
                                 const char *format = kAmountFormatNoZero);
// The currency totals: "Para Cinsi Toplamı", "Borç Tutarı", "Alacak Tutarı", "Bakiye", "BA".
QStringList supplierTotalCaptions();
QStringList supplierTotalCells(const SupplierSums &sums);
// The movements: "İşlem Tarihi", "İşlem", "Belge", "Açıklama", "Cinsi", "Borç Tutarı",
// "Alacak Tutarı", "Bakiye".
QStringList supplierMovementCaptions();
QStringList supplierMovementCells(const SupplierMovementRow &row,
                                  const char *format = kAmountFormatNoZero);

// CSV of the firm list (its rows, then the currency totals with "TOPLAM" in the code column)
// and of the movement panel (a "Devir" line per currency, the movements, then "Toplam" and
// "Dönem İşlem Detayları" lines per currency), with the screen's captions; amounts "#,##0.00".
QString supplierBalancesCsv(const SupplierBalances &balances);
QString supplierPanelCsv(const SupplierPanel &panel);

} // namespace dalvira
