#pragma once

#include "book/reports/BookDetail.h"
#include "book/reports/BookSummary.h"
#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"
#include "spreadsheet/ExportSheet.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace dalvira {

// "GELİRLER ( 01/01/2024 - 31/03/2024 )" or "GİDERLER ( ... )".
QString bookSideTitle(BookSide side, const QDate &from, const QDate &to);

// "Gelir Özet Tablosu" or "Gider Özet Tablosu": one side's summary by type under its period
// title and the period total; with printCarried ("Devirleri yazdır") also the carried amount
// and the total including it.
Report bookSideSummaryReport(const BookSummary &summary, BookSide side, const SiteLetterhead &site,
                             const QDateTime &printedAt, bool printCarried);

// The layouts of a printed detail list: "Yazdır" (date, number, description, amount) and
// "Yazdır2" (every column of the list, landscape).
enum class BookDetailLayout { Narrow, Wide };

// What heads a printed detail list and what it carries in.
struct BookDetailPrint
{
    BookSide side = BookSide::Income;
    QString heading; // the type or method listed, or "Gelirler" / "Giderler" for all
    QDate from;
    QDate to;
    BookDetailLayout layout = BookDetailLayout::Narrow;
    // The amount carried from before the period, printed once as the first line and counted
    // into the carried sums and the total; nullopt prints the period alone.
    std::optional<Money> broughtForward;
};

// "Rapor Tarihi:01.01.2024 - 31.03.2024".
QString bookDetailPeriodText(const QDate &from, const QDate &to);

// A detail list's printout, also "Gelir Detay Raporu" / "Gider Detay Raporu" of the period:
// the lines with the amounts carried over each page break and the total.
Report bookDetailReport(const QList<BookDetailLine> &lines, const BookDetailPrint &print,
                        const SiteLetterhead &site, const QDateTime &printedAt);

// "Excel" of a detail list: the site's name in row 1, "Gelirler" / "Giderler" (or the method
// lists' "Tahsilat Şekli" / "Ödeme Şekli") in row 2, headings in row 3, the lines from row 4,
// the amount in column E, and "TOPLAM TUTARLAR" in D beside the sum of E two rows below.
ExportSheet bookDetailExportSheet(const QList<BookDetailLine> &lines, BookSide side,
                                  const QString &title, const SiteLetterhead &site);
Result writeBookDetailExport(const QString &path, const QList<BookDetailLine> &lines, BookSide side,
                             const QString &title, const SiteLetterhead &site);

} // namespace dalvira
