#include "ledger/batch/BatchSheetImport.h"

#include "common/BatchProgress.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace dalvira {

namespace {

using Mode = SheetImportSettings::Mode;

QString holderName(const QString &first, const QString &last)
{
    return first + QLatin1Char(' ') + last;
}

// The name a holder is searched by, in the letters and case it is stored with; empty for a
// holder without any name, who must not match every text that holds a blank.
QString searchedName(const QString &first, const QString &last)
{
    if (first.trimmed().isEmpty() && last.trimmed().isEmpty())
        return {};
    return holderName(first, last).normalized(QString::NormalizationForm_C);
}

bool holds(const QString &text, const QString &name)
{
    return !name.isEmpty() && text.contains(name, Qt::CaseSensitive);
}

void takeFlat(SheetLine &line, const BankFlat &flat, const QString &holder)
{
    line.block = flat.block;
    line.flat = flat.flat;
    line.flatNumberText = QString::number(flat.number);
    line.holder = holder;
    line.flatRecord = flat.hid;
    line.outerDoor = flat.outerDoor;
}

// Modes 0 and 1: every flat whose holder's "name surname" stands in text; a later flat replaces
// an earlier one. Within a flat the holders are tried in the order given, the first found wins.
void matchInText(SheetLine &line, const QString &cellText, const QList<BankFlat> &flats,
                 bool formerHolders)
{
    const QString text = cellText.normalized(QString::NormalizationForm_C);
    for (const BankFlat &flat : flats) {
        QList<std::pair<QString, QString>> holders = {{flat.ownerFirst, flat.ownerLast},
                                                      {flat.residentFirst, flat.residentLast}};
        if (formerHolders) {
            holders.append({flat.formerOwnerFirst, flat.formerOwnerLast});
            holders.append({flat.formerResidentFirst, flat.formerResidentLast});
        }
        for (const auto &[first, last] : holders) {
            if (holds(text, searchedName(first, last))) {
                takeFlat(line, flat, holderName(first, last));
                break;
            }
        }
    }
}

// Modes 3 to 6: the flat of the number, booked on the mode's holder.
void matchNumber(SheetLine &line, const QString &numberCell, Mode mode,
                 const QList<BankFlat> &flats)
{
    const double number = parseDigits(numberCell);
    if (number <= 0)
        return;
    const auto found = std::find_if(flats.cbegin(), flats.cend(), [number](const BankFlat &f) {
        return f.number > 0 && double(f.number) == number;
    });
    if (found == flats.cend())
        return;
    switch (mode) {
    case Mode::NumberResident:
        takeFlat(line, *found, holderName(found->residentFirst, found->residentLast));
        break;
    case Mode::NumberFormerOwner:
        takeFlat(line, *found, holderName(found->formerOwnerFirst, found->formerOwnerLast));
        break;
    case Mode::NumberFormerResident:
        takeFlat(line, *found, holderName(found->formerResidentFirst, found->formerResidentLast));
        break;
    default:
        takeFlat(line, *found, holderName(found->ownerFirst, found->ownerLast));
        break;
    }
}

// A negative amount as the credit it stands for: the cell's own text without its sign, or the
// amount written out when the sign is not in front.
QString withoutSign(const QString &cell, double amount)
{
    const QString text = cell.trimmed();
    if (text.startsWith(QLatin1Char('-')))
        return text.mid(1).trimmed();
    return formatAmount(std::fabs(amount));
}

// A date cell as it stands, without the time of day a bank's list may give after it.
QString dateOnly(const QString &cell)
{
    const QString text = cell.trimmed();
    if (text.size() > 10 && text.at(10).isSpace() && isDateText(text.left(10)))
        return text.left(10);
    return text;
}

} // namespace

QString sheetImportModeCaption(Mode mode)
{
    switch (mode) {
    case Mode::Description:
        return QStringLiteral("Açıklamadan Ara Bul Aktar");
    case Mode::Name:
        return QStringLiteral("Adı ve Soyadından Aktar");
    case Mode::Number:
        return QStringLiteral("Üye Numarasından Aktar");
    case Mode::NumberOwner:
        return QStringLiteral("Üye Numarasından (Sahibi) Aktar");
    case Mode::NumberResident:
        return QStringLiteral("Üye Numarasından (Oturan) Aktar");
    case Mode::NumberFormerOwner:
        return QStringLiteral("Üye Numarasından (Eski Sahibi) Aktar");
    case Mode::NumberFormerResident:
        return QStringLiteral("Üye Numarasından (Eski Oturan) Aktar");
    }
    return {};
}

