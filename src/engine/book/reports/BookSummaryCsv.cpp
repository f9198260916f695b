/*
 * Writes a BookSummary as CSV text, one csvLine at a time and block by block. It uses the same
 * method captions, method rows and result fields that paymentMethodCaptions, paymentMethodRows and
 * bookResultFields give the other outputs.
 */
#include "book/reports/BookSummaryCsv.h"

#include "spreadsheet/CsvText.h"

namespace dalvira {

namespace {

QString typeBlock(const QString &nameCaption, const QString &amountCaption,
                  const QList<BookTypeTotal> &lines, Money total)
{
    QString text = csvLine({nameCaption, amountCaption});
    for (const BookTypeTotal &line : lines)
        text += csvLine({line.type, line.amount.toText()});
    // The closing row shows the total that was passed in, the period sum, not a sum of the lines
    // above it.
    return text + csvLine({bookSummaryTotalCaption(), total.toText()});
}

} // namespace

QString bookSummaryCsv(const BookSummary &summary)
{
    QString text = typeBlock(QStringLiteral("Gelir Adı"), QStringLiteral("Gelir Tutarı"),
                             summary.income, summary.periodIncome);
    text += QLatin1Char('\n');
    text += typeBlock(QStringLiteral("Gider Adı"), QStringLiteral("Gider Tutarı"), summary.expense,
                      summary.periodExpense);
    text += QLatin1Char('\n');
    text += csvLine(QStringList{QStringLiteral("Ödeme Şekli")} + paymentMethodCaptions(summary));
    for (const MethodTableRow &row : paymentMethodRows(summary)) {
        QStringList cells = {row.caption};
        for (const Money &cell : row.cells)
            cells << cell.toText();
        text += csvLine(cells);
    }
    text += QLatin1Char('\n');
    // The seven result fields run across the row: one line of captions, then one line of their
    // amounts in the same order.
    QStringList captions, amounts;
    for (const CaptionedAmount &field : bookResultFields(summary)) {
        captions << field.caption;
        amounts << field.amount.toText();
    }
    return text + csvLine(captions) + csvLine(amounts);
}

} // namespace dalvira
