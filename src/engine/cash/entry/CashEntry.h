#pragma once

#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace dalvira {

// One movement of the site's cash book (a row of kasa.nakit) as the entry screen holds it.
// A movement is money in or money out, never both; amounts are in the movement's currency.
struct CashMovement
{
    qint64 id = 0; // nid; 0 for a movement not stored yet

    QDate date;             // islem_tarihi
    QString type;           // neden (a transaction type or "Virman")
    QString documentNumber; // fatura_no: receipt (money in) or voucher (money out) number
    Money moneyIn;          // borc_tutar
    Money moneyOut;         // alacak_tutar
    QString currency;       // doviz_cinsi; empty means "TL"
    double rate = 1;        // doviz_kuru: the home currency per unit
    QString paymentMethod;  // bankaadi
    QString description;    // aciklama

    // The member (a flat of the site) who paid or was paid; flatNumber 0 for none.
    int flatNumber = 0;    // uye_kodu
    qint64 flatRecord = 0; // uye_kayit_no (the flat's hid)
    QString memberName;    // uye_adi_soyadi
    QString flat;          // dairesi
    QString block;         // blok
    QString section;       // kisim
    QString outerDoor;     // dis_kapi_no

    QString supplierCode; // firmakodu
    QString supplierName; // firmaadi

    bool recordInBook = true; // isletme_var "E": also an operating-book line
    bool interest = false;    // the member's ledger movement is an interest movement

    // Links, kept by the store: the member's ledger movement (sicilcarihar.cid) and the
    // operating-book line (isletgelir.idi for money in, isletgider.idi for money out). The
    // supplier's movement (kasa.carihareket) points back at the cash row by its nakit_id.
    qint64 ledgerMovement = 0; // aidat_id
    qint64 bookLine = 0;       // isletme_id

    bool isMoneyIn() const { return moneyIn > Money(); }
    bool operator==(const CashMovement &) const = default;
    // Empties the member's flat (number, record and copies); the name field stays.
    void clearFlat()
    {
        flatNumber = 0;
        flatRecord = 0;
        block.clear();
        flat.clear();
        section.clear();
        outerDoor.clear();
    }
};

// Stores and deletes cash movements with the records written for them: the member's ledger
// movement and the operating-book line. Every save and delete is one transaction across the
// data file and the cash file (attached as "kasa"), so either all of them change or none.
class CashEntry
{
public:
    explicit CashEntry(const QSqlDatabase &db);

    // A new movement ("YENİ" of the register): on the register's selected day (today when it
    // has none), in the register's currency and payment method unless its filter reads
    // "Hepsi" or is not offered by the entry's own list (then the list's first entry), to be
    // recorded in the book.
    static CashMovement newMovement(const QDate &selectedDay, const QDate &today,
                                    const QString &currencyFilter, const QString &methodFilter,
                                    const QStringList &currencies, const QStringList &methods);

    // "SAKLA". On success the movement carries its key, its links, the rate actually stored
    // (always 1 for TL) and its cleared member fields; on failure it is left as it was.
    // Saving a stored movement again rewrites its linked records: a changed direction moves
    // the book line to the other side, a removed member deletes the ledger movement, a removed
    // supplier deletes the supplier's movement, and an unticked book box only unlinks the book
    // line (it stays in the book). Money paid out to a supplier is a debit "ÖDEME" on its
    // account, money taken in from it a credit "TAHSİLAT", in the movement's currency.
    Result save(CashMovement &movement);

    // Deletes the movement with its ledger movement, book line and supplier movement, and with
    // its documents
    // when asked, in one transaction.
    Result remove(qint64 id, bool withDocuments);

    // How many documents (scanned receipts and invoices) the movement has.
    ResultOf<int> documentCount(qint64 id) const;
    // Asked before a movement with documents is deleted: Yes deletes them with it, No keeps
    // them, Cancel deletes nothing.
    static QString deleteDocumentsQuestion(int count);

    // One stored movement; nullopt when there is none with that key.
    ResultOf<std::optional<CashMovement>> load(qint64 id) const;

    // "Bul": the next document number of the movement's direction. Receipts (money in) and
    // vouchers (money out) are numbered separately: the number of the direction's last
    // movement (by date, then key), read as a number, plus 1.
    ResultOf<QString> nextDocumentNumber(bool moneyOut) const;

    // The book and ledger descriptions of a movement.
    static QString bookDescription(const CashMovement &movement);
    static QString ledgerDescription(const CashMovement &movement);

    // Refusal texts.
    static QString noAmountMessage();
    static QString bothAmountsMessage();
    static QString invalidAmountMessage();
    static QString notFoundMessage();
    static QString missingDateMessage();

    // Called inside the save's and the delete's transaction after each table is written, with
    // the table's name; an exception thrown here abandons the whole event (tests force a
    // failure this way).
    std::function<void(const QString &table)> afterWrite;

private:
    void written(const QString &table) const;
    void writeLedgerMovement(CashMovement &m, qint64 storedMovement);
    void writeBookLine(CashMovement &m, const std::optional<CashMovement> &stored);
    void writeCashRow(CashMovement &m);
    void writeSupplierMovement(const CashMovement &m);

    QSqlDatabase m_db;
};

} // namespace dalvira
