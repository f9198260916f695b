/*
 * Presents a built report in three ways: as an ExportSheet for the shared .xlsx writer, as caption
 * and cell texts for the grid, and as CSV built from those same texts. The sheet keeps typed
 * values and leaves total rows out, so the frame's own total row can sum the flagged amount
 * columns. The grid and CSV take every row, totals included, as formatted text. The sheet's
 * columns, the caption list and the cell list run in the same thirteen-column order.
 */
#include "interest/report/InterestReportExport.h"

#include "spreadsheet/CsvText.h"

namespace dalvira {

namespace {

QString shortDate(const QDate &date)
{
    // An invalid date gives an empty string, so a row without an average age shows a blank cell.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

ExportValue dateOrEmpty(const QDate &date)
{
    // A null date becomes an empty cell rather than a date value.
    return date.isValid() ? ExportValue(date) : ExportValue();
}

} // namespace

ExportSheet interestReportExportSheet(const InterestReport &report, const SiteLetterhead &site)
{
    const InterestReportSettings &s = report.settings;
    ExportSheet sheet;
    sheet.siteName = site.name;
    sheet.siteAddress = site.address;
    sheet.sitePhone = site.phone;
    sheet.title = QStringLiteral("Devir Tarihi:") + shortDate(s.carryOverDate) +
                  QStringLiteral(", Hesaplama Tarihi:") + shortDate(s.calculationDate) +
                  QStringLiteral(" Faiz Hesaplama Bilgileri ");
    // The title sits on row 4 and the headings on row 6, so account rows start on row 7.
    sheet.layout.titleRow = 4;
    sheet.layout.headingRow = 6;
    sheet.layout.numberCaption = QStringLiteral("Sıra No");

    auto column = [](const QString &caption, ExportKind kind, bool total = false) {
        ExportColumn c;
        c.caption = caption;
        c.kind = kind;
        c.total = total;
        return c;
    };
    // The third argument marks the amount columns the frame totals; the two date columns and the
    // text columns are not summed.
    sheet.columns = {
        column(QStringLiteral("Kayıt No"), ExportKind::Integer),
        column(QStringLiteral("Adı Soyadı"), ExportKind::Text),
        column(carryOverCaption(s.carryOverDate), ExportKind::Amount, true),
        column(QStringLiteral("Dönem Borç"), ExportKind::Amount, true),
        column(QStringLiteral("Ort. Vade"), ExportKind::Date),
        column(QStringLiteral("Dönem Alacak"), ExportKind::Amount, true),
        column(QStringLiteral("Ort. Vade"), ExportKind::Date),
        column(QStringLiteral("Dönem Faiz"), ExportKind::Amount, true),
        column(QStringLiteral("Dönem İşlenmiş Faiz"), ExportKind::Amount, true),
        column(QStringLiteral("Dönem Kalan Faiz"), ExportKind::Amount, true),
        column(QStringLiteral("Ödenmemiş Devir Faiz"), ExportKind::Amount, true),
        column(QStringLiteral("Toplam Faizli Borç"), ExportKind::Amount, true),
        column(QStringLiteral("PB"), ExportKind::Text),
    };

    for (const InterestReportRow &r : report.rows) {
        // Total rows and rows without a flat number stay out, or the frame's total row would count
        // them twice.
        if (r.total || r.flatNumber <= 0)
            continue;
        // The values follow the column list one by one, with amounts as Money and the flat number
        // as a 64-bit integer.
        sheet.rows << QList<ExportValue>{
            qint64(r.flatNumber),
            r.holder,
            r.carryBalance,
            r.periodDebit,
            dateOrEmpty(r.debitDate),
            r.periodCredit,
            dateOrEmpty(r.creditDate),
            r.netInterest,
            r.bookedInterest,
            r.remainingInterest,
            r.carryUnpaidInterest,
            r.totalWithInterest,
            r.currency.isEmpty() ? ExportValue() : ExportValue(r.currency),
        };
    }
    return sheet;
}

QStringList interestReportCaptions(const QDate &carryOverDate)
{
    return {QStringLiteral("No"),
            QStringLiteral("Adı Soyadı"),
            carryOverCaption(carryOverDate),
            QStringLiteral("Dön. Borç"),
            QStringLiteral("Ort. Vade"),
            QStringLiteral("Dön.Alacak"),
            QStringLiteral("Ort. Vade"),
            QStringLiteral("Dön. Faiz"),
            QStringLiteral("Dön.İşl. Faiz"),
            QStringLiteral("Dön.Kalan Faiz"),
            QStringLiteral("Devir Faiz"),
            QStringLiteral("Faizli Tüm Borç"),
            QStringLiteral("PB")};
}

QStringList interestReportCells(const InterestReportRow &r)
{
    // The order matches interestReportCaptions and the model's Column enum.
    return {r.total ? QString() : QString::number(r.flatNumber),
            r.holder,
            r.carryBalance.toText(),
            r.periodDebit.toText(),
            shortDate(r.debitDate),
            r.periodCredit.toText(),
            shortDate(r.creditDate),
            r.netInterest.toText(),
            r.bookedInterest.toText(),
            r.remainingInterest.toText(),
            r.carryUnpaidInterest.toText(),
            r.totalWithInterest.toText(),
            r.currency};
}

QString interestReportCsv(const InterestReport &report)
{
    // Unlike the .xlsx sheet, the CSV writes total rows too.
    QString text = csvLine(interestReportCaptions(report.settings.carryOverDate));
    for (const InterestReportRow &r : report.rows)
        text += csvLine(interestReportCells(r));
    return text;
}

Result writeInterestReportExport(const QString &path, const InterestReport &report,
                                 const SiteLetterhead &site)
{
    return writeExportFile(path, interestReportExportSheet(report, site));
}

} // namespace dalvira
