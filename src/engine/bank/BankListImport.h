#pragma once

#include "common/Result.h"
#include "spreadsheet/SheetReader.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace dalvira {

// How a bank's list is read: the sheet columns of its fields (1-based; 0 for a field the list
// does not have), the rows to take, and how each line finds its flat and holder. Kept in
// "BankaAyar.ini" of the program folder, section "ExcelAyar".
struct BankImportSettings
{
    int numberColumn = 0;           // "numara": the flat number
    int descriptionColumn = 0;      // "aciklama"
    int incomeColumn = 0;           // "tutar": the (first) amount
    int expenseColumn = 0;          // "tutar2": the second amount
    int dateColumn = 0;             // "tarih"
    int nameColumn = 0;             // "adi": the first name, or the whole name
    int surnameColumn = 0;          // "soyadi"
    int firstRow = 0;               // "bassatir"
    int lastRow = 0;                // "bitsatir"
    bool nameInOneColumn = false;   // "adsoyadCheck": "Adı/Soyadı Tek Sütünda"
    bool amountInOneColumn = false; // "tutarCheck": "Gelir/Gideri Tek Sütunda"

    // "Üye Sicilden Sorgulanacak" (not kept in the file).
    enum class Mode {
        Description = 0,    // "Açıklamadan Ara Bul Aktar"
        Name = 1,           // "Adı ve Soyadından Aktar"
        NumberOwner = 2,    // "Üye Numarasından Aktar (Ev Sahibi)"
        NumberResident = 3, // "Üye Numarasından Aktar (Oturan)"
        NumberFormerOwner = 4,
        NumberFormerResident = 5,
    };
    Mode mode = Mode::Description;

    bool operator==(const BankImportSettings &) const = default;
};

BankImportSettings loadBankImportSettings(const QString &iniPath);
Result saveBankImportSettings(const QString &iniPath, const BankImportSettings &settings);

// A flat of the register as the matching reads it.
struct BankFlat
{
    qint64 hid = 0;
    int number = 0; // sicil_kodu
    QString outerDoor, block, flat;
    QString ownerFirst, ownerLast;
    QString residentFirst, residentLast;
    QString formerOwnerFirst, formerOwnerLast;
    QString formerResidentFirst, formerResidentLast;
};

// Every flat of the open site, in the register's order.
ResultOf<QList<BankFlat>> loadBankFlats(const QSqlDatabase &db);

// How a line found its flat.
enum class BankMatch {
    None,             // kept with the sheet's name, no flat
    DescriptionOwner, // the owner's name stands in the line's text
    DescriptionResident,
    NameOwner, // the sheet's name is the owner's
    NameResident,
    Number, // the flat number, booked on the mode's holder
};
QString bankMatchText(BankMatch match);

// One line of the review list, as its cells show it.
struct BankReviewRow
{
    QString outerDoor;   // "Dış K."
    QString block;       // "Blok"
    QString flat;        // "Daire"
    QString flatNumber;  // "Kayıt No": empty when no flat was found
    QString name;        // "Adı Soyadı"
    QString date;        // "Tarih"
    QString income;      // "Gelir"
    QString expense;     // "Gider"
    QString description; // "Açıklama"
    qint64 hid = 0;      // "Sicil"
    BankMatch match = BankMatch::None;
};

// "Aktarma Tablosu Oluştur": one review line per row of the bank's sheet (as SheetReader reads
// its first worksheet) from the first to the last row
// taken, in order, each matched to a flat and holder by the settings' mode. Fails with the
// screen's message when the columns the mode needs are not given. A first row of 0 (or empty)
// means row 1; the last row is cut to the sheet's; a column beyond the sheet counts as not given.
// Holders without any name are never matched by name.
ResultOf<QList<BankReviewRow>> buildBankReview(const SheetGrid &sheet,
                                               const BankImportSettings &settings,
                                               const QList<BankFlat> &flats);

QString bankMissingDescriptionMessage();
QString bankMissingNameMessage();
QString bankMissingNameAndSurnameMessage();

} // namespace dalvira
