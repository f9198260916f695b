/*
 * Lays out a balance list on a spreadsheet through a SheetWriter and saves it. sheetColumns picks
 * the kind's columns from C onward. writeBalanceListSheet writes the letterhead and title, then
 * the headings, then one numbered row per account, and collects per-currency sums in the same pass
 * that writes the data. It then writes one total line per currency, as formulas over the data
 * rows. writeBalanceListExport opens a writer on a path, fills it and returns what closing the
 * writer reports.
 */
#include "balances/BalanceListExport.h"

#include "balances/BalanceListColumns.h"
#include "common/Formats.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

// Columns from C on ("Sıra No" and "Üye No" are A and B).
QList<BalanceColumn> sheetColumns(const BalanceList &list)
{
    using F = BalanceField;
    // Every fixed column carries -1 as its third member; only the per-type columns built further
    // down carry a real index.
    const auto col = [](F field, const char *caption) {
        return BalanceColumn{field, QString::fromUtf8(caption), -1};
    };
    QList<BalanceColumn> c;
    c << col(F::OuterDoor, "Dış Kapı") << col(F::Block, "Blok") << col(F::Flat, "Daire");
    switch (list.kind) {
    case BalanceListKind::GeneralDetail:
        c << col(F::Holder, "Adı Soyadı") << col(F::Debit, "Borcu") << col(F::Credit, "Ödemesi")
          << col(F::Remaining, "Kalan Borcu") << col(F::Currency, "PB")
          << col(F::OwnerIdentity, "Sahibi TC") << col(F::ResidentIdentity, "Oturan TC");
        break;
    case BalanceListKind::TypedDetail:
        c << col(F::Holder, "Adı Soyadı") << col(F::Debit, "Borcu") << col(F::Credit, "Ödemesi")
          << col(F::Remaining, "Kalan Borcu") << col(F::Currency, "PB")
          << col(F::Type, "Gelir Türü");
        break;
    case BalanceListKind::TypedFlat:
        c << col(F::Owner, "Daire Sahibi") << col(F::Resident, "Dairede Oturan")
          << col(F::Debit, "Borç") << col(F::Credit, "Alacak") << col(F::Remaining, "Bakiye")
          << col(F::Currency, "PB") << col(F::Type, "Gelir Türü")
          << col(F::OwnerPhone, "Sahibi Telefon") << col(F::ResidentPhone, "Oturan Telefon");
        break;
    case BalanceListKind::GeneralFlat:
        // The currency column has no heading in this layout.
        c << col(F::Owner, "Daire Sahibi") << col(F::Resident, "Dairede Oturan")
          << col(F::Debit, "Borcu") << col(F::Credit, "Ödemesi") << col(F::Remaining, "Kalan Borcu")
          << col(F::Currency, "") << col(F::OwnerPhone, "Sahibi Telefon")
          << col(F::ResidentPhone, "Oturan Telefon");
        break;
    case BalanceListKind::TypedDetailSummary:
    case BalanceListKind::TypedFlatSummary:
        if (list.kind == BalanceListKind::TypedDetailSummary)
            c << col(F::Holder, "Adı Soyadı");
        else
            c << col(F::Owner, "Daire Sahibi") << col(F::Resident, "Dairede Oturan");
        for (int i = 0; i < list.types.size(); ++i)
            c << BalanceColumn{F::TypeBalance, list.types.at(i), i};
        c << col(F::Currency, "PB");
        break;
    }
    return c;
}

const char *titleText(BalanceListKind kind)
{
    switch (kind) {
    case BalanceListKind::GeneralDetail:
        return " Tarihi İtibarı İle Üye Hesap Bakiyeleri - ";
    case BalanceListKind::TypedDetail:
        return " Tarihi İtibarı İle Üye Gelir Türlü Hesap Bakiyeleri - ";
    case BalanceListKind::TypedFlat:
        return " Tarihi İtibarı İle Tüm Daire Gelir Türlü Hesap Bakiyeleri - ";
    case BalanceListKind::GeneralFlat:
        return " Tarihi İtibarı İle Tüm Daire Hesap Bakiyeleri - ";
    case BalanceListKind::TypedDetailSummary:
    case BalanceListKind::TypedFlatSummary:
        return " Tarihi İtibarı İle Üye Hesap Gelir Türlü Bakiyeleri - ";
    }
    // Reached only for a value outside the listed kinds; the title then has no kind text between
    // the date and the currency.
    return "";
}