QString sheetImportMissingColumn(const SheetImportSettings &settings, int columnCount)
{
    const auto given = [columnCount](int column) { return column > 0 && column <= columnCount; };
    QString caption;
    QString column;
    switch (settings.mode) {
    case Mode::Description:
        if (given(settings.descriptionColumn))
            return {};
        caption = QStringLiteral("Açıklamadan Ara Bul Aktar");
        column = QStringLiteral("AÇIKLAMA");
        break;
    case Mode::Name:
        if (given(settings.nameColumn))
            return {};
        caption = QStringLiteral("Adı ve Soyadından Aktar");
        column = QStringLiteral("ÜYE ADI");
        break;
    default:
        if (given(settings.numberColumn))
            return {};
        caption = QStringLiteral("Üye Numarasından Aktar");
        column = QStringLiteral("ÜYE NUMARASI");
        break;
    }
    return QStringLiteral("Aktarma için \"") + caption + QStringLiteral("\" seçtiğiniz için ") +
           column + QStringLiteral(" sütunu\n\rgirmeniz gerekmektedir. İşlem iptal edilecektir!");
}

int sheetImportLineCount(const SheetImportSettings &settings)
{
    const int first = std::max(settings.firstRow, 1);
    return std::max(settings.lastRow - first + 2, 1);
}

ResultOf<QList<SheetLine>> buildSheetImport(const SheetGrid &sheet,
                                            const SheetImportSettings &settings,
                                            const QList<BankFlat> &flats, BatchProgress *progress)
{
    if (const QString missing = sheetImportMissingColumn(settings, sheet.columnCount());
        !missing.isEmpty())
        return ResultOf<QList<SheetLine>>::failure(missing);

    const int columns = sheet.columnCount();
    const auto given = [columns](int column) { return column > columns ? 0 : column; };
    const int numberColumn = given(settings.numberColumn);
    const int nameColumn = given(settings.nameColumn);
    const int surnameColumn = given(settings.surnameColumn);
    const int dateColumn = given(settings.dateColumn);
    const int debitColumn = given(settings.debitColumn);
    const int creditColumn = given(settings.creditColumn);
    const int descriptionColumn = given(settings.descriptionColumn);
    const Mode mode = settings.mode;

    // Row 0 is the numbering row: an empty first row starts at the first sheet row.
    const int first = std::max(settings.firstRow, 1);
    const int last = std::min(settings.lastRow, sheet.rowCount());
    const int total = std::max(last - first + 1, 0);
    if (progress)
        progress->start(QStringLiteral("Aktarma yapılıyor..."), QStringLiteral("Aktarılan kayıt :"),
                        total, false);

    QList<SheetLine> lines;
    for (int r = first; r <= last; ++r) {
        if (progress)
            progress->step(r - first + 1);
        // A column not given reads as an empty cell.
        const QString debitCell = sheet.cell(r, debitColumn);
        const QString creditCell = sheet.cell(r, creditColumn);
        const double debit = parseAmount(debitCell);
        const double credit = parseAmount(creditCell);
        if (debit == 0 && credit == 0)
            continue;

        SheetLine line;
        const QString nameCell = sheet.cell(r, nameColumn);
        line.holder = settings.nameInOneColumn
                          ? nameCell
                          : nameCell + QLatin1Char(' ') + sheet.cell(r, surnameColumn);
        const QString description = sheet.cell(r, descriptionColumn);

        switch (mode) {
        case Mode::Description:
            matchInText(line, description, flats, false);
            break;
        case Mode::Name:
            matchInText(line, line.holder, flats, true);
            break;
        case Mode::Number:
            line.flatNumberText = sheet.cell(r, numberColumn).trimmed();
            break;
        default:
            matchNumber(line, sheet.cell(r, numberColumn), mode, flats);
            break;
        }

        // The date, amounts and description go onto every line, also one without a name or a
        // flat: a row with an amount never leaves the sheet unseen.
        line.dateText = dateOnly(sheet.cell(r, dateColumn));
        if (settings.amountInOneColumn) {
            if (debit > 0)
                line.debitText = debitCell.trimmed();
            else if (debit < 0)
                line.creditText = withoutSign(debitCell, debit);
        } else {
            if (debit > 0)
                line.debitText = debitCell.trimmed();
            if (credit > 0)
                line.creditText = creditCell.trimmed();
        }
        line.description = description;
        lines.append(line);
    }
    if (progress)
        progress->finish(QStringLiteral("Aktarma bitti."));

    const int count = std::max(sheetImportLineCount(settings), int(lines.size()) + 1);
    lines.resize(count);
    return lines;
}

SheetFill sheetImportFill(const QList<SheetLine> &lines, const BatchSheet &current,
                          const QDate &today)
{
    SheetFill fill;
    fill.date = today;
    fill.currency = current.currency;
    fill.type = current.type;
    fill.interest = current.interest;
    // An imported sheet is no interest accrual, whatever the sheet held before.
    fill.fromInterestAccrual = false;
    fill.lines = lines;
    return fill;
}

} // namespace dalvira
