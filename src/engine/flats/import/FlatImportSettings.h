#pragma once

#include "common/Result.h"

#include <QString>

namespace dalvira {

// Where each item of a flat stands in the sheet (1-based column numbers; 0 when the sheet does
// not have it) and which sheet rows hold flats. Kept in "ExcelAAyar.ini" of the program folder,
// section "ExcelAyar", except the two identity number columns, which last for the run only.
struct FlatImportSettings
{
    int numberColumn = 0;            // "numara": sicil_kodu, the match key
    int ownerFirstColumn = 0;        // "adi"
    int ownerLastColumn = 0;         // "soyadi"
    int entryDateColumn = 0;         // "kayittarihi": giris_tarihi
    int outerDoorColumn = 0;         // "diskapi"
    int blockColumn = 0;             // "blok"
    int flatColumn = 0;              // "dairesi"
    int phoneColumn = 0;             // "tel": tel1
    int mobileColumn = 0;            // "ceptel"
    int residentPhoneColumn = 0;     // "teloturan": oturan_tel1
    int residentMobileColumn = 0;    // "cepteloturan": oturan_cep1
    int residentFirstColumn = 0;     // "oturanadi"
    int residentLastColumn = 0;      // "oturansoyadi"
    int residentEntryDateColumn = 0; // "ktarihi": oturan_giris_tarihi
    int criterionColumn = 0;         // "kriter": bos_number1 and bos_number2
    int ownerFixedDuesColumn = 0;    // "aidatsahibi": bos_number3
    int residentFixedDuesColumn = 0; // "aidatoturan": bos_number4
    int addressColumn = 0;           // "adres": aciklama1
    int ownerIdentityColumn = 0;     // tc_kimlik (not kept in the file)
    int residentIdentityColumn = 0;  // oturan_tc_kimlik (not kept in the file)
    int firstRow = 0;                // "bassatir"
    int lastRow = 0;                 // "bitsatirE"
    bool nameInOneColumn = false;    // "adsoyadCheck": "Adı ve Soyadı Bu Sütünda"

    bool operator==(const FlatImportSettings &) const = default;
};

// "ExcelAAyar.ini" in the program folder.
QString flatImportSettingsPath();

// A missing file or key reads as 0 (not given); "adsoyadCheck" other than "1" is off.
FlatImportSettings loadFlatImportSettings(const QString &iniPath);
// Writes every key but the identity number columns; other sections and keys of the file stay.
Result saveFlatImportSettings(const QString &iniPath, const FlatImportSettings &settings);

} // namespace dalvira
