#pragma once

#include "book/reports/BookSide.h"
#include "book/reports/BookSummary.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira {

// What a detail list of the "Raporlama" screen shows: the period's lines of one type (a line
// of a summary) or of one payment method (a column of the payment-method table).
struct BookDetailRequest
{
    BookSide side = BookSide::Income;
    QDate from;
    QDate to;
    enum class By { Type, Method } by = By::Type;
    // The type or method; empty for the lines without one; nullopt for the summary's "  Toplam"
    // line or the table's "Toplam" column, which list every line of the period.
    std::optional<QString> key;
    // "Virman Hariç" of the summary the list is opened from: the "  Toplam" line's list then
    // leaves the transfers out too, so it adds up to the line it was opened from.
    bool excludeTransfers = false;
};

// One line of the book as the detail lists show it.
struct BookDetailLine
{
    qint64 id = 0;          // idi
    QDate documentDate;     // faturatarihi, "Belge Tar."
    QDate recordDate;       // islem_tarihi, "Kayıt Tar."
    QString documentNumber; // faturano, "Belge No"
    QString description;    // aciklama
    Money amount;           // toplamtutar, "Belge Tutarı"
    QString method;         // islemturu, "Ödeme Şekli"
    QString type;           // geliradi or masrafadi
    QString name;           // the member's name, or the supplier's when there is no member
    qint64 receipt = 0;     // mahsupid, "Fiş No"
    QDate receiptDate;      // islem_vadesi, "Fiş Tarihi"
};

// The lines of the request, in order of record date (then of entry). A type or method given as
// empty matches the lines where it is missing or empty, the ones the summary lists under an
// empty name.
ResultOf<QList<BookDetailLine>> loadBookDetail(const QSqlDatabase &db,
                                               const BookDetailRequest &request);

Money bookLinesTotal(const QList<BookDetailLine> &lines);

} // namespace dalvira
