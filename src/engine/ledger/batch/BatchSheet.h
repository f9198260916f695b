#pragma once

#include "common/Money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace dalvira {

// One line of the batch debit/credit sheet, as the grid holds it (texts where the user types).
struct SheetLine
{
    QString block;          // "Blok"
    QString flat;           // "Daire"
    QString flatNumberText; // "Kayıt No": the flat's sicil_kodu
    QString holder;         // "Adı Soyadı"
    QString dateText;       // "İşlem Tarihi", dd.mm.yyyy
    QString debitText;      // "Borç Tutarı"
    QString creditText;     // "Alacak Tutarı"
    QString description;    // "Açıklama"
    qint64 flatRecord = 0;  // "Kayıt": the flat's hid
    QString outerDoor;      // "Dış K."
    qint64 movement = 0;    // "Cari K.No": cid of the movement written from the line

    int flatNumber() const;
    Money debit() const;
    Money credit() const;
    // A flat number, a date and an amount: the line becomes a movement when saved.
    bool isEntry() const;
    // Nothing of the line is filled (the movement key aside).
    bool isBlank() const;
};

// The sheet on the screen: its header and its lines.
struct BatchSheet
{
    qint64 id = 0;         // "Kayıt No": borcalacak.bid, 0 while unsaved
    QDate date;            // "Evrak Tarihi"
    QString description;   // "Açıklama"
    QString currency;      // "Para Cinsi"; empty is stored as "TL"
    QString type;          // "Gelir Türü"
    bool interest = false; // "Faiz Tutarıdır"
    // Filled by the interest report's bulk accrual: saving it as interest records the accrual
    // date.
    bool fromInterestAccrual = false;
    QList<SheetLine> lines;
};

// "Borç Toplam", "Alacak Toplam" and "Bakiye Tutarı" over the lines' amounts.
struct SheetTotals
{
    Money debit;
    Money credit;
    Money balance() const { return debit - credit; }
};
SheetTotals sheetTotals(const QList<SheetLine> &lines);

// A typed amount in "Borç Tutarı" or "Alacak Tutarı": a positive amount empties the other
// column, so a line holds a debit or a credit; a text longer than 2 characters without the
// decimal separator is rewritten "#,##0".
enum class SheetAmount { Debit, Credit };
void amountTyped(SheetLine &line, SheetAmount column);

// The grid menu's copies from the row above; on the first row the header gives description
// and date, and the other copies change nothing.
enum class SheetCopy {
    Description, // F4
    Date,        // F5
    Member,      // F6: block, door, number, name, record, street door
    General,     // F7: the member, date and description
    All,         // F8: everything but the movement key
};
void copyFromAbove(BatchSheet &sheet, int row, SheetCopy what);

// What fills the sheet from another screen (the interest report's bulk accrual, the
// spreadsheet import): the sheet on the screen is replaced by these lines, unsaved.
struct SheetFill
{
    QDate date;
    QString description;
    QString currency;
    QString type;
    bool interest = false;
    bool fromInterestAccrual = false;
    QList<SheetLine> lines;
};
BatchSheet filledSheet(const SheetFill &fill);

// The date text of a line refused before a save: "<text> Tarih Girişiniz doğru değil.".
QString wrongDateMessage(const QString &dateText);

} // namespace dalvira
