#pragma once

#include "book/entry/BookLine.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace dalvira {

// Which lines the brought-forward amount ("Nakli Yekün") adds: every counted line stored
// before what the grid shows.
struct BroughtForwardFilter
{
    QDate start = QDate(2001, 1, 1); // "Başlangıç Tarihi"
    bool yearly = false;             // "Devirler Yıllık": only from 1 January of the receipt year
    QDate receiptDate;               // "Fiş Tarihi"
    QDate periodStart;               // a loaded period: the lines before it
    qint64 excludedReceipt = 0;      // a loaded receipt: every line but its own
    QString paymentMethod;           // a period loaded for one payment method (not a receipt)
};

// A stock type an expense line may name.
struct StockType
{
    QString code; // stokkodu
    QString name; // adi
};

// What a save wrote back into the grid.
struct BookSaveOutcome
{
    qint64 receipt = 0; // "Fiş No"
    int written = 0;    // lines inserted or changed (unchanged ones are not rewritten)
};

// Stores, loads and deletes the lines of one side of the operating book, with the ledger
// movement of a member's income line and the supplier movement of a supplier's line.
class BookStore
{
public:
    BookStore(const QSqlDatabase &db, BookSide side);

    // The checks of "KAYDET" before anything is written, over the grid's lines in order (the
    // spare last row excluded); the line numbers of the messages are the grid's own (1, 2, ...).
    // A line with a record date but no document date takes the record date; a line without a
    // record date loses both dates (it is not stored). Refused: a record date after the
    // receipt date, or no line with a record date at all.
    static Result check(const QDate &receiptDate, QList<BookLine> &lines);
    // Asked before saving a receipt dated after today; nullopt when there is nothing to ask.
    static std::optional<QString> futureReceiptQuestion(const QDate &receiptDate,
                                                        const QDate &today);

    // "KAYDET": one transaction. A receipt number below 1 gets the next one. Each storable
    // line is appended or, when stored already, rewritten only if the user changed it; a
    // member's income line posts its payment to the flat's ledger and a supplier's line to the
    // supplier ledger, and a link the line no longer needs is removed. A member line whose
    // flat is not found, or a changed line the cash entry wrote in another currency, refuses
    // the whole save. On success the lines carry their keys and links.
    ResultOf<BookSaveOutcome> save(qint64 receipt, const QDate &receiptDate,
                                   QList<BookLine> &lines);

    // "Satır Sil": the stored line with its ledger and supplier movements, in one transaction.
    Result deleteLine(qint64 id);

    // The lines of one receipt, or of a period (by record date, both ends included, optionally
    // of one payment method), in record-date order.
    ResultOf<QList<BookLine>> loadReceipt(qint64 receipt) const;
    ResultOf<QList<BookLine>> loadPeriod(const QDate &from, const QDate &to,
                                         const QString &paymentMethod = {}) const;
    // The lines of one document: its number and document date, of one member's flat (income)
    // or of one supplier (expense), in record-date order.
    ResultOf<QList<BookLine>> loadMemberDocument(const QString &documentNumber,
                                                 const QDate &documentDate, int flatNumber) const;
    ResultOf<QList<BookLine>> loadSupplierDocument(const QString &documentNumber,
                                                   const QDate &documentDate,
                                                   const QString &supplierName) const;
    // One stored line; nullopt when there is none with that key.
    ResultOf<std::optional<BookLine>> loadLine(qint64 id) const;
    // The receipt date stored with a receipt's last line (invalid when it has none).
    ResultOf<QDate> receiptDate(qint64 receipt) const;

    ResultOf<Money> broughtForward(const BroughtForwardFilter &filter) const;

    // The stock type whose code is the typed one, capitals ignored the Turkish way; nullopt
    // when there is none.
    ResultOf<std::optional<StockType>> findStock(const QString &code) const;

    // The largest receipt number above 0 plus 1, or 1.
    ResultOf<qint64> nextReceiptNumber() const;
    // "Makbuz No Gir": the document number of the line added last, read as a number, plus 1.
    ResultOf<QString> nextDocumentNumber() const;

    // Refusal texts.
    static QString nothingToSaveMessage();
    static QString recordAfterReceiptMessage(int lineNumber, const QString &recordDate,
                                             const QString &receiptDate);
    static QString flatNotFoundMessage(int lineNumber, int flatNumber);
    // Shown when such a line is loaded, and as the refusal of changing or deleting it.
    static QString lockedByCashMessage();

    // Called after each line is written inside the save's transaction, with the line's index;
    // an exception thrown here abandons the whole save (tests force a failure this way).
    std::function<void(int)> afterLineWritten;

private:
    struct Names;
    const Names &names() const;
    QList<BookLine> readLines(const QString &where, const QVariantList &params) const;
    ResultOf<QList<BookLine>> loadDocument(const QString &documentNumber, const QDate &documentDate,
                                           const QString &partyColumn, const QVariant &party) const;
    void writeLine(BookLine &line, const std::optional<BookLine> &stored, qint64 receipt,
                   const QDate &receiptDate, int lineNumber);
    void writeLedgerMovement(BookLine &line, const std::optional<BookLine> &stored);
    void writeSupplierMovement(BookLine &line, const std::optional<BookLine> &stored);
    void deleteLedgerMovements(qint64 lineId, qint64 cid);

    QSqlDatabase m_db;
    BookSide m_side;
};

} // namespace dalvira
