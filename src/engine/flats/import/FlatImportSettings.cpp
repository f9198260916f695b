/*
 * Reads and writes the sheet import layout as whole numbers under one INI section, driven by one
 * table that pairs each key name with a pointer to the FlatImportSettings field it fills. Loading
 * and saving both walk that table, so a new kept field needs only a new row there. The one-column
 * name flag is handled apart because it is a bool stored as "1" or "2". Both functions load the
 * file first, so saving starts from the file's current contents.
 */
#include "flats/import/FlatImportSettings.h"

#include "common/TextHelpers.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"

#include <algorithm>

namespace dalvira {

namespace {

const QString kSection = QStringLiteral("ExcelAyar");

// A pointer to member lets one loop read or write any int field of FlatImportSettings by its key
// name.
struct Key
{
    const char *name;
    int FlatImportSettings::*field;
};

// The keys of the file in the order the screen shows its fields.
constexpr Key kKeys[] = {
    {"numara", &FlatImportSettings::numberColumn},
    {"adi", &FlatImportSettings::ownerFirstColumn},
    {"soyadi", &FlatImportSettings::ownerLastColumn},
    {"kayittarihi", &FlatImportSettings::entryDateColumn},
    {"diskapi", &FlatImportSettings::outerDoorColumn},
    {"blok", &FlatImportSettings::blockColumn},
    {"dairesi", &FlatImportSettings::flatColumn},
    {"tel", &FlatImportSettings::phoneColumn},
    {"ceptel", &FlatImportSettings::mobileColumn},
    {"teloturan", &FlatImportSettings::residentPhoneColumn},
    {"cepteloturan", &FlatImportSettings::residentMobileColumn},
    {"oturanadi", &FlatImportSettings::residentFirstColumn},
    {"oturansoyadi", &FlatImportSettings::residentLastColumn},
    {"ktarihi", &FlatImportSettings::residentEntryDateColumn},
    {"kriter", &FlatImportSettings::criterionColumn},
    {"aidatsahibi", &FlatImportSettings::ownerFixedDuesColumn},
    {"aidatoturan", &FlatImportSettings::residentFixedDuesColumn},
    {"adres", &FlatImportSettings::addressColumn},
    {"bassatir", &FlatImportSettings::firstRow},
    {"bitsatirE", &FlatImportSettings::lastRow},
};

} // namespace

QString flatImportSettingsPath()
{
    return GetPathPath() + QStringLiteral("ExcelAAyar.ini");
}

FlatImportSettings loadFlatImportSettings(const QString &iniPath)
{
    IniFile ini(iniPath);
    ini.load();
    FlatImportSettings s;
    for (const Key &key : kKeys) {
        // Columns have at most 4 digits and rows stay far below 99999; a longer run of digits in
        // a hand-edited file must not overflow.
        const double value = parseDigits(ini.value(kSection, QString::fromLatin1(key.name)));
        // parseDigits yields a double, and the clamp happens before the int conversion: a key
        // holding "12345678901" loads as 99999.
        s.*key.field = int(std::min(value, 99999.0));
    }
    // Any other value leaves the flag off, including a missing key and the "2" that saving writes.
    s.nameInOneColumn = ini.value(kSection, QStringLiteral("adsoyadCheck")) == QLatin1String("1");
    return s;
}

Result saveFlatImportSettings(const QString &iniPath, const FlatImportSettings &s)
{
    IniFile ini(iniPath);
    ini.load();
    for (const Key &key : kKeys) {
        const int value = s.*key.field;
        // A column of 0 or less is written as an empty value rather than as a number.
        ini.setValue(kSection, QString::fromLatin1(key.name),
                     value > 0 ? QString::number(value) : QString());
    }
    ini.setValue(kSection, QStringLiteral("adsoyadCheck"),
                 s.nameInOneColumn ? QStringLiteral("1") : QStringLiteral("2"));
    return ini.save();
}

} // namespace dalvira
