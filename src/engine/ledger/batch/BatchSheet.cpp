/*
 * Holds the logic behind the lines of the batch debit/credit sheet. It reads the typed flat number
 * and amounts, decides whether a line is an entry or blank, and sums the amounts. It also reacts
 * to a typed amount, copies fields from the row above, and fills a new unsaved sheet from another
 * screen. Amounts are parsed again from the line's texts every time debit() or credit() is called;
 * no parsed value is cached.
 */
#include "ledger/batch/BatchSheet.h"

#include "book/entry/BookGrid.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"

namespace dalvira {

int SheetLine::flatNumber() const
{
    // Any value not strictly between 0 and the int maximum gives 0, which isEntry treats as no
    // flat number.
    const double digits = parseDigits(flatNumberText);
    return digits > 0 && digits < 2147483647.0 ? int(digits) : 0;
}

Money SheetLine::debit() const
{
    return Money::fromDouble(parseAmount(debitText));
}

Money SheetLine::credit() const
{
    return Money::fromDouble(parseAmount(creditText));
}

bool SheetLine::isEntry() const
{
    // More than 110 in the date's digits: a date was typed, not just a day.
    return flatNumber() > 0 && parseDigits(dateText) > 110 &&
           (debit() > Money() || credit() > Money());
}

bool SheetLine::isBlank() const
{
    for (const QString *text : {&block, &flat, &flatNumberText, &holder, &dateText, &debitText,
                                &creditText, &description, &outerDoor}) {
        if (!text->trimmed().isEmpty())
            return false;
    }
    // A line with every text empty still counts as filled while it points at a flat record. The
    // movement key is not checked.
    return flatRecord <= 0;
}

SheetTotals sheetTotals(const QList<SheetLine> &lines)
{
    SheetTotals totals;
    // Every line is summed, including lines that are not entries.
    for (const SheetLine &line : lines) {
        totals.debit += line.debit();
        totals.credit += line.credit();
    }
    return totals;
}

void amountTyped(SheetLine &line, SheetAmount column)
{
    QString &typed = column == SheetAmount::Debit ? line.debitText : line.creditText;
    QString &other = column == SheetAmount::Debit ? line.creditText : line.debitText;
    // Only a positive amount clears the other column; zero or negative input leaves it as it is.
    // The typed text is regrouped in every case.
    if (parseAmount(typed) > 0)
        other.clear();
    typed = BookGrid::regroupTyped(typed);
}

void copyFromAbove(BatchSheet &sheet, int row, SheetCopy what)
{
    if (row < 0 || row >= sheet.lines.size())
        return;
    SheetLine &line = sheet.lines[row];
    // The first row has no row above, so description and date come from the sheet header. The
    // other copy kinds leave the first row unchanged.
    if (row == 0) {
        if (what == SheetCopy::Description)
            line.description = sheet.description;
        else if (what == SheetCopy::Date)
            line.dateText = formatDate(sheet.date);
        return;
    }
    const SheetLine &above = sheet.lines.at(row - 1);
    // General and All include the member fields, and All alone also copies both amount texts. The
    // movement key is never copied.
    const bool member =
        what == SheetCopy::Member || what == SheetCopy::General || what == SheetCopy::All;
    if (member) {
        line.block = above.block;
        line.flat = above.flat;
        line.flatNumberText = above.flatNumberText;
        line.holder = above.holder;
        line.flatRecord = above.flatRecord;
        line.outerDoor = above.outerDoor;
    }
    if (what == SheetCopy::Date || what == SheetCopy::General || what == SheetCopy::All)
        line.dateText = above.dateText;
    if (what == SheetCopy::Description || what == SheetCopy::General || what == SheetCopy::All)
        line.description = above.description;
    if (what == SheetCopy::All) {
        line.debitText = above.debitText;
        line.creditText = above.creditText;
    }
}

// Copies each header field and the lines; id stays 0, so the result is a new, unsaved sheet.
BatchSheet filledSheet(const SheetFill &fill)
{
    BatchSheet sheet;
    sheet.date = fill.date;
    sheet.description = fill.description;
    sheet.currency = fill.currency;
    sheet.type = fill.type;
    sheet.interest = fill.interest;
    sheet.fromInterestAccrual = fill.fromInterestAccrual;
    sheet.lines = fill.lines;
    // Lines brought from elsewhere were never saved from this sheet.
    for (SheetLine &line : sheet.lines)
        line.movement = 0;
    return sheet;
}

QString wrongDateMessage(const QString &dateText)
{
    return dateText + QStringLiteral(" Tarih Girişiniz doğru değil.");
}

} // namespace dalvira
