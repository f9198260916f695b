/*
 * Writes the selected day of the register to a spreadsheet through SheetWriter. It writes the
 * letterhead, the headings, one opening row per currency, one numbered row per movement, then a
 * block of three foot rows per currency. A running row counter records the movement range and each
 * currency's opening row, so the foot formulas can refer to them. The opening row's currency cell
 * is the criterion the SUMIF formulas match. The file is finished only by close, whose result is
 * returned.
 */
#include "cash/register/CashDayExport.h"

#include "common/Formats.h"
#include "spreadsheet/SheetWriter.h"

#include <QStringList>

namespace dalvira {

namespace {

// Number is 1, so the enumerators are 1-based column numbers A to G: In is F and Out is G.
enum SheetColumn { Number = 1, Date, Description, Type, Currency, In, Out };

constexpr int kHeadingRow = 4;
// The amount format is applied down to this row whatever the number of rows written.
constexpr int kLastFormattedRow = 5000;

// Blank parts are dropped and the rest trimmed and joined by one space: " X " and "" give "X".
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(QLatin1Char(' '));
}

// The movements' sum of one column, for one currency or (currency empty) for all.
Money columnSum(const CashDay &day, SheetColumn column, const QString &currency)
{
    // Computed here as well as by the formulas, to be written as the formula's value or as a plain
    // number. Currencies are compared exactly, with no trimming.
    Money sum;
    for (const CashMovementRow &m : day.movements)
        if (currency.isEmpty() || m.currency == currency)
            sum += column == In ? m.in : m.out;
    return sum;
}

QString sumFormula(SheetColumn column, int first, int last, int currencyRow)
{
    const QString range = SheetWriter::columnName(column) + QString::number(first) +
                          QLatin1Char(':') + SheetWriter::columnName(column) +
                          QString::number(last);
    // currencyRow 0 means a single currency and a plain SUM. Otherwise, with movements in rows 7
    // to 9 and the opening row at 5, the formula is =SUMIF(E7:E9,E5,F7:F9).
    if (currencyRow == 0)
        return QStringLiteral("=SUM(") + range + QLatin1Char(')');
    const QString currencies = SheetWriter::columnName(Currency) + QString::number(first) +
                               QLatin1Char(':') + SheetWriter::columnName(Currency) +
                               QString::number(last);
    return QStringLiteral("=SUMIF(") + currencies + QLatin1Char(',') +
           SheetWriter::cellName(currencyRow, Currency) + QLatin1Char(',') + range +
           QLatin1Char(')');
}

} // namespace

Result writeCashDayExport(const QString &path, const CashDay &day, const SiteLetterhead &site)
{
    SheetWriter writer(path);
    writer.writeText(1, 1, joined({site.name, site.name2}));
    writer.writeText(2, 1, joined({site.address, site.address2}));
    writer.writeText(3, 1, joined({site.district, site.city}));
    writer.formatRows(1, 3, CellStyle::makeBold());

    const QStringList headings{QStringLiteral("SN"),        QStringLiteral("Tarih"),
                               QStringLiteral("Açıklama"),  QStringLiteral("İşlem Türü"),
                               QStringLiteral("PB"),        QStringLiteral("Giren Para"),
                               QStringLiteral("Çıkan Para")};
    for (int c = 0; c < headings.size(); ++c)
        writer.writeText(kHeadingRow, c + 1, headings.at(c));

    // One opening row per currency; with a single currency it is row 5 alone, as the layout
    // of one till has it.
    const bool several = day.totals.size() > 1;
    const CellStyle amount = CellStyle::withFormat(QString::fromLatin1(kAmountFormat));
    int row = kHeadingRow + 1;
    QList<int> openingRows;
    for (const CashDayTotal &total : day.totals) {
        writer.writeText(row, Type, QStringLiteral("Günbaşı Kasa Mevcudu"));
        if (several)
            writer.writeText(row, Currency, total.currency);
        writer.writeNumber(row, In, total.opening.toDouble(), amount);
        openingRows << row++;
    }
    // With no totals, a bare opening caption still takes row 5, so movements start at row 6 as
    // with one currency. Two currencies take rows 5 and 6, and the movements start at row 7.
    if (day.totals.isEmpty())
        writer.writeText(row++, Type, QStringLiteral("Günbaşı Kasa Mevcudu"));
    // Bolds the heading and opening rows across columns 1 to 26.
    writer.formatRange(kHeadingRow, 1, row - 1, 26, CellStyle::makeBold());

    const int firstMovement = row;
    int number = 0;
    for (const CashMovementRow &m : day.movements) {
        writer.writeInteger(row, Number, ++number);
        writer.writeDate(row, Date, m.date);
        writer.writeText(row, Description, m.description);
        writer.writeText(row, Type, m.type);
        writer.writeText(row, Currency, m.currency);
        if (!m.in.isZero())
            writer.writeNumber(row, In, m.in.toDouble(), amount);
        if (!m.out.isZero())
            writer.writeNumber(row, Out, m.out.toDouble(), amount);
        ++row;
    }
    const int lastMovement = row - 1;

    // Leaves one blank row after the movements. With no movements, lastMovement is firstMovement −
    // 1.
    row = lastMovement + 2;
    for (int i = 0; i < day.totals.size(); ++i) {
        const CashDayTotal &total = day.totals.at(i);
        const QString currency = several ? total.currency : QString();
        // With one currency, both the computed sums and the formulas cover every movement.
        const int currencyRow = several ? openingRows.at(i) : 0;
        writer.writeText(row, Type, QStringLiteral("Güne Ait Kasa Toplamları"));
        if (several)
            writer.writeText(row, Currency, total.currency);
        for (const SheetColumn column : {In, Out}) {
            const double value = columnSum(day, column, currency).toDouble();
            // With no movements the range first:last would run backwards, so a plain number (zero)
            // is written instead.
            if (day.movements.isEmpty())
                writer.writeNumber(row, column, value, amount);
            else
                writer.writeFormula(row, column,
                                    sumFormula(column, firstMovement, lastMovement, currencyRow),
                                    value, amount);
        }
        ++row;
        writer.writeText(row, Type, QStringLiteral("Güniçi Kasa Neti"));
        if (several)
            writer.writeText(row, Currency, total.currency);
        // Net and closing come from the totals as values, not formulas, and only in column In.
        writer.writeNumber(row, In, total.net().toDouble(), amount);
        ++row;
        writer.writeText(row, Type, QStringLiteral("Günsonu Devir Kasa"));
        if (several)
            writer.writeText(row, Currency, total.currency);
        writer.writeNumber(row, In, total.closing().toDouble(), amount);
        ++row;
    }
    // Covers columns F and G from the heading row down.
    writer.formatRange(kHeadingRow, In, kLastFormattedRow, Out, amount);
    writer.fitColumnWidths(kHeadingRow);
    return writer.close();
}

} // namespace dalvira
