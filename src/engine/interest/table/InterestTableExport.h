#pragma once

#include "common/Result.h"
#include "interest/InterestTable.h"

#include <QList>
#include <QString>

namespace dalvira {

class SheetWriter;

// The monthly interest table's spreadsheets. Both start with the site's name (row 1) and
// "Rapor Tarihi:<date> - Faiz Oranı: <rate>" (row 2), in size 14 and bold; then a bold title
// row of size 14, the grid's headings in bold size 12 and one sheet row per grid row. Amount
// (and day) cells are numbers, left empty when 0; the rest is text. Total rows are bold and
// come one per currency: amounts of two currencies are never added.

// "Excel" of the summary: title "Aylık Faiz Hesaplama Tablosu", headings in row 4.
void writeInterestSummarySheet(SheetWriter &writer, const InterestTable &table,
                               const QString &siteName);
Result exportInterestSummary(const QString &path, const InterestTable &table,
                             const QString &siteName);

// "Excel" of the detail: per account its title (the resident with the currency), headings,
// debit rows and "Toplam" row; with one account its title is row 3 and its headings row 4,
// with several the blocks follow one another a blank row apart.
void writeInterestDetailSheet(SheetWriter &writer, const InterestTable &table,
                              const QList<int> &accounts, const QString &siteName);
Result exportInterestDetail(const QString &path, const InterestTable &table,
                            const QList<int> &accounts, const QString &siteName);

} // namespace dalvira
