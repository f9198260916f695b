/*
 * Writes an SMS list as one sheet: the letterhead and title at the top, a heading row, one row per
 * SmsRow with its balance fields and message, then the total lines. While the rows are written,
 * debit, credit and remaining are summed per trimmed currency, in the order each currency first
 * appears. Each total line gets a SUM or SUMIF formula over the data rows, with the summed value
 * passed along as its result, or plain numbers when there are no rows. writeSmsExport runs this on
 * a new SheetWriter for a path and returns what closing it reports.
 */
#include "balances/sms/SmsSheet.h"

#include "common/Formats.h"
#include "spreadsheet/SheetWriter.h"

#include <QMap>

namespace dalvira {

namespace {

constexpr int kLabelColumn = 7;        // G
constexpr int kFirstAmountColumn = 8;  // H
constexpr int kLastHeadingColumn = 13; // M

// A currency name inside a formula's string: its quotes doubled.
QString formulaText(const QString &text)
{
    // For example, a"b becomes "a""b", so the quote cannot end the formula's string early.
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

struct CurrencyTotals
{
    Money debit, credit, remaining;
};

// Blank or space-only fields leave the cell empty instead of writing spaces.
void writeNonEmpty(SheetWriter &writer, int row, int column, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        writer.writeText(row, column, trimmed);
}

} // namespace

QString smsSheetTitle(const SmsList &list)
{
    // The currency restriction only counts when it is switched on and names a currency; otherwise
    // the title covers all currencies.
    const QString currency = list.currency.on && !list.currency.text.isEmpty()
                                 ? list.currency.text
                                 : QStringLiteral("Tüm Para Birimleri");
    return formatDate(list.reportDate) +
           QStringLiteral(" Tarihi İtibarı İle Tüm Daire Hesap Bakiyeleri - ") + currency;
}

void writeSmsSheet(SheetWriter &writer, const SmsList &list, const SiteLetterhead &site)
{
    writer.writeText(1, 1, site.name);
    writer.writeText(2, 1, site.address);
    writer.writeText(3, 1, QStringLiteral("Tel: ") + site.phone);
    writer.writeText(kSmsTitleRow, 1, smsSheetTitle(list));
    writer.formatRows(1, 1, CellStyle::makeBold(14));
    writer.formatRows(2, kSmsTitleRow, CellStyle::makeBold(11));

    const CellStyle bold = CellStyle::makeBold();
    const QStringList headings = {QStringLiteral("Sıra No"),
                                  QStringLiteral("Üye No"),
                                  QStringLiteral("Dış Kapı"),
                                  QStringLiteral("Blok"),
                                  QStringLiteral("Daire"),
                                  QStringLiteral("Daire Sahibi"),
                                  QStringLiteral("Dairede Oturan"),
                                  QStringLiteral("Borcu"),
                                  QStringLiteral("Ödemesi"),
                                  QStringLiteral("Kalan Borcu"),
                                  QString(),
                                  QStringLiteral("Sahibi Telefon"),
                                  QStringLiteral("Oturan Telefon")};
    // c + 1 turns the list index into a 1-based column. The empty entry at index 10 leaves column
    // K, the currency, without a heading.
    for (int c = 0; c < headings.size(); ++c) {
        if (!headings.at(c).isEmpty())
            writer.writeText(kSmsHeadingRow, c + 1, headings.at(c));
    }
    // Bold runs through M so the styling spans all thirteen heading columns, including the empty
    // one.
    writer.formatRange(kSmsHeadingRow, 1, kSmsHeadingRow, kLastHeadingColumn, bold);

    const CellStyle amount = CellStyle::withFormat(QString::fromLatin1(kAmountFormat));
    // Per currency in the order the currencies first appear, so the total lines follow the list.
    QMap<QString, CurrencyTotals> totals;
    QStringList currencies;
    int row = kSmsFirstDataRow;
    for (const SmsRow &r : list.rows) {
        const BalanceRow &b = r.balance;
        // The running number starts at 1 on the first data row.
        writer.writeInteger(row, 1, row - kSmsFirstDataRow + 1);
        writer.writeInteger(row, 2, b.flatNumber);
        writeNonEmpty(writer, row, 3, b.outerDoor);
        writeNonEmpty(writer, row, 4, b.block);
        writeNonEmpty(writer, row, 5, b.flat);
        writeNonEmpty(writer, row, 6, b.owner);
        writeNonEmpty(writer, row, 7, b.resident);
        writer.writeNumber(row, 8, b.debit.toDouble(), amount);
        writer.writeNumber(row, 9, b.credit.toDouble(), amount);
        writer.writeNumber(row, 10, b.remaining().toDouble(), amount);
        writeNonEmpty(writer, row, kSmsCurrencyColumn, b.currency);
        writeNonEmpty(writer, row, 12, b.ownerPhone);
        writeNonEmpty(writer, row, 13, b.residentPhone);
        // The message is written even when empty, unlike the trimmed text fields.
        writer.writeText(row, kSmsMessageColumn, r.message);

        // Totals are keyed on the trimmed currency, the same text writeNonEmpty put in column K.
        // This keeps the SUMIF criterion below equal to what the cells hold.
        const QString currency = b.currency.trimmed();
        if (!currencies.contains(currency))
            currencies << currency;
        // QMap::operator[] creates zero totals the first time a currency is seen.
        CurrencyTotals &t = totals[currency];
        t.debit += b.debit;
        t.credit += b.credit;
        t.remaining += b.remaining();
        ++row;
    }
    const int lastDataRow = row - 1;

    // Two rows below the data; amounts of different currencies are never added together.
    const bool several = currencies.size() > 1;
    // An empty list still gets one total line, holding zeros.
    if (currencies.isEmpty())
        currencies << QString();
    const CellStyle boldAmount = amount.mergedWith(bold);
    row = lastDataRow + 2;
    for (const QString &currency : std::as_const(currencies)) {
        const CurrencyTotals t = totals.value(currency);
        writer.writeText(row, kLabelColumn, QStringLiteral("TOPLAM TUTARLAR"), bold);
        if (several && !currency.isEmpty())
            writer.writeText(row, kSmsCurrencyColumn, currency, bold);
        const Money values[] = {t.debit, t.credit, t.remaining};
        for (int i = 0; i < 3; ++i) {
            const int column = kFirstAmountColumn + i;
            const double value = values[i].toDouble();
            // With no data rows there is no range to sum, so the zero totals go in as plain
            // numbers.
            if (lastDataRow < kSmsFirstDataRow) {
                writer.writeNumber(row, column, value, boldAmount);
                continue;
            }
            const auto range = [lastDataRow](int col) {
                return SheetWriter::cellName(kSmsFirstDataRow, col) + QLatin1Char(':') +
                       SheetWriter::cellName(lastDataRow, col);
            };
            // With several currencies each line sums only its own currency's rows: SUMIF over the
            // column K range, matching the quoted name, summing the same rows of this amount
            // column. With one currency a plain SUM over the amount column is enough.
            const QString formula =
                several ? QStringLiteral("=SUMIF(") + range(kSmsCurrencyColumn) + QLatin1Char(',') +
                              formulaText(currency) + QLatin1Char(',') + range(column) +
                              QLatin1Char(')')
                        : QStringLiteral("=SUM(") + range(column) + QLatin1Char(')');
            // value is the total computed in C++, handed along with the formula.
            writer.writeFormula(row, column, formula, value, boldAmount);
        }
        ++row;
    }
    writer.fitColumnWidths(kSmsHeadingRow);
}

Result writeSmsExport(const QString &path, const SmsList &list, const SiteLetterhead &site)
{
    SheetWriter writer(path);
    writeSmsSheet(writer, list, site);
    // The sheet reaches the file only through close, so its result is the export's result.
    return writer.close();
}

} // namespace dalvira
