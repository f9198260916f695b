#pragma once

#include "book/reports/MethodMovements.h"
#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDateTime>
#include <QStringList>

namespace dalvira {

// The method a "Hareket Raporu" is headed with: its name, "Toplam" for every method.
QString methodMovementsMethodText(const MethodMovements &movements);
// "Rapor Tarihi: 01/01/2024 - 31/03/2024".
QString methodMovementsPeriodText(const MethodMovements &movements);

// The rows of the screen's grid as texts, column by column ("SN", "Belge Tar.", "Belge No",
// "Kayıt Tar.", "Açıklama", "Giren Tutar", "Çıkan Tutar", "Bakiye", "Ödeme Şekli",
// "İşlem Türü", "Adı Soyad / Firma Adı", "Gel/Gid", "Kayıt No"): "DÖNEM BAŞI" with the
// opening balance, the movements, an empty row and "TOPLAM TUTAR" with the sums and the
// closing balance.
QStringList methodMovementsCaptions();
QList<QStringList> methodMovementsGrid(const MethodMovements &movements);

// The grid as CSV, led by its captions.
QString methodMovementsCsv(const MethodMovements &movements);

// "Yazdır": the grid as fixed-width lines (SN 4, record date 11, document number 9,
// description 28, the three amounts right-aligned in 14) headed "Ödeme Aracı: " + method.
Report methodMovementsReport(const MethodMovements &movements, const SiteLetterhead &site,
                             const QDateTime &printedAt);

// "Excel": the site's name in A1, the method in A2, the period in A3, the first ten headings
// in row 4 and every grid row below, the amounts as numbers where they are not zero.
Result writeMethodMovementsExport(const QString &path, const MethodMovements &movements,
                                  const SiteLetterhead &site);

} // namespace dalvira
