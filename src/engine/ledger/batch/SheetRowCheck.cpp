/*
 * Keeps the batch sheet's grid rules and its per-row check. Free functions give titles, accepted
 * keys, Enter moves and the spare line. SheetRowCheck::check refreshes one line in place from the
 * flat register, completes or refuses its date and reformats its amounts, and recalculate repeats
 * that check over every line but the last. Each outcome tells the screen what it still has to do.
 */
#include "ledger/batch/SheetRowCheck.h"

#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/SingleEntry.h"

#include <algorithm>

namespace dalvira {

namespace {

// Only the comma is taken as the decimal separator in the amount columns; a dot is refused as a
// key.
constexpr QChar kDecimalSeparator = QLatin1Char(',');

} // namespace

QString sheetColumnTitle(int column)
{
    static const QStringList titles = {
        QString(),
        QStringLiteral("Blok"),
        QStringLiteral("Daire"),
        QStringLiteral("Kayıt No"),
        QStringLiteral("Adı Soyadı"),
        QStringLiteral("İşlem Tarihi"),
        QStringLiteral("Borç Tutarı"),
        QStringLiteral("Alacak Tutarı"),
        QStringLiteral("Açıklama"),
        QStringLiteral("Kayıt"),
        QStringLiteral("Dış K."),
        QStringLiteral("Cari K.No"),
    };
    // QList::value gives an empty string for the numbering column 0, for negative columns and for
    // any column past Movement.
    return titles.value(column);
}

bool sheetAcceptsKey(int column, QChar key)
{
    switch (column) {
    case sheetcolumn::Number:
        return key.isDigit();
    case sheetcolumn::Holder:
        return false;
    case sheetcolumn::Debit:
    case sheetcolumn::Credit:
        return key.isDigit() || key == kDecimalSeparator;
    case sheetcolumn::Date:
    case sheetcolumn::Description:
        return true;
    default:
        return false;
    }
}

QPair<int, int> sheetEnterTarget(int row, int column)
{
    // Example: column 5 goes to (row, 6), and column 8 goes to (row + 1, 3).
    if (column < sheetcolumn::Number)
        return {row, sheetcolumn::Number};
    if (column < sheetcolumn::Description)
        return {row, column + 1};
    return {row + 1, sheetcolumn::Number};
}

bool keepSpareLine(BatchSheet &sheet, int row, int column)
{
    // Nothing is added until the last line's date text passes seven characters.
    if (column != sheetcolumn::Debit || row != sheet.lines.size() - 1 ||
        sheet.lines.at(row).dateText.size() <= 7)
        return false;
    sheet.lines.append(SheetLine());
    return true;
}

QString SheetRowOutcome::holderQuestion() const
{
    // EVET picks the owner and HAYIR the resident, which matches the flag chooseHolder takes.
    return QStringLiteral("Daire Sahibi ") + owner +
           QStringLiteral(" adına işlem yapılacaksa EVET (YES)") + QStringLiteral("\n\r") +
           QStringLiteral("Dairede oturan ") + resident +
           QStringLiteral(" adına işlem yapılacaksa HAYIR (NO) tuşunu tıklayın.");
}

void SheetRowOutcome::chooseHolder(SheetLine &line, bool chooseOwner) const
{
    line.holder = chooseOwner ? owner : resident;
}

SheetRowCheck::SheetRowCheck(const QSqlDatabase &db) : m_db(db) {}

QString SheetRowCheck::notFoundName()
{
    return QStringLiteral("BULUNAMADI");
}

ResultOf<SheetRowOutcome> SheetRowCheck::check(BatchSheet &sheet, int row, int column) const
{
    SheetRowOutcome outcome;
    if (row < 0 || row >= sheet.lines.size())
        return outcome;
    SheetLine &line = sheet.lines[row];

    // The register is read only with the cursor in column 3 or 4 and a positive flat number.
    if ((column == sheetcolumn::Number || column == sheetcolumn::Holder) && line.flatNumber() > 0) {
        const ResultOf<std::optional<SingleEntryFlat>> found =
            SingleEntry(m_db).findFlat(line.flatNumber());
        if (!found)
            return ResultOf<SheetRowOutcome>::failure(found.message());
        if (const std::optional<SingleEntryFlat> &flat = *found) {
            const QStringList names = {flat->owner, flat->resident, flat->formerOwner,
                                       flat->formerResident};
            // A holder matching any of the four names is kept. If the owner and resident are
            // equal, the holder is set silently; otherwise line.holder waits for chooseHolder.
            if (!names.contains(line.holder)) {
                if (flat->owner == flat->resident) {
                    line.holder = flat->owner;
                } else {
                    outcome.askHolder = true;
                    outcome.owner = flat->owner;
                    outcome.resident = flat->resident;
                }
            }
            line.block = flat->block;
            line.flat = flat->flat;
            line.outerDoor = flat->outerDoor;
            line.flatRecord = flat->hid;
        } else {
            line.block.clear();
            line.flat.clear();
            line.outerDoor.clear();
            line.flatRecord = 0;
            line.holder = notFoundName();
        }
    }

    // Completion runs only when the text has a digit; a blank or letter-only date falls through
    // and is cleared below.
    const bool hasDigit = std::any_of(line.dateText.cbegin(), line.dateText.cend(),
                                      [](QChar c) { return c.isDigit(); });
    if (hasDigit) {
        const int year = sheet.date.isValid() ? sheet.date.year() : QDate::currentDate().year();
        const DateCompletion completed = completeDateText(line.dateText, year);
        if (completed.outcome == DateCompletion::Outcome::Refused) {
            outcome.message = completed.message;
            line.dateText.clear();
            // A refused date returns at once, so that line's amounts are not reformatted.
            return outcome;
        }
        line.dateText = completed.text;
    }

    if (parseDigits(line.dateText) > 99999) {
        if (isDateText(line.dateText)) {
            for (QString *amount : {&line.debitText, &line.creditText}) {
                if (!amount->isEmpty())
                    *amount = formatAmount(parseAmount(*amount));
            }
            // Only a ten-character date asks for the totals again; empty amount cells stay empty.
            outcome.totalsChanged = line.dateText.size() == 10;
        } else {
            outcome.message = wrongDateMessage(line.dateText);
            line.dateText.clear();
        }
    } else {
        line.dateText.clear();
    }
    return outcome;
}

ResultOf<QList<SheetRowOutcome>> SheetRowCheck::recalculate(BatchSheet &sheet) const
{
    QList<SheetRowOutcome> outcomes;
    // The last, spare line is skipped, so a sheet of one line gives no outcomes.
    for (int row = 0; row + 1 < sheet.lines.size(); ++row) {
        const ResultOf<SheetRowOutcome> outcome = check(sheet, row, sheetcolumn::Number);
        // The first failed read discards the outcomes, though earlier rows are already changed in
        // place.
        if (!outcome)
            return ResultOf<QList<SheetRowOutcome>>::failure(outcome.message());
        outcomes.append(*outcome);
    }
    return outcomes;
}

} // namespace dalvira
