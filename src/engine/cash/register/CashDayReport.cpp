/*
 * Builds the printable day report of the cash register: a letterhead and title on every page, one
 * row per movement of the CashDay, then a foot of four total rows per currency. Every row, whether
 * a movement or a foot line, lists its cells in the order of the Column enum. So footRow, the
 * movement loop and the five addColumn calls must keep the same sequence.
 */
#include "cash/register/CashDayReport.h"

#include "common/Formats.h"

namespace dalvira {

namespace {

// Positions of the five columns in the order they are added below; only Currency is used as an
// index here.
enum Column { Date, Currency, In, Out, Description };

// A line of the foot: its caption in the description column, the currency, and the figures
// under money in and money out.
ReportRow footRow(const QString &caption, const QString &currency, Money in,
                  std::optional<Money> out = std::nullopt)
{
    ReportRow row;
    row.total = true;
    // The date cell stays empty, and a missing out leaves ÇIKAN PARA empty, so the opening, net
    // and closing lines show a single figure under GİREN PARA.
    row.values = {ReportValue(), currency, in, out ? ReportValue(*out) : ReportValue(), caption};
    return row;
}

} // namespace

QString cashDayReportTitle(const QDate &day)
{
    return formatDate(day) + QStringLiteral(" KASA HAREKETLERİ");
}

Report cashDayReport(const CashDay &day, const SiteLetterhead &site, const QDateTime &printedAt,
                     CashDayReportKind kind)
{
    const bool detail = kind == CashDayReportKind::Detail;
    Report report;
    report.previewTitle = detail ? QStringLiteral("Tolvek Rapor Önizleme - Günlük Kasa Detay")
                                 : QStringLiteral("Tolvek Rapor Önizleme - Günlük Kasa Raporu");
    report.addPageHeaderText(QStringLiteral("SiteName"), site.name, 11, true);
    report.addPageHeaderText(QStringLiteral("SiteAddress"), site.addressAndPhoneLine());
    report.addPageHeaderText(QStringLiteral("Title"), cashDayReportTitle(day.day), 12, true,
                             Qt::AlignHCenter);
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    if (detail)
        report.rowHeightMm = 8; // room for the type under the description

    report.addColumn(QStringLiteral("İŞLEM TARİHİ"), 24, ColumnKind::Date).widthInMm = true;
    report.addColumn(QStringLiteral("PARA\nBİRİMİ"), 16).widthInMm = true;
    report.addColumn(QStringLiteral("GİREN\nPARA"), 30, ColumnKind::Amount).widthInMm = true;
    report.addColumn(QStringLiteral("ÇIKAN\nPARA"), 30, ColumnKind::Amount).widthInMm = true;
    report.addColumn(QStringLiteral("AÇIKLAMA"), 1);
    // Currency is index 1, the second column added above.
    report.columns[Currency].alignment = Qt::AlignHCenter;

    for (const CashMovementRow &m : day.movements) {
        QString description = m.description;
        if (detail)
            description += QLatin1Char('\n') + m.type;
        // A zero side prints as an empty cell, so a movement shows only its in or its out.
        report.addRow({m.date, m.currency, m.in.isZero() ? ReportValue() : ReportValue(m.in),
                       m.out.isZero() ? ReportValue() : ReportValue(m.out), description});
    }

    report.summary.totalsCaption.clear();
    // Each currency adds four lines in the order of day.totals: with opening 100, in 50 and out 30
    // they read 100, then 50 and 30, then net 20, then closing 120.
    for (const CashDayTotal &total : day.totals) {
        report.summary.rows << footRow(QStringLiteral("GÜN BAŞI KASA MEVCUDU"), total.currency,
                                       total.opening);
        report.summary.rows << footRow(QStringLiteral("GÜNE AİT KASA TOPLAMLARI"), total.currency,
                                       total.in, total.out);
        report.summary.rows << footRow(QStringLiteral("GÜNİÇİ KASA NETİ"), total.currency,
                                       total.net());
        report.summary.rows << footRow(QStringLiteral("GÜN SONU DEVİR KASA MEVCUDU"),
                                       total.currency, total.closing());
    }
    return report;
}

} // namespace dalvira
