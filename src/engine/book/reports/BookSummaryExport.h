#pragma once

#include "book/reports/BookSummary.h"
#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"
#include "spreadsheet/ExportSheet.h"

#include <QDateTime>
#include <QString>

namespace dalvira {

// "Excel'e Aktar": the site in rows 1-3, the title S + "-" + E + " Tarihleri Arası Gelir-Gider
// Özet Tablosu", the headings "GİDER/GELİR ADI", "GİDER TUTARI", "GELİR TUTARI", the carried
// line "NAKLİ YEKÜN", one line per type (a type used on both sides has both amounts), then the
// period and overall totals and the result, named "DÖNEM KARI" or "DÖNEM ZARARI" ("TOPLAM KAR"
// or "TOPLAM ZARAR") by its sign, its amount under income for a profit and under expense for a
// loss, so that each pair of columns balances.
ExportSheet bookSummaryExportSheet(const BookSummary &summary, const SiteLetterhead &site);
Result writeBookSummaryExport(const QString &path, const BookSummary &summary,
                              const SiteLetterhead &site);

// The period's dates as the printed titles write them: "01/03/2024 - 31/03/2024".
QString bookPeriodText(const BookSummary &summary);

// "Gelir/Gider Özet Tablosu": both summaries side by side under "GELİRLER ( S - E )" and
// "GİDERLER ( S - E )", then the period totals, the carried amounts when printCarried
// ("Devirleri yazdır"), and the results.
Report bookSummaryReport(const BookSummary &summary, const SiteLetterhead &site,
                         const QDateTime &printedAt, bool printCarried = true);

} // namespace dalvira
