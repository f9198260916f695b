/*
 * Writes the supplier ledger's two spreadsheet layouts, the firm balances and one firm's movement
 * panel, through SheetWriter. Both functions follow the same order: the letterhead and title, the
 * headings, the data rows from kFirstDataRow, then the total rows. The total rows come from
 * writeTotalRows, which uses sumFormula to build SUM or, with several currencies, SUMIF formulas
 * over the data rows just written. Each formula is also given its computed value as a cached
 * result. Finally the amount format is spread over a fixed block of rows, the columns are sized
 * and the file is closed.
 */
#include "suppliers/ledger/SupplierLedgerSheets.h"

#include "common/Formats.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

// Row and column numbers start at 1, as in the letterhead's cell (1, 1).
constexpr int kTitleRow = 4;
constexpr int kHeadingRow = 6;
constexpr int kFirstDataRow = 7;
// Debit to balance are formatted down to this row whatever the number of data rows, so rows a user
// adds below the data keep the amount format.
constexpr int kLastFormattedRow = 5000;

// Rows 1 to 3 carry the site and row 4 the title; today's date goes in column 7 of row 1, and all
// four rows are made bold together.
void writeLetterhead(SheetWriter &writer, const SiteLetterhead &site, const QDate &today,
                     const QString &title)
{
    writer.writeText(1, 1, site.name);
    writer.writeText(1, 7, formatDate(today));
    writer.writeText(2, 1, site.address);
    writer.writeText(3, 1, QStringLiteral("Tel: ") + site.phone);
    writer.writeText(kTitleRow, 1, title);
    writer.formatRows(1, kTitleRow, CellStyle::makeBold());
}

// Headings go into row 6 from column 1 in the order given, so the list's order must match the
// caller's column numbers.
void writeHeadings(SheetWriter &writer, const QStringList &headings)
{
    for (int c = 0; c < headings.size(); ++c)
        writer.writeText(kHeadingRow, c + 1, headings.at(c));
    writer.formatRows(kHeadingRow, kHeadingRow, CellStyle::makeBold());
}

// "=SUM(E7:E12)", or with a currency "=SUMIF(D7:D12,"USD",E7:E12)".
QString sumFormula(int column, int last, int currencyColumn, const QString &currency)
{
    const auto range = [last](int c) {
        return SheetWriter::cellName(kFirstDataRow, c) + QLatin1Char(':') +
               SheetWriter::cellName(last, c);
    };
    // writeTotalRows passes a null QString when there is a single currency, which selects the
    // plain SUM.
    if (currency.isNull())
        return QStringLiteral("=SUM(") + range(column) + QLatin1Char(')');
    QString quoted = currency;
    // Doubling embedded quotes keeps the currency inside the formula's string literal; a"b becomes
    // a""b.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("=SUMIF(") + range(currencyColumn) + QStringLiteral(",\"") + quoted +
           QStringLiteral("\",") + range(column) + QLatin1Char(')');
}

// The "TOPLAM TUTARLAR" rows from row on: one over everything with a single currency, one per
// currency otherwise. The first formulaColumns of the debit, credit and balance columns get
// sum formulas, a balance column after them its value. Gives the next free row.
int writeTotalRows(SheetWriter &writer, int row, int lastDataRow, int captionColumn,
                   int currencyColumn, const QList<int> &amountColumns, int formulaColumns,
                   const QList<SupplierSums> &sums, const CellStyle &amount)
{
    // Currency column text and SUMIF are used only when more than one currency is present; a
    // single currency gets one SUM row.
    const bool several = sums.size() > 1;
    const CellStyle bold = CellStyle::makeBold();
    const CellStyle boldAmount = amount.mergedWith(bold);
    // With no sums at all, one total row is still written from a default-constructed SupplierSums.
    const QList<SupplierSums> lines = sums.isEmpty() ? QList<SupplierSums>{SupplierSums{}} : sums;
    for (const SupplierSums &s : lines) {
        writer.writeText(row, captionColumn, QStringLiteral("TOPLAM TUTARLAR"), bold);
        if (several)
            writer.writeText(row, currencyColumn, s.currency, bold);
        // Debit, credit and balance are matched by position to amountColumns, so that list may
        // hold at most three columns.
        const QList<Money> values{s.debit, s.credit, s.balance()};
        for (int i = 0; i < amountColumns.size(); ++i) {
            const double value = values.at(i).toDouble();
            // With no data rows lastDataRow is 6 (for example 7 - 1 on an empty list), a range
            // that would end above its start, so the stored value is written instead of a formula;
            // columns past formulaColumns also get only the value.
            if (lastDataRow < kFirstDataRow || i >= formulaColumns)
                writer.writeNumber(row, amountColumns.at(i), value, boldAmount);
            else
                writer.writeFormula(row, amountColumns.at(i),
                                    sumFormula(amountColumns.at(i), lastDataRow, currencyColumn,
                                               several ? s.currency : QString()),
                                    value, boldAmount);
        }
        ++row;
    }
    return row;
}

} // namespace

