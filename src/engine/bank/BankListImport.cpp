/*
 * Turns a bank's spreadsheet into review lines matched to flats of the register, and keeps the
 * column settings in an INI section. loadBankFlats reads the register once, in hid order.
 * buildBankReview walks the chosen rows, copies each row's name, date, description and amounts,
 * then finds a flat by the mode: a keyword search for holder names in the text (Description), a
 * lookup by flat number (the number modes), or a prefix match on first name and surname. takeFlat
 * writes the matched flat and holder into the row. A row with no match keeps the sheet's name and
 * BankMatch::None.
 */
#include "bank/BankListImport.h"

#include "common/KeywordMatcher.h"
#include "common/TextHelpers.h"
#include "storage/IniFile.h"
#include "storage/Sql.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace dalvira {

namespace {

const QString kSection = QStringLiteral("ExcelAyar");

// A number as the old program wrote it into a cell: no grouping, a comma before the decimals
// (150, 12,5).
QString numberText(double value)
{
    // Two decimals, then trailing zeros and a bare point are dropped: 12.50 gives "12.5" and then
    // "12,5", 150.00 gives "150". A tiny negative such as -0.001 prints as "-0.00", which the
    // steps reduce to "-0" and then "0".
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString fullName(const QString &first, const QString &last)
{
    // The blank is always put in, so a holder with only a surname gives " Surname".
    return first + QLatin1Char(' ') + last;
}

bool unnamed(const QString &first, const QString &last)
{
    // Only names that are blank on both sides after trimming count as unnamed.
    return first.trimmed().isEmpty() && last.trimmed().isEmpty();
}

void takeFlat(BankReviewRow &row, const BankFlat &flat, const QString &name, BankMatch match)
{
    row.outerDoor = flat.outerDoor;
    row.block = flat.block;
    row.flat = flat.flat;
    row.flatNumber = QString::number(flat.number);
    row.hid = flat.hid;
    row.name = name;
    row.match = match;
}

// Mode 0: every holder whose "name surname" stands in the line's text; the last one in the
// register's order wins, and within a flat the resident over the owner. The names are looked
// for all at once: keyword 2i is the owner of flat i, 2i + 1 its resident, so the largest
// keyword found is the one that wins.
KeywordMatcher holderNames(const QList<BankFlat> &flats)
{
    KeywordMatcher names;
    // Both parts are lowered through turkishLower and joined by one blank, the same form the
    // line's text is lowered to before the search; unnamed holders get no keyword at all.
    const auto add = [&](const QString &first, const QString &last, int id) {
        if (!unnamed(first, last))
            names.add(turkishLower(first) + QLatin1Char(' ') + turkishLower(last), id);
    };
    // Flat i yields keywords 2i and 2i + 1: the flat at index 3 has owner 6 and resident 7.
    for (int i = 0; i < flats.size(); ++i) {
        const BankFlat &flat = flats.at(i);
        add(flat.ownerFirst, flat.ownerLast, 2 * i);
        add(flat.residentFirst, flat.residentLast, 2 * i + 1);
    }
    return names;
}

void matchInText(BankReviewRow &row, const QString &text, const QList<BankFlat> &flats,
                 const KeywordMatcher &names)
{
    // A negative result means no keyword was found in the text.
    const int found = names.largestContained(turkishLower(text).trimmed());
    if (found < 0)
        return;
    // Found 7 maps back to flat 3 and, being odd, to its resident.
    const BankFlat &flat = flats.at(found / 2);
    if (found % 2 == 0)
        takeFlat(row, flat, fullName(flat.ownerFirst, flat.ownerLast), BankMatch::DescriptionOwner);
    else
        takeFlat(row, flat, fullName(flat.residentFirst, flat.residentLast),
                 BankMatch::DescriptionResident);
}

// Modes 1 to 5 without a flat number: the first owner, else the first resident, whose names
// begin with the line's first name and surname.
void matchByName(BankReviewRow &row, QString first, QString last, const QList<BankFlat> &flats)
{
    // Both sides are trimmed and lowered, so the comparison ignores case; an empty side matches
    // any holder, because every text starts with an empty one.
    first = turkishLower(first.trimmed());
    last = turkishLower(last.trimmed());
    if (first.isEmpty() && last.isEmpty())
        return;
    const auto begins = [&](const QString &holderFirst, const QString &holderLast) {
        return !unnamed(holderFirst, holderLast) && turkishLower(holderFirst).startsWith(first) &&
               turkishLower(holderLast).startsWith(last);
    };
    // Owners are tried over the whole register before any resident is looked at.
    for (const BankFlat &flat : flats) {
        if (begins(flat.ownerFirst, flat.ownerLast)) {
            takeFlat(row, flat, fullName(flat.ownerFirst, flat.ownerLast), BankMatch::NameOwner);
            return;
        }
    }
    for (const BankFlat &flat : flats) {
        if (begins(flat.residentFirst, flat.residentLast)) {
            takeFlat(row, flat, fullName(flat.residentFirst, flat.residentLast),
                     BankMatch::NameResident);
            return;
        }
    }
}

// A whole name in one cell: with two or more blanks the first name is what stands before the
// second blank; with one, the first word; with none, the first name is empty.
std::pair<QString, QString> splitName(const QString &cell)
{
    // "A B C" gives ("A B", "C"), "A B C D" gives ("A B", "C D"), "A B" gives ("A", "B"), and "A"
    // gives ("", "A").
    const QString text = cell.trimmed();
    const int firstBlank = int(text.indexOf(QLatin1Char(' ')));
    if (firstBlank < 0)
        return {QString(), text};
    const int secondBlank = int(text.indexOf(QLatin1Char(' '), firstBlank + 1));
    const int cut = secondBlank >= 0 ? secondBlank : firstBlank;
    return {text.left(cut), text.mid(cut + 1)};
}

} // namespace

QString bankMissingDescriptionMessage()
{
    return QStringLiteral(
        "Aktarma için açıklama sütununu girmeniz gerekmektedir. İşlem iptal edilecektir!");
}

QString bankMissingNameMessage()
{
    return QStringLiteral(
        "Aktarma için adı sütununu girmeniz gerekmektedir. İşlem iptal edilecektir!");
}

QString bankMissingNameAndSurnameMessage()
{
    return QStringLiteral("Aktarma için adı ve soyadı sütunlarını girmeniz gerekmektedir. İşlem "
                          "iptal edilecektir!");
}

QString bankMatchText(BankMatch match)
{
    switch (match) {
    case BankMatch::None:
        return QStringLiteral("Bulunamadı");
    case BankMatch::DescriptionOwner:
        return QStringLiteral("Açıklamadan (Ev Sahibi)");
    case BankMatch::DescriptionResident:
        return QStringLiteral("Açıklamadan (Oturan)");
    case BankMatch::NameOwner:
        return QStringLiteral("Adı Soyadından (Ev Sahibi)");
    case BankMatch::NameResident:
        return QStringLiteral("Adı Soyadından (Oturan)");
    case BankMatch::Number:
        return QStringLiteral("Üye Numarasından");
    }
    return {};
}

// The mode is not read from the file and stays at its default, Description.
BankImportSettings loadBankImportSettings(const QString &iniPath)
{
    IniFile ini(iniPath);
    ini.load();
    const auto number = [&](const char *key) {
        // Column and row numbers are capped at 9999.
        return int(std::min(parseDigits(ini.value(kSection, QString::fromLatin1(key))), 9999.0));
    };
    BankImportSettings s;
    s.numberColumn = number("numara");
    s.descriptionColumn = number("aciklama");
    s.incomeColumn = number("tutar");
    s.expenseColumn = number("tutar2");
    s.dateColumn = number("tarih");
    s.nameColumn = number("adi");
    s.surnameColumn = number("soyadi");
    s.firstRow = number("bassatir");
    s.lastRow = number("bitsatir");
    // Only "1" counts as checked; "2", any other text or a missing key reads as unchecked.
    s.nameInOneColumn = ini.value(kSection, QStringLiteral("adsoyadCheck")) == QLatin1String("1");
    s.amountInOneColumn = ini.value(kSection, QStringLiteral("tutarCheck")) == QLatin1String("1");
    return s;
}

Result saveBankImportSettings(const QString &iniPath, const BankImportSettings &s)
{
    IniFile ini(iniPath);
    ini.load();
    // A value of 0 or below is written as an empty text.
    const auto number = [&](const char *key, int value) {
        ini.setValue(kSection, QString::fromLatin1(key),
                     value > 0 ? QString::number(value) : QString());
    };
    number("numara", s.numberColumn);
    number("aciklama", s.descriptionColumn);
    number("tutar", s.incomeColumn);
    number("tutar2", s.expenseColumn);
    number("tarih", s.dateColumn);
    number("adi", s.nameColumn);
    number("soyadi", s.surnameColumn);
    number("bassatir", s.firstRow);
    number("bitsatir", s.lastRow);
    // Checked is saved as "1" and unchecked as "2"; loading tests only for "1".
    ini.setValue(kSection, QStringLiteral("adsoyadCheck"),
                 s.nameInOneColumn ? QStringLiteral("1") : QStringLiteral("2"));
    ini.setValue(kSection, QStringLiteral("tutarCheck"),
                 s.amountInOneColumn ? QStringLiteral("1") : QStringLiteral("2"));
    return ini.save();
}

ResultOf<QList<BankFlat>> loadBankFlats(const QSqlDatabase &db)
{
    return guardedRead([&] {
        QSqlQuery q = exec(
            db, QStringLiteral(
                    "SELECT hid, sicil_kodu, dis_kapi_numarasi, blok, dairesi, adi, soyadi, "
                    "oturan_adi, oturan_soyadi, onceki_ev_sahibi_adi, onceki_ev_sahibi_soyadi, "
                    "onceki_oturan_adi, onceki_oturan_soyadi FROM siciltablo ORDER BY hid"));
        QList<BankFlat> flats;
        while (q.next()) {
            BankFlat f;
            f.hid = q.value(0).toLongLong();
            f.number = q.value(1).toInt();
            f.outerDoor = q.value(2).toString();
            f.block = q.value(3).toString();
            f.flat = q.value(4).toString();
            f.ownerFirst = q.value(5).toString();
            f.ownerLast = q.value(6).toString();
            f.residentFirst = q.value(7).toString();
            f.residentLast = q.value(8).toString();
            f.formerOwnerFirst = q.value(9).toString();
            f.formerOwnerLast = q.value(10).toString();
            f.formerResidentFirst = q.value(11).toString();
            f.formerResidentLast = q.value(12).toString();
            flats << f;
        }
        // Checked after the loop, so a fetch that stops on an error is not taken for the end of
        // the register.
        throwIfFetchFailed(q);
        return flats;
    });
}

ResultOf<QList<BankReviewRow>> buildBankReview(const SheetGrid &sheet,
                                               const BankImportSettings &settings,
                                               const QList<BankFlat> &flats)
{
    using Mode = BankImportSettings::Mode;
    const int columns = sheet.columnCount();
    // A column past the sheet's last column counts as not given (0), like an unset one.
    const auto given = [columns](int column) { return column > columns ? 0 : column; };
    int nameColumn = given(settings.nameColumn);
    int descriptionColumn = given(settings.descriptionColumn);
    const int surnameColumn = given(settings.surnameColumn);
    const int numberColumn = given(settings.numberColumn);
    const int incomeColumn = given(settings.incomeColumn);
    const int expenseColumn = given(settings.expenseColumn);
    const int dateColumn = given(settings.dateColumn);
    const Mode mode = settings.mode;
    bool oneNameColumn = settings.nameInOneColumn;

    // The Description mode always reads the name as one cell. The name and description columns
    // stand in for each other, so one of them is enough.
    if (mode == Mode::Description) {
        oneNameColumn = true;
        if (nameColumn == 0 && descriptionColumn == 0)
            return ResultOf<QList<BankReviewRow>>::failure(bankMissingDescriptionMessage());
        // Either serves as both.
        if (nameColumn == 0)
            nameColumn = descriptionColumn;
        if (descriptionColumn == 0)
            descriptionColumn = nameColumn;
    } else if (oneNameColumn && nameColumn == 0) {
        return ResultOf<QList<BankReviewRow>>::failure(bankMissingNameMessage());
    } else if (nameColumn == 0 && surnameColumn == 0) {
        return ResultOf<QList<BankReviewRow>>::failure(bankMissingNameAndSurnameMessage());
    }

    // Only the Description mode searches names in text; the empty matcher of the other modes is
    // never used.
    const KeywordMatcher names = mode == Mode::Description ? holderNames(flats) : KeywordMatcher();
    // Row 0 is the numbering row: an empty first row starts at the first sheet row.
    const int first = std::max(settings.firstRow, 1);
    const int last = std::min(settings.lastRow, sheet.rowCount());
    QList<BankReviewRow> review;
    for (int r = first; r <= last; ++r) {
        BankReviewRow row;
        const QString nameCell = sheet.cell(r, nameColumn);
        // In the two-column layout the name is the name and surname cells joined by a blank.
        row.name = (mode == Mode::Description || oneNameColumn)
                       ? nameCell
                       : nameCell + QLatin1Char(' ') + sheet.cell(r, surnameColumn);
        // Only the first ten characters are kept, which drops any time part after a date.
        row.date = sheet.cell(r, dateColumn).left(10);
        row.description = sheet.cell(r, descriptionColumn);

        // A positive first amount is kept as the cell's own text. Otherwise its negation is
        // written as the expense, so a parsed -12.5 gives "12,5" and an empty or zero cell gives
        // "0".
        const QString amountCell = sheet.cell(r, incomeColumn);
        const double x = parseAmount(amountCell);
        if (x > 0)
            row.income = amountCell;
        else
            row.expense = numberText(-x);

        if (mode == Mode::Description) {
            // With separate amount columns, the Description mode takes its expense from the second
            // column and overrides the one set above.
            if (!settings.amountInOneColumn)
                row.expense = numberText(parseAmount(sheet.cell(r, expenseColumn)));
            matchInText(row, nameCell, flats, names);
            review << row;
            continue;
        }

        // In the other modes the second amount is taken only when it is positive and differs from
        // the first: 100 in both columns stays income only.
        const double y = parseAmount(sheet.cell(r, expenseColumn));
        if (y > 0 && y != x)
            row.expense = numberText(y);

        const double number = parseAmount(sheet.cell(r, numberColumn));
        // The Name mode never looks at numbers. In the number modes, a number of 0, a missing one
        // or an unparsable one falls through to name matching.
        if (mode != Mode::Name && number > 0) {
            // By the flat number: no name search, even when the number is not in the register.
            const auto found = std::find_if(flats.cbegin(), flats.cend(), [&](const BankFlat &f) {
                // A registered flat whose number is 0 never matches, and a fractional number such
                // as 12.5 never equals one.
                return f.number > 0 && double(f.number) == number;
            });
            if (found != flats.cend()) {
                QString holder;
                // NumberOwner takes the default branch.
                switch (mode) {
                case Mode::NumberResident:
                    holder = fullName(found->residentFirst, found->residentLast);
                    break;
                case Mode::NumberFormerOwner:
                    holder = fullName(found->formerOwnerFirst, found->formerOwnerLast);
                    break;
                case Mode::NumberFormerResident:
                    holder = fullName(found->formerResidentFirst, found->formerResidentLast);
                    break;
                default:
                    holder = fullName(found->ownerFirst, found->ownerLast);
                    break;
                }
                takeFlat(row, *found, holder, BankMatch::Number);
            }
            review << row;
            continue;
        }

        // In the one-column layout the cell is split by splitName; otherwise the name and surname
        // cells are used as they stand.
        const auto [firstName, lastName] =
            oneNameColumn ? splitName(nameCell)
                          : std::pair<QString, QString>(nameCell, sheet.cell(r, surnameColumn));
        matchByName(row, firstName, lastName, flats);
        review << row;
    }
    return review;
}

} // namespace dalvira
