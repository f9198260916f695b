/*
 * Turns loaded ledger data into printable reports and into plain text cells and CSV.
 * supplierBalancesReport lays out the firm balance list from SupplierBalances.
 * supplierDetailReport lays out one firm's movements from SupplierPanel, with or without the type
 * and document columns. The caption and cell helpers give the same figures as string lists, and
 * the CSV builders use them. Totals are always one line per currency; no grand total adds
 * currencies together.
 */
#include "suppliers/ledger/SupplierLedgerReports.h"

#include "book/ChoiceEntries.h"
#include "common/Formats.h"
#include "spreadsheet/CsvText.h"

namespace dalvira {

namespace {

// By default zero amounts are formatted with kAmountFormatNoZero, while the CSV builders pass
// kAmountFormat.
QString amountText(Money amount, const char *format = kAmountFormatNoZero)
{
    return formatAmount(amount.toDouble(), format);
}

void addLetterhead(Report &report, const SiteLetterhead &site, const QDateTime &printedAt)
{
    report.addPageHeaderText(QStringLiteral("SiteName"), site.name, 11, true);
    // The second site name line is added only when it is not blank. The footer shows the print
    // time.
    if (!site.name2.trimmed().isEmpty())
        report.addPageHeaderText(QStringLiteral("SiteName2"), site.name2, 10, true);
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

ReportValue amountOrEmpty(Money amount)
{
    // A zero debit or credit prints as an empty cell, while the balance column is always filled.
    return amount.isZero() ? ReportValue() : ReportValue(amount);
}

// A total row of the detail printout: caption in the description column.
ReportRow detailTotalRow(const QString &caption, const SupplierSums &sums, bool withTypeColumns)
{
    ReportRow row;
    row.total = true;
    // The values must match the column count: 8 with the type and document columns, 6 without. The
    // caption falls in the description column.
    if (withTypeColumns)
        row.values = {ReportValue(), ReportValue(), ReportValue(), caption,
                      sums.currency, sums.debit,    sums.credit,   sums.balance()};
    else
        row.values = {ReportValue(), caption,     sums.currency,
                      sums.debit,    sums.credit, sums.balance()};
    return row;
}

} // namespace

QStringList supplierReportChoices()
{
    // The order matters: supplierDetailReport takes entry 1 or 2 for its preview title.
    return {QStringLiteral("Cari Hesap Mizanı"), QStringLiteral("Cari Hesap Detay Muavin"),
            QStringLiteral("Cari Hesap Detay Muavin2")};
}

QString supplierCurrencyText(const QString &currency)
{
    // A blank currency is shown as the "all" entry in subtitles.
    return currency.trimmed().isEmpty() ? kAllEntry : currency.trimmed();
}

Report supplierBalancesReport(const SupplierBalances &balances, const SiteLetterhead &site,
                              const QDateTime &printedAt)
{
    Report report;
    report.previewTitle = QStringLiteral("Tolvek Rapor Önizleme - Cari Hesap Mizanı");
    addLetterhead(report, site, printedAt);
    report.addPageHeaderText(QStringLiteral("Title"), QStringLiteral("CARİ HESAP BAKİYELERİ"), 12,
                             true, Qt::AlignHCenter);
    report.addPageHeaderText(QStringLiteral("SubTitle"),
                             formatDate(balances.query.reportDate) +
                                 QStringLiteral(" Tarihi İtibarı İle Rapor - ") +
                                 supplierCurrencyText(balances.query.currency),
                             9, false, Qt::AlignHCenter);
    report.addColumn(QStringLiteral("FİRMA ADI"), 1);
    report.addColumn(QStringLiteral("PARA\nBİRİMİ"), 16).widthInMm = true;
    for (const char *caption : {"CARİ BORÇ", "CARİ ALACAK", "CARİ BAKİYE"}) {
        ReportColumn &column = report.addColumn(QString::fromUtf8(caption), 30, ColumnKind::Amount);
        column.widthInMm = true;
    }
    report.addColumn(QStringLiteral("BA"), 8).widthInMm = true;
    // Indices count from the name column: 1 is the currency and 5 is BA. Adding a column before
    // them shifts these indices.
    report.columns[1].alignment = Qt::AlignHCenter;
    report.columns[5].alignment = Qt::AlignHCenter;

    for (const SupplierBalanceRow &row : balances.rows)
        report.addRow({row.name, row.sums.currency, row.sums.debit, row.sums.credit,
                       row.sums.balance(), supplierSideMark(row.sums.balance())});
    // Currencies are never added together: one total line for each.
    report.summary.totalsCaption.clear();
    // Each total row has six values in column order, with "TOPLAM" in the name column.
    for (const SupplierSums &sums : balances.totals) {
        ReportRow total;
        total.total = true;
        total.values = {
            QStringLiteral("TOPLAM"),        sums.currency, sums.debit, sums.credit, sums.balance(),
            supplierSideMark(sums.balance())};
        report.summary.rows << total;
    }
    return report;
}

Report supplierDetailReport(const SupplierPanel &panel, const SiteLetterhead &site,
                            const QDateTime &printedAt, SupplierReportKind kind)
{
    // Every kind other than Detail2 gets the full column set.
    const bool full = kind != SupplierReportKind::Detail2;
    Report report;
    report.previewTitle =
        QStringLiteral("Tolvek Rapor Önizleme - ") + supplierReportChoices().at(full ? 1 : 2);
    addLetterhead(report, site, printedAt);
    report.addPageHeaderText(QStringLiteral("Title"),
                             panel.name + QStringLiteral(" CARİ HESAP HAREKETLERİ"), 12, true,
                             Qt::AlignHCenter);
    report.addPageHeaderText(QStringLiteral("SubTitle"),
                             formatDate(panel.query.from) + QLatin1Char('-') +
                                 formatDate(panel.query.to) +
                                 QStringLiteral(" Tarihleri Arası Hareket Raporu - ") +
                                 supplierCurrencyText(panel.query.currency),
                             9, false, Qt::AlignHCenter);
    report.addColumn(QStringLiteral("İŞLEM TARİHİ"), 20, ColumnKind::Date).widthInMm = true;
    if (full) {
        report.addColumn(QStringLiteral("İŞLEM TÜRÜ"), 25).widthInMm = true;
        report.addColumn(QStringLiteral("BELGE NO"), 16).widthInMm = true;
    }
    report.addColumn(QStringLiteral("AÇIKLAMA"), 1);
    report.addColumn(QStringLiteral("PARA\nBİRİMİ"), 12).widthInMm = true;
    report.columns.last().alignment = Qt::AlignHCenter;
    for (const char *caption : {"BORÇ", "ALACAK", "BAKİYE"}) {
        ReportColumn &column = report.addColumn(QString::fromUtf8(caption), 24, ColumnKind::Amount);
        column.widthInMm = true;
    }

    // The value order must follow the columns added above, which differ between the two column
    // sets.
    for (const SupplierMovementRow &m : panel.movements) {
        if (full)
            report.addRow({m.date, m.type, m.document, m.description, m.currency,
                           amountOrEmpty(m.debit), amountOrEmpty(m.credit), m.balance});
        else
            report.addRow({m.date, m.description, m.currency, amountOrEmpty(m.debit),
                           amountOrEmpty(m.credit), m.balance});
    }
    report.summary.totalsCaption.clear();
    // The summary lists totals, then period totals, then carry-over, each with one row per
    // currency.
    for (const SupplierSums &sums : panel.totals)
        report.summary.rows << detailTotalRow(QStringLiteral("Toplam"), sums, full);
    for (const SupplierSums &sums : panel.periodTotals)
        report.summary.rows << detailTotalRow(QStringLiteral("Dönem İşlem Detayları"), sums, full);
    for (const SupplierSums &sums : panel.carryOver)
        report.summary.rows << detailTotalRow(QStringLiteral("Devir"), sums, full);
    return report;
}

QStringList supplierBalanceCaptions()
{
    return {
        QStringLiteral("Kodu"),        QStringLiteral("Firma Adı"),     QStringLiteral("Cinsi"),
        QStringLiteral("Borç Tutarı"), QStringLiteral("Alacak Tutarı"), QStringLiteral("Bakiye"),
        QStringLiteral("BA")};
}

QStringList supplierBalanceCells(const SupplierBalanceRow &row, const char *format)
{
    return {row.code,
            row.name,
            row.sums.currency,
            amountText(row.sums.debit, format),
            amountText(row.sums.credit, format),
            amountText(row.sums.balance(), format),
            supplierSideMark(row.sums.balance())};
}

QStringList supplierTotalCaptions()
{
    return {QStringLiteral("Para Cinsi Toplamı"), QStringLiteral("Borç Tutarı"),
            QStringLiteral("Alacak Tutarı"), QStringLiteral("Bakiye"), QStringLiteral("BA")};
}

QStringList supplierTotalCells(const SupplierSums &sums)
{
    return {sums.currency, amountText(sums.debit), amountText(sums.credit),
            amountText(sums.balance()), supplierSideMark(sums.balance())};
}

QStringList supplierMovementCaptions()
{
    return {QStringLiteral("İşlem Tarihi"),  QStringLiteral("İşlem"), QStringLiteral("Belge"),
            QStringLiteral("Açıklama"),      QStringLiteral("Cinsi"), QStringLiteral("Borç Tutarı"),
            QStringLiteral("Alacak Tutarı"), QStringLiteral("Bakiye")};
}

QStringList supplierMovementCells(const SupplierMovementRow &row, const char *format)
{
    // A zero debit or credit is left as an empty cell, while the balance is always written.
    return {formatDate(row.date),
            row.type,
            row.document,
            row.description,
            row.currency,
            row.debit.isZero() ? QString() : amountText(row.debit, format),
            row.credit.isZero() ? QString() : amountText(row.credit, format),
            amountText(row.balance, format)};
}

QString supplierBalancesCsv(const SupplierBalances &balances)
{
    QString text = csvLine(supplierBalanceCaptions());
    for (const SupplierBalanceRow &row : balances.rows)
        text += csvLine(supplierBalanceCells(row, kAmountFormat));
    // Total lines reuse the row cells, with "TOPLAM" in the code cell and an empty name.
    for (const SupplierSums &sums : balances.totals) {
        SupplierBalanceRow total;
        total.code = QStringLiteral("TOPLAM");
        total.sums = sums;
        text += csvLine(supplierBalanceCells(total, kAmountFormat));
    }
    return text;
}

QString supplierPanelCsv(const SupplierPanel &panel)
{
    QString text = csvLine(supplierMovementCaptions());
    const auto sumsLine = [](const QString &caption, const SupplierSums &sums) {
        // Sums lines use Money::toText instead of the formatted amount. They have eight cells to
        // match the movement captions, with the caption in the description column.
        return csvLine({QString(), QString(), QString(), caption, sums.currency,
                        sums.debit.toText(), sums.credit.toText(), sums.balance().toText()});
    };
    // In the CSV the carry-over comes before the movements, unlike the printed report, which lists
    // it last.
    for (const SupplierSums &sums : panel.carryOver)
        text += sumsLine(QStringLiteral("Devir"), sums);
    for (const SupplierMovementRow &row : panel.movements)
        text += csvLine(supplierMovementCells(row, kAmountFormat));
    for (const SupplierSums &sums : panel.totals)
        text += sumsLine(QStringLiteral("Toplam"), sums);
    for (const SupplierSums &sums : panel.periodTotals)
        text += sumsLine(QStringLiteral("Dönem İşlem Detayları"), sums);
    return text;
}

} // namespace dalvira