Result writeSupplierBalancesSheet(const QString &path, const SupplierBalances &balances,
                                  const SiteLetterhead &site, const QDate &today)
{
    // Column numbers 1 to 8 in the order of the headings below.
    enum { Number = 1, Code, Name, Currency, Debit, Credit, Balance, Side };
    SheetWriter writer(path);
    writeLetterhead(writer, site, today,
                    formatDate(today) + QStringLiteral(" - Cari Hesap Bakiyeleri"));
    writeHeadings(writer, {QStringLiteral("Sıra No"), QStringLiteral("Kodu"),
                           QStringLiteral("Cari Hesap Adı"), QStringLiteral("Cinsi"),
                           QStringLiteral("Borç"), QStringLiteral("Alacak"),
                           QStringLiteral("Bakiye"), QStringLiteral("BA")});
    const CellStyle amount = CellStyle::withFormat(QString::fromLatin1(kAmountFormat));
    int row = kFirstDataRow;
    int number = 0;
    for (const SupplierBalanceRow &r : balances.rows) {
        writer.writeInteger(row, Number, ++number);
        writer.writeText(row, Code, r.code);
        writer.writeText(row, Name, r.name);
        writer.writeText(row, Currency, r.sums.currency);
        writer.writeNumber(row, Debit, r.sums.debit.toDouble(), amount);
        writer.writeNumber(row, Credit, r.sums.credit.toDouble(), amount);
        writer.writeNumber(row, Balance, r.sums.balance().toDouble(), amount);
        writer.writeText(row, Side, supplierSideMark(r.sums.balance()));
        ++row;
    }
    // With no firms this is 6, which makes writeTotalRows write plain values.
    const int last = row - 1;
    // All three amount columns get formulas, as each firm's balance row adds up to the list's
    // balance; the returned next row is not needed because nothing follows.
    writeTotalRows(writer, row, last, Name, Currency, {Debit, Credit, Balance}, 3, balances.totals,
                   amount);
    writer.formatRange(kHeadingRow, Debit, kLastFormattedRow, Balance, amount);
    writer.fitColumnWidths(kHeadingRow);
    // The result of close is the function's result, so a failure when the file is finished reaches
    // the caller.
    return writer.close();
}

Result writeSupplierPanelSheet(const QString &path, const SupplierPanel &panel,
                               const SiteLetterhead &site, const QDate &today)
{
    // Column numbers 1 to 9 in the order of the headings below.
    enum { Number = 1, Date, Type, Document, Description, Currency, Debit, Credit, Balance };
    SheetWriter writer(path);
    writeLetterhead(writer, site, today,
                    formatDate(today) + QStringLiteral(" - ") + panel.name +
                        QStringLiteral(" Cari Hesap Hareketleri"));
    writeHeadings(
        writer, {QStringLiteral("Sıra No"), QStringLiteral("İşlem Tarihi"), QStringLiteral("İşlem"),
                 QStringLiteral("Belge"), QStringLiteral("Açıklama"), QStringLiteral("Cinsi"),
                 QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("Bakiye")});
    const CellStyle amount = CellStyle::withFormat(QString::fromLatin1(kAmountFormat));
    int row = kFirstDataRow;
    // The carry-over opens the sheet, so that the sums below give the totals up to the last
    // date; with several currencies one "Devir" row for each.
    const QList<SupplierSums> carried =
        panel.carryOver.isEmpty() ? QList<SupplierSums>{SupplierSums{}} : panel.carryOver;
    // Whether to write per-currency totals is decided by the totals list, not by the carry-over
    // list.
    const bool several = panel.totals.size() > 1;
    for (const SupplierSums &s : carried) {
        writer.writeText(row, Description, QStringLiteral("Devir"));
        // With a single currency the column is left blank only when the carry-over has no currency
        // text.
        if (several || !s.currency.isEmpty())
            writer.writeText(row, Currency, s.currency);
        writer.writeNumber(row, Debit, s.debit.toDouble(), amount);
        writer.writeNumber(row, Credit, s.credit.toDouble(), amount);
        writer.writeNumber(row, Balance, s.balance().toDouble(), amount);
        ++row;
    }
    int number = 0;
    for (const SupplierMovementRow &m : panel.movements) {
        writer.writeInteger(row, Number, ++number);
        writer.writeDate(row, Date, m.date);
        writer.writeText(row, Type, m.type);
        writer.writeText(row, Document, m.document);
        writer.writeText(row, Description, m.description);
        writer.writeText(row, Currency, m.currency);
        // Zero debit or credit is left blank; a blank cell adds nothing to the SUM below.
        if (!m.debit.isZero())
            writer.writeNumber(row, Debit, m.debit.toDouble(), amount);
        if (!m.credit.isZero())
            writer.writeNumber(row, Credit, m.credit.toDouble(), amount);
        writer.writeNumber(row, Balance, m.balance.toDouble(), amount);
        ++row;
    }
    // The carry-over always gives at least one row at kFirstDataRow, so here the range is never
    // empty and the debit and credit totals are formulas.
    const int last = row - 1;
    // Only debit and credit get formulas: the balance column holds running balances, whose sum is
    // not a total, so it gets the value.
    row = writeTotalRows(writer, row, last, Description, Currency, {Debit, Credit, Balance}, 2,
                         panel.totals, amount);
    // The period totals are written below the summed range and as plain values, so they never
    // enter a formula.
    for (const SupplierSums &s : panel.periodTotals) {
        writer.writeText(row, Description, QStringLiteral("Dönem İşlem Detayları"));
        writer.writeText(row, Currency, s.currency);
        writer.writeNumber(row, Debit, s.debit.toDouble(), amount);
        writer.writeNumber(row, Credit, s.credit.toDouble(), amount);
        writer.writeNumber(row, Balance, s.balance().toDouble(), amount);
        ++row;
    }
    writer.formatRange(kHeadingRow, Debit, kLastFormattedRow, Balance, amount);
    writer.fitColumnWidths(kHeadingRow);
    return writer.close();
}

} // namespace dalvira
