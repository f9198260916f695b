/*
 * Prints one account's detail grid as fixed-width text inside a Report, with the site, the account
 * title and the heading above it and the print time at its foot. writeInterestDetailPdf builds one
 * such Report per account and renders them together as one PDF.
 */
#include "interest/table/InterestTablePrintout.h"

#include "interest/table/InterestTableGrid.h"
#include "report/ReportRenderer.h"

namespace dalvira {

namespace {

QString textLine(const QStringList &cells)
{
    // Only the number, period, principal, days, interest, total and date are printed, so a line is
    // 4 + 20 + 5 × 14 = 94 characters; longer text is not cut and pushes the rest of the line
    // right.
    QString line = cells.at(DetailColumn::Number).leftJustified(4) +
                   cells.at(DetailColumn::Period).leftJustified(20);
    for (int column :
         {int(DetailColumn::Principal), int(DetailColumn::Days), int(DetailColumn::Interest),
          int(DetailColumn::Total), int(DetailColumn::Date)})
        line += cells.at(column).rightJustified(14);
    return line;
}

} // namespace

QStringList interestDetailTextLines(const InterestAccount &account)
{
    QStringList lines;
    for (const InterestGridRow &row : interestDetailRows(account))
        lines << (row.kind == InterestGridRow::Kind::Blank ? QString() : textLine(row.cells));
    lines << QString();
    return lines;
}

QString interestDetailTextCaptions()
{
    // The captions go through the same layout, so they line up with the rows below them.
    return textLine(interestDetailGridCaptions());
}

Report interestDetailPrintout(const InterestTable &table, const InterestAccount &account,
                              const QString &siteName, const QDateTime &printedAt)
{
    Report report;
    report.previewTitle = QStringLiteral("Aylık Faiz Hesaplama Tablosu");
    if (!siteName.isEmpty())
        report.addTitleText(QStringLiteral("site"), siteName, 12, true);
    report.addTitleText(QStringLiteral("heading"),
                        QStringLiteral("Adı Soyadı: ") + interestDetailTitle(account) +
                            QStringLiteral(" - ") + interestTableHeading(table.settings),
                        10, true);
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    report.fixedHeaderLines = {interestDetailTextCaptions()};
    report.fixedLines = interestDetailTextLines(account);
    return report;
}

Result writeInterestDetailPdf(const QString &path, const InterestTable &table,
                              const QString &siteName, const QDateTime &printedAt)
{
    if (table.accounts.isEmpty())
        return Result::failure(QStringLiteral("Yazdırılacak daire yok."));
    QList<ReportRenderer> renderers;
    for (const InterestAccount &a : table.accounts)
        renderers.emplaceBack(interestDetailPrintout(table, a, siteName, printedAt));

    // The pointers are taken only once renderers is complete, since adding to the list can move
    // its elements.
    QList<const ReportRenderer *> pages;
    for (const ReportRenderer &r : renderers)
        pages << &r;
    return ReportRenderer::renderToPdf(pages, path);
}

} // namespace dalvira
