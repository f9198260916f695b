#pragma once

#include "book/entry/BookGrid.h"
#include "book/entry/BookStore.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace dalvira {

// The state of an income or expense entry screen besides what it draws: the grid, what is
// loaded into it, the receipt number and date, and the totals. The screens bind to it; the
// command line and the tests drive it the same way.
class BookEntry
{
public:
    enum class Mode {
        NewReceipt = 0, // opened from the menu or emptied
        Receipt = 1,    // one stored receipt loaded
        Period = 2,     // a period loaded through the two-date dialog
    };

    BookEntry(const QSqlDatabase &db, BookSide side);

    BookGrid &grid() { return m_grid; }
    const BookGrid &grid() const { return m_grid; }
    BookStore &store() { return m_store; }

    Mode mode() const { return m_mode; }
    qint64 receiptNumber() const { return m_receipt; } // "Fiş No"; 0 before the first save
    QDate receiptDate() const { return m_receiptDate; }
    void setReceiptDate(const QDate &date) { m_receiptDate = date; }
    QString paymentMethodFilter() const { return m_methodFilter; }

    // "Başlangıç Tarihi" and "Devirler Yıllık"; recompute the brought-forward amount after
    // changing them.
    QDate broughtForwardStart() const { return m_start; }
    void setBroughtForwardStart(const QDate &start) { m_start = start; }
    bool yearly() const { return m_yearly; }
    void setYearly(bool yearly) { m_yearly = yearly; }

    // Opening from the menu and "SIFIRLA": an empty new receipt dated today.
    Result reset(const QDate &today = QDate::currentDate());
    // A stored receipt, from the receipt lists and the detail reports.
    Result loadReceipt(qint64 receipt);
    // "İKİ TARİH ARASI": the lines of a period; a method of "Hepsi" or empty takes all.
    Result loadPeriod(const QDate &from, const QDate &to, const QString &paymentMethod = {});
    Result refreshBroughtForward();

    // "Nakli Yekün", "Fiş Toplamı" and "Genel Toplam".
    Money broughtForward() const { return m_broughtForward; }
    Money receiptTotal() const { return m_grid.receiptTotal(); }
    Money generalTotal() const { return receiptTotal() + m_broughtForward; }
    QString broughtForwardLabel() const;

    // "KAYDET" once the user agreed: the checks, then the store in one transaction. The grid
    // gets the keys and links of what was stored and the receipt its number; a refusal or a
    // failure leaves the database and the receipt number as they were.
    ResultOf<BookSaveOutcome> save();
    // "Satır Sil" once the user agreed: the stored line (with its movements) and the row's
    // cells; a row not stored yet is only emptied.
    Result deleteRow(int row);
    // "Makbuz No Gir" (F9): the next document number into the row.
    Result putNextDocumentNumber(int row);

    // The questions the screens ask before these commands.
    static QString saveQuestion();
    static QString resetQuestion();
    static QString deleteQuestion(int lineNumber);

private:
    BookStore m_store;
    BookGrid m_grid;
    Mode m_mode = Mode::NewReceipt;
    qint64 m_receipt = 0;
    QDate m_receiptDate;
    QString m_methodFilter;
    QDate m_periodStart;
    QDate m_start = QDate(2001, 1, 1);
    bool m_yearly = false;
    Money m_broughtForward;
};

} // namespace dalvira
