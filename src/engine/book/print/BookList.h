#pragma once

#include "book/entry/BookLine.h"
#include "common/Money.h"
#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace dalvira {

// The printed list of one side of the operating book over a period ("YAZDIR").
enum class BookListLayout {
    Typed,      // "Gelir Türlü" / "Gider Türlü": the type followed by the member or supplier
    TypedOwner, // "Gelir Türlü2": the type followed by the flat owner's name
    Described,  // "Açıklamalı ": the description
    Wide        // "Geniş Kağıt": both
};

struct BookListRequest
{
    BookSide side = BookSide::Income;
    QDate from;
    QDate to;
    QString paymentMethod;               // empty: every method
    QDate bookStart = QDate(2001, 1, 1); // "Başlangıç Tarihi": nothing earlier is brought forward
    // "Devirler Yıllık": only lines from 1 January of the receipt date's year are brought
    // forward; without a receipt date, of the period's year.
    bool yearly = false;
    QDate receiptDate;
};

struct BookList
{
    BookSide side = BookSide::Income;
    QDate from;
    QDate to;
    QString paymentMethod;
    // Every counted line before the period (of the same payment method when filtered).
    Money broughtForward;
    // The period's counted lines (transfers left out, lines without a type kept), in record
    // date order.
    QList<BookLine> lines;

    // What the list carries in: the brought-forward sum when it is above zero.
    Money opening() const;
    Money linesTotal() const;
    // "GENEL TOPLAM": the opening plus every printed line.
    Money grandTotal() const { return opening() + linesTotal(); }
    // "01.01.2025 - 31.01.2025 TARİHLERİ ARASI GELİRLER (Kasa)"
    QString title() const;
};

ResultOf<BookList> loadBookList(const QSqlDatabase &db, const BookListRequest &request);

// The printout: the site's heading on every page, a first "NAKLİ YEKÜN" line with the opening,
// "SAYFA TOPLAMI" and "SAYFA NAKLİ YEKÜNÜ" at each page foot, "GENEL TOPLAM" at the end.
Report bookListReport(const BookList &list, BookListLayout layout, const SiteLetterhead &site,
                      const QDateTime &printedAt);

// The list's rows as CSV, with the spreadsheet export's columns: the heading line, the
// brought-forward line (dated the day before the period), one line per printed line and the
// total, which includes the brought-forward amount as the printout's grand total does.
QString bookListCsv(const BookList &list);

// The spreadsheet export: the site in rows 1-3, the title in row 4, the headings in row 6, the
// brought-forward line in row 7, one row per line from row 8 and, two rows below the last, the
// "TOPLAM TUTARLAR" row whose sums run from row 7 (their results stored with them).
Result writeBookListExport(const QString &path, const BookList &list, const SiteLetterhead &site);
inline constexpr int kBookListHeadingRow = 6;
inline constexpr int kBookListBroughtForwardRow = 7;
inline constexpr int kBookListFirstLineRow = 8;

} // namespace dalvira
