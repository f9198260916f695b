#pragma once

#include "common/Result.h"
#include "ledger/Statement.h"
#include "ledger/notices/NoticeFigures.h"
#include "report/SiteLetterhead.h"

namespace dalvira {

// The statement's sheet with interest: "Faizli Hareket Excel" or, with overHistory, "Faizli
// D.siz Excel" (figures loaded with the period's interest always summed). The carry-over is
// split into "FAİZSİZ DEVİR TOPLAMI" (row 7), "DEVİR FAİZ TOPLAMI" (row 8) and "FAİZ DAHİL
// DEVİR TOPLAMI" (row 9); the movements follow from row 10; two rows below them "TOPLAM
// TUTARLAR" sums rows 9 to the last movement, then "FAİZ HARİÇ TOPLAM TUTARLAR" and the three
// interest figures.
Result writeInterestExport(const QString &path, const Statement &statement,
                           const NoticeFigures &figures, bool overHistory,
                           const SiteLetterhead &site);

inline constexpr int kInterestExportFirstLineRow = 10;
// The "TOPLAM TUTARLAR" row; the further rows follow it one by one.
int interestExportTotalRow(const Statement &statement);

} // namespace dalvira
