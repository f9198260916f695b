/*
 * Writes the interest-bearing statement spreadsheet. It starts with the shared statement heading,
 * then three carry-over rows (7 to 9) filled from NoticeFigures and the statement. The movement
 * lines follow from kInterestExportFirstLineRow, and after them a totals block placed by
 * interestExportTotalRow. The totals row holds SUM formulas, each passed together with the
 * statement's own totals. It is followed by a principal-only row and three interest rows, whose
 * captions and figures are chosen by overHistory. The sheet is finished and closed last, and the
 * close result is returned.
 */
#include "ledger/notices/InterestExports.h"

#include "common/Formats.h"
#include "ledger/StatementExport.h"
#include "ledger/notices/NoticeReports.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

// One-based column indices, so A is column 1 and K is column 11.
enum Col { A = 1, B, C, D, E, F, G, H, I, J, K };

} // namespace

int interestExportTotalRow(const Statement &statement)
{
    // Leaves one blank row after the last movement line: with 3 lines, rows 10 to 12 hold
    // movements and the total lands on 10 + 3 + 1 = 14.
    return kInterestExportFirstLineRow + int(statement.lines.size()) + 1;
}

Result writeInterestExport(const QString &path, const Statement &statement, const NoticeFigures &f,
                           bool overHistory, const SiteLetterhead &site)
{
    SheetWriter sheet(path);
    const CellStyle bold = CellStyle::makeBold();
    const QString currency = statement.filter.currency;

    writeStatementSheetHeading(sheet, statement, site);

    // Captions go in G, debit in H, credit in I, currency in J and balance in K; the same layout
    // is used for the three carry-over rows.
    auto sumsRow = [&](int row, const QString &caption, const LedgerSums &sums) {
        sheet.writeText(row, G, caption, bold);
        sheet.writeNumber(row, H, sums.debit.toDouble());
        sheet.writeNumber(row, I, sums.credit.toDouble());
        sheet.writeText(row, J, currency);
        sheet.writeNumber(row, K, sums.balance().toDouble());
    };
    sumsRow(7, QStringLiteral("FAİZSİZ DEVİR TOPLAMI"), f.carryPrincipal);
    sumsRow(8, QStringLiteral("DEVİR FAİZ TOPLAMI"), f.carryInterest);
    // Row 9 carries the whole carry-over and is where the SUM ranges start, so rows 7 and 8, which
    // split it into parts, are not counted a second time.
    sumsRow(9, QStringLiteral("FAİZ DAHİL DEVİR TOPLAMI"), statement.carryOver);

    const int row = writeStatementSheetLines(sheet, statement, kInterestExportFirstLineRow);
    // With no movement the sums cover the carry-over row alone.
    const int lastRow = std::max(row - 1, 9);
    // The row numbers are turned into text to splice into formulas; for example, a total row of 14
    // gives "=(H14-I14)" for the balance.
    const int total = interestExportTotalRow(statement);
    const QString last = QString::number(lastRow);
    const QString at = QString::number(total);
    sheet.writeText(total, G, QStringLiteral("TOPLAM TUTARLAR"));
    sheet.writeFormula(total, H, QStringLiteral("=SUM(H9:H") + last + QLatin1Char(')'),
                       statement.totals.debit.toDouble());
    sheet.writeFormula(total, I, QStringLiteral("=SUM(I9:I") + last + QLatin1Char(')'),
                       statement.totals.credit.toDouble());
    sheet.writeText(total, J, currency);
    sheet.writeFormula(total, K,
                       QStringLiteral("=(H") + at + QStringLiteral("-I") + at + QLatin1Char(')'),
                       statement.totals.balance().toDouble());
    // Bold is applied over A to K of the total row after its cells are written.
    sheet.formatRange(total, A, total, K, bold);

    // T less PI less CI, with debit and credit subtracted separately.
    const LedgerSums principal = f.principalTotals();
    sheet.writeText(total + 1, G, QStringLiteral("FAİZ HARİÇ TOPLAM TUTARLAR"), bold);
    sheet.writeNumber(total + 1, H, principal.debit.toDouble(), bold);
    sheet.writeNumber(total + 1, I, principal.credit.toDouble(), bold);
    sheet.writeText(total + 1, J, currency, bold);
    sheet.writeNumber(total + 1, K, principal.balance().toDouble(), bold);

    const double rate = f.request.monthlyRate;
    const QString rateText = plainNumber(rate, 4);
    // Captions and values are parallel three-item lists, indexed together by the loop below.
    const QStringList captions =
        overHistory ? QStringList{QStringLiteral("DEVİR TARİHİ ÖNCESİ DAHİL FAİZ (Aylık % ") +
                                      rateText + QStringLiteral(" )"),
                                  QStringLiteral("ÖDENEN FAİZ TOPLAMI"),
                                  QStringLiteral("FAİZ DAHİL TOPLAM BORÇ")}
                    : QStringList{QStringLiteral("DEVİRDEN SONRASI FAİZ TOPLAMI (Aylık % ") +
                                      rateText + QStringLiteral(" )"),
                                  QStringLiteral("DEVİR TARİHİNDEN SONRASI ÖDENEN FAİZ TOPLAMI"),
                                  QStringLiteral("FAİZ DAHİL TOPLAM BORCU")};
    const QList<Money> values =
        overHistory ? QList<Money>{f.interestOverHistory(), f.periodInterest.credit,
                                   f.debtWithInterestOverHistory()}
                    : QList<Money>{f.interestAfterCarryOver(), f.periodInterest.credit,
                                   f.debtWithInterestAfterCarryOver()};
    for (int i = 0; i < captions.size(); ++i) {
        // The interest rows occupy total + 2 to total + 4 and hold only a caption, a K amount and
        // the currency.
        sheet.writeText(total + 2 + i, G, captions.at(i), bold);
        sheet.writeNumber(total + 2 + i, K, values.at(i).toDouble(), bold);
        sheet.writeText(total + 2 + i, J, currency, bold);
    }

    finishStatementSheet(sheet);
    return sheet.close();
}

} // namespace dalvira