// "TOPLAM TUTARLAR" stands left of the amounts: under the name (kinds 1, 2, 5) or under the
// resident (kinds 3, 4, 6).
int labelColumn(BalanceListKind kind)
{
    // Worked: in GeneralDetail the columns run 3 Dış Kapı, 4 Blok, 5 Daire, 6 Adı Soyadı, so 6 is
    // the name; the flat kinds put Daire Sahibi in 6 and Dairede Oturan in 7.
    return isHolderKind(kind) ? 6 : 7;
}

// A currency inside a formula's string: its quotes doubled.
QString formulaText(const QString &text)
{
    QString quoted = text;
    // Example: a currency typed A"B becomes "A""B" in the formula, so its quote does not end the
    // string early.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString balanceSheetTitle(BalanceListKind kind, const QDate &reportDate,
                          const ListRestriction &currency)
{
    // A restriction that is ticked but blank after trimming falls back to the all-currencies text;
    // a filled one is shown as typed, untrimmed.
    const QString shown = currency.on && !currency.text.trimmed().isEmpty()
                              ? currency.text
                              : QStringLiteral("Tüm Para Birimleri");
    return formatDate(reportDate) + QString::fromUtf8(titleText(kind)) + shown;
}

void writeBalanceListSheet(SheetWriter &writer, const BalanceList &list,
                           const ListRestriction &currency, const SiteLetterhead &site)
{
    writer.writeText(1, 1, site.name);
    writer.writeText(2, 1, site.address);
    writer.writeText(3, 1, QStringLiteral("Tel: ") + site.phone);
    writer.writeText(kBalanceSheetTitleRow, 1,
                     balanceSheetTitle(list.kind, list.reportDate, currency));
    // Row 1, the site's name, is 14-point bold; rows 2 to the title row are 11-point bold.
    writer.formatRows(1, 1, CellStyle::makeBold(14));
    writer.formatRows(2, kBalanceSheetTitleRow, CellStyle::makeBold(11));

    const QList<BalanceColumn> columns = sheetColumns(list);
    const CellStyle bold = CellStyle::makeBold();
    writer.writeText(kBalanceSheetHeadingRow, 1, QStringLiteral("Sıra No"), bold);
    writer.writeText(kBalanceSheetHeadingRow, 2, QStringLiteral("Üye No"), bold);
    // Stays 0 unless a Currency column is met; it is read only by the per-currency lines of the
    // totals.
    int currencyColumn = 0;
    QList<int> amountColumns; // sheet column of each amount column
    QList<int> amountIndexes; // its index in columns
    for (int c = 0; c < columns.size(); ++c) {
        const BalanceColumn &column = columns.at(c);
        // Offset by 3 because A and B hold Sıra No and Üye No, so the first listed column lands in
        // C.
        const int sheetColumn = c + 3;
        // The headingless currency column of GeneralFlat leaves its heading cell blank.
        if (!column.caption.isEmpty())
            writer.writeText(kBalanceSheetHeadingRow, sheetColumn, column.caption, bold);
        if (column.field == BalanceField::Currency)
            currencyColumn = sheetColumn;
        if (isAmountField(column.field)) {
            amountColumns << sheetColumn;
            amountIndexes << c;
        }
    }
    // Bolds the whole heading row from A through the last listed column, blank heading cells
    // included.
    writer.formatRange(kBalanceSheetHeadingRow, 1, kBalanceSheetHeadingRow, int(columns.size()) + 2,
                       bold);

    // The data, and the sums of each currency in the order the rows bring them.
    const CellStyle amount = CellStyle::withFormat(QString::fromLatin1(kAmountFormat));
    QStringList currencies;
    QList<QList<Money>> sums;
    int row = kBalanceSheetFirstDataRow;
    for (const BalanceRow &r : list.rows) {
        // Total rows and rows without a positive flat number are neither written nor summed, and
        // they take no Sıra No, so the numbering has no gaps.
        if (r.total || r.flatNumber <= 0)
            continue;
        // The first written row, at kBalanceSheetFirstDataRow, gets Sıra No 1.
        writer.writeInteger(row, 1, row - kBalanceSheetFirstDataRow + 1);
        writer.writeInteger(row, 2, r.flatNumber);
        for (int c = 0; c < columns.size(); ++c) {
            const BalanceColumn &column = columns.at(c);
            if (isAmountField(column.field)) {
                writer.writeNumber(row, c + 3, balanceCellAmount(r, column).toDouble(), amount);
            } else {
                const QString text = balanceCellText(list.kind, r, column);
                if (!text.isEmpty())
                    writer.writeText(row, c + 3, text);
            }
        }
        // Currencies are kept in order of first appearance, each with one running Money per amount
        // column, default-constructed when the currency first shows up.
        qsizetype at = currencies.indexOf(r.currency);
        if (at < 0) {
            at = currencies.size();
            currencies << r.currency;
            sums << QList<Money>(amountIndexes.size());
        }
        // sums[at][i] follows amountColumns[i], which is how the totals loop pairs each sum with
        // its sheet column.
        for (int i = 0; i < amountIndexes.size(); ++i)
            sums[at][i] += balanceCellAmount(r, columns.at(amountIndexes.at(i)));
        ++row;
    }
    // With no written rows this is 6, one above the first data row.
    const int lastDataRow = row - 1;

    // "TOPLAM TUTARLAR" two rows below the data: one line, or one per currency, since
    // amounts of different currencies are never added together.
    const bool several = currencies.size() > 1;
    // No data rows still give one TOPLAM TUTARLAR line, its sums all zero.
    if (currencies.isEmpty()) {
        currencies << QString();
        sums << QList<Money>(amountIndexes.size());
    }
    const CellStyle boldAmount = amount.mergedWith(bold);
    row = lastDataRow + 2;
    const int firstTotalRow = row;
    for (int k = 0; k < currencies.size(); ++k) {
        writer.writeText(row, labelColumn(list.kind), QStringLiteral("TOPLAM TUTARLAR"), bold);
        if (several)
            writer.writeText(row, currencyColumn, currencies.at(k), bold);
        for (int i = 0; i < amountColumns.size(); ++i) {
            const int sheetColumn = amountColumns.at(i);
            const double value = sums.at(k).at(i).toDouble();
            // Without data rows there is no range to sum, so the value computed here is written as
            // a plain number instead of a formula.
            if (lastDataRow < kBalanceSheetFirstDataRow) {
                writer.writeNumber(row, sheetColumn, value, boldAmount);
                continue;
            }
            const auto range = [lastDataRow](int column) {
                return SheetWriter::cellName(kBalanceSheetFirstDataRow, column) + QLatin1Char(':') +
                       SheetWriter::cellName(lastDataRow, column);
            };
            // Example: with TL and USD rows in 7 to 12 of GeneralDetail, the USD line's Borcu cell
            // (column 7) sums column 7's rows 7 to 12 where column 10, the currency, equals "USD";
            // a single currency gets a plain SUM of column 7's rows 7 to 12.
            const QString formula =
                several ? QStringLiteral("=SUMIF(") + range(currencyColumn) + QLatin1Char(',') +
                              formulaText(currencies.at(k)) + QLatin1Char(',') +
                              range(sheetColumn) + QLatin1Char(')')
                        : QStringLiteral("=SUM(") + range(sheetColumn) + QLatin1Char(')');
            // The sum computed during the data pass goes along with the formula as its value.
            writer.writeFormula(row, sheetColumn, formula, value, boldAmount);
        }
        ++row;
    }
    // Bolds every total line from A through the last listed column.
    writer.formatRange(firstTotalRow, 1, row - 1, int(columns.size()) + 2, bold);
    // Applies the amount format from the first data row to the last total line, across the span
    // from the first to the last amount column.
    if (!amountColumns.isEmpty())
        writer.formatRange(kBalanceSheetFirstDataRow, amountColumns.first(), row - 1,
                           amountColumns.last(), amount);
    writer.fitColumnWidths(kBalanceSheetHeadingRow);
}

Result writeBalanceListExport(const QString &path, const BalanceList &list,
                              const ListRestriction &currency, const SiteLetterhead &site)
{
    SheetWriter writer(path);
    writeBalanceListSheet(writer, list, currency, site);
    // The result is what close returns, so a failure to save reaches the caller.
    return writer.close();
}

} // namespace dalvira
