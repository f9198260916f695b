#pragma once

#include "common/Money.h"
#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace dalvira {

// The paper of the collection receipt ("A4", "A5", "A5-2", "A4-2", "A4-2Y" on the income
// screen).
enum class ReceiptPaper { A4, A5, A5Second, A4TwoCopies, A4TwoCopiesSideBySide };

// One printed line of a receipt or voucher.
struct ReceiptLine
{
    QString type;        // geliradi / masrafadi
    QString description; // aciklama
    Money amount;        // toplamtutar
};

// What the income screen knows of the row the receipt is printed for.
struct CollectionReceiptRequest
{
    qint64 receipt = 0;     // "Fiş No" of the screen; below 1 the receipt is refused
    int flatNumber = 0;     // column 8
    QString holderName;     // column 9
    QString documentNumber; // column 2, "MAKBUZ NO"
    QDate documentDate;     // column 1
    QDate receiptDate;      // "Fiş Tarihi": the member's balance counts movements up to it
};

// The collection receipt "Tahsilat Makbuzu": the member's lines of one document.
struct CollectionReceipt
{
    QDate date;             // islem_tarihi of the lines
    QString documentNumber; // "MAKBUZ NO"
    QString nameText;       // resident, then " - " owner when they differ
    QString section;        // "KISIM"
    QString block;          // "BLOK"
    QString outerDoor;      // "DIŞ K."
    QString flat;           // "DAİRE"
    int flatNumber = 0;     // "ÜYE NO"
    QList<ReceiptLine> lines;
    Money total;   // every line, also those a two-copy layout leaves out
    Money balance; // the member's debit minus credit up to the receipt date

    // Whether the paper prints anything: A4 only when lines were found.
    bool printsOn(ReceiptPaper paper) const;
};

// The checks and the lines of a collection receipt: the member's lines whose document number
// and document date are the row's. Refusals carry the screen's messages:
// "Makbuz dökümü için üyenin olduğu satır seçilmelidir!" (no flat number or document date),
// "Makbuzu yazdırmak için fiş kayıt edilmeli veya fiş çağırılmalıdır!" (no receipt number),
// "Makbuzu yazdırılacak satırda makbuz numarası girilmiş olmalı!" (no document number: a
// receipt without its number would match every unnumbered line of that day).
ResultOf<CollectionReceipt> loadCollectionReceipt(const QSqlDatabase &db,
                                                  const CollectionReceiptRequest &request);
// The printout on the chosen paper. The two-copy layouts print at most four lines per copy.
Report collectionReceiptReport(const CollectionReceipt &receipt, ReceiptPaper paper,
                               const SiteLetterhead &site);

// What the expense screen knows of the row the voucher is printed for.
struct PaymentVoucherRequest
{
    QString supplierName;   // column 9
    QString documentNumber; // column 2
    QDate documentDate;     // column 1; lines match on their document date
};

// The payment voucher "Tediye Makbuzu".
struct PaymentVoucher
{
    QDate date;             // islem_tarihi
    QString documentNumber; // "MAKBUZ NO"
    QString supplierName;   // "ADI SOYADI / FİRMA"
    QList<ReceiptLine> lines;
    Money total;
};

// The supplier's lines whose document number and document date are the row's. Refuses with
// "Makbuz dökümü için satıcının olduğu satır seçilmelidir!" when the row has no supplier or
// document date. No matching line gives an empty voucher (nothing to print).
ResultOf<PaymentVoucher> loadPaymentVoucher(const QSqlDatabase &db,
                                            const PaymentVoucherRequest &request);
Report paymentVoucherReport(const PaymentVoucher &voucher, const SiteLetterhead &site);

} // namespace dalvira
