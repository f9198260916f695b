#pragma once

#include "common/Result.h"
#include "flats/FlatRecord.h"
#include "flats/import/FlatImportSettings.h"
#include "spreadsheet/SheetReader.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <optional>

namespace dalvira {

class BatchProgress;

// One flat the transfer stored (or, on a dry run, would store).
struct ImportedFlat
{
    int sheetRow = 0;
    bool added = false; // a new flat; otherwise an existing one updated
    FlatRecord flat;    // as stored, before-store rules applied
};

struct FlatImportOutcome
{
    QList<ImportedFlat> flats;
    // Sheet rows with a flat number but no owner first name or surname: left out.
    QList<int> droppedRows;
    int rangeRows = 0; // rows between the first and the last row taken
};

// The rows the transfer reads: from the first row (an empty or 0 first row is row 1; row 0
// would be the numbering row) to the last row, which is cut to the sheet's last row. An empty
// or 0 last row means up to the sheet's last row.
struct FlatImportRange
{
    int first = 1;
    int last = 0;
    int count() const { return last >= first ? last - first + 1 : 0; }
};
FlatImportRange flatImportRange(const SheetGrid &sheet, const FlatImportSettings &settings);

// "Daire Kayıtlarına Aktar": every sheet row of the range whose number cell holds a positive
// number adds the flat of that number, or updates the flat that has it with the row's mapped
// cells: names always (when their column is given), the other items only when the cell is not
// empty (amounts only above 0). A row without an owner first name or surname after the mapping
// is left out. The flats are stored through the register's before-store rules, all in one
// transaction: a failure (a date cell that is no date, a number another flat already holds
// twice, a disk error) or a cancel through progress leaves every flat as it was.
// With dryRun the same work is done and rolled back, so outcome shows what would be stored.
// Fails with missingNumberColumnMessage() when the number column is not given.
Result importFlats(const QSqlDatabase &db, const SheetGrid &sheet,
                   const FlatImportSettings &settings, FlatImportOutcome &outcome,
                   BatchProgress *progress = nullptr, bool dryRun = false);

// "Adı ve Soyadı Bu Sütünda": two or more blanks, the first name is everything before the
// second blank; one blank, the word before it; no blank, no first name and the whole text is the
// surname. Both parts trimmed.
struct SplitName
{
    QString first;
    QString last;
};
SplitName splitFullName(const QString &text);

// A telephone cell in the form of the telephone mask: the cell's number as plain digits (a
// leading 0 drops out), then "(" digits 1-3 ") " 4-6 " " 7-8 " " 9-10. Empty when the cell
// holds no number.
QString importedPhoneText(const QString &cell);

// A date cell of exactly 10 characters: day 1-2, month 4-5, year 7-10. nullopt for a text of
// another length (not imported); an invalid QDate for 10 characters that are no calendar date.
std::optional<QDate> importedDate(const QString &cell);

// The question "Daire Kayıtlarına Aktar" asks first.
QString flatImportQuestion();
QString missingNumberColumnMessage();
// A 10-character date cell that is no calendar date.
QString invalidImportDateMessage(int sheetRow, const QString &cell);
// A flat number beyond what the register can hold.
QString invalidImportNumberMessage(int sheetRow, const QString &cell);

} // namespace dalvira
