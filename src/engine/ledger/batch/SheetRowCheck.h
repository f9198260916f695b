#pragma once

#include "common/Result.h"
#include "ledger/batch/BatchSheet.h"

#include <QChar>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace dalvira {

// The grid's columns (0 numbers the rows).
namespace sheetcolumn {
enum : int {
    Block = 1,
    Flat = 2,
    Number = 3,
    Holder = 4,
    Date = 5,
    Debit = 6,
    Credit = 7,
    Description = 8,
    Record = 9,
    OuterDoor = 10,
    Movement = 11,
};
} // namespace sheetcolumn

// The grid's column titles (empty for the numbering column and past the last column), as the
// screen and the spreadsheet export show them.
QString sheetColumnTitle(int column);

// Typing on the sheet: only columns 3 to 8 are entered; the flat number takes digits, the
// amounts digits and the decimal separator, the name nothing (it comes from the look-up).
// Enter and Backspace are handled by the grid.
bool sheetAcceptsKey(int column, QChar key);
// Where Enter goes from (row, column): the next column up to 8, then column 3 of the next row.
QPair<int, int> sheetEnterTarget(int row, int column);
// A key in "Borç Tutarı" of the last line, once its date has more than 7 characters, adds a
// line. True when one was added.
bool keepSpareLine(BatchSheet &sheet, int row, int column);

// What the row check found; the screen shows it.
struct SheetRowOutcome
{
    // The owner and the resident differ and the line names neither: the screen asks
    // holderQuestion() and calls chooseHolder with the answer.
    bool askHolder = false;
    QString owner;
    QString resident;
    // A refused date (the date cell was emptied); empty when none.
    QString message;
    // The line's date is whole: the screen shows sheetTotals() again.
    bool totalsChanged = false;

    QString holderQuestion() const;
    void chooseHolder(SheetLine &line, bool owner) const;
};

// The row check run each time the current cell changes, and by "YENİDEN HESAPLA".
class SheetRowCheck
{
public:
    explicit SheetRowCheck(const QSqlDatabase &db);

    // Checks the line of row with the cursor in column: the flat looked up again (columns 3
    // and 4), the date completed (the sheet's year for an empty year) or refused, the amounts
    // reformatted once the date is a calendar date. A failed read fails it with its message.
    ResultOf<SheetRowOutcome> check(BatchSheet &sheet, int row, int column) const;

    // "YENİDEN HESAPLA": every line but the spare last one checked with the cursor in column 3;
    // the outcomes in row order.
    ResultOf<QList<SheetRowOutcome>> recalculate(BatchSheet &sheet) const;

    static QString notFoundName(); // "BULUNAMADI"

private:
    QSqlDatabase m_db;
};

} // namespace dalvira
