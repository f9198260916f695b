#pragma once

#include "book/ChoiceEntries.h"
#include "common/Money.h"

#include <QDate>
#include <QString>

namespace dalvira {

// The two sides of the operating book: income lines (isletgelir) and expense lines
// (isletgider). Both are typed in the same kind of receipt grid.
enum class BookSide { Income, Expense };

// Who a line names: nobody, a member (a flat of the site, income only) or a supplier.
enum class LineParty { None, Member, Supplier };

// One line of a receipt as the grid holds it and as it is stored.
struct BookLine
{
    qint64 id = 0; // idi; 0 for a line not stored yet

    QDate documentDate;     // faturatarihi ("Belge Tar.")
    QString documentNumber; // faturano ("Belge No")
    QDate recordDate;       // islem_tarihi ("Kayıt Tar.")
    QString description;    // aciklama
    QString paymentMethod;  // islemturu ("Ödeme Şekli")
    QString type;           // geliradi / masrafadi
    Money amount;           // toplamtutar ("Belge Tutarı")

    LineParty party = LineParty::None;
    int flatNumber = 0;    // member: uye_sicil_kodu
    QString supplierCode;  // supplier: cari_kodu
    QString name;          // uye_adi_soyadi or cari_adi
    QString block;         // blok (member)
    QString flat;          // dairesi (member)
    QString outerDoor;     // dis_kapi_no (member)
    QString ownerName;     // bostext1: the flat owner (member)
    qint64 flatRecord = 0; // uye_kayit_sicil_no: the flat's hid (member)
    qint64 bankList = 0;   // bankaid: the bank list whose posting wrote the line

    // Expense lines only: the stock type and quantity.
    QString stockCode; // stokkodu
    QString stockName; // stokadi
    double quantity = 0;

    // Links, kept by the store: the flat ledger movement (cid, income lines) and the supplier
    // movement (chid) that go with the line; 0 when there is none.
    qint64 ledgerMovement = 0;
    qint64 supplierMovement = 0;
    // Written by the cash entry in another currency: its amount is the foreign amount times
    // the rate, so only the cash entry may change or delete it.
    bool lockedByCash = false;
    // The receipt date stored with the line (islem_vadesi); loading a receipt shows it.
    QDate storedReceiptDate;

    // A line is stored when both dates are set and its amount is above zero; other lines of
    // the grid are passed over.
    bool storable() const
    {
        return documentDate.isValid() && recordDate.isValid() && amount > Money();
    }
    // Counted in totals and brought-forward amounts: every line but a transfer between
    // payment methods (a line without a type is counted).
    bool counted() const { return type != kTransferType; }

    // The fields the user edits (keys and links excluded): a line equal to its stored self in
    // these has nothing to write.
    bool sameContent(const BookLine &other) const;
};

} // namespace dalvira
