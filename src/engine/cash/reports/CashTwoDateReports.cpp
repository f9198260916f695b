/*
 * Turns a period's cash movements, or its per-type totals, into Report objects for printing.
 * buildCashTwoDateReport reads the data with the dialog's filter and passes it to one of four
 * builders. Each builder first calls addCashReportHeader, then declares its columns, adds one row
 * per movement or per day, and finally appends bold total lines per currency through
 * addCashTotalLine. The anonymous helpers keep the column list and the value lists of the movement
 * layouts in step: movementValues and movementTotal must give exactly one value per column that
 * addMovementColumns adds for the same tableLayout.
 */
#include "cash/reports/CashTwoDateReports.h"

#include "book/ChoiceEntries.h"
#include "cash/register/CashCalendar.h"

#include <QLocale>
#include <map>

namespace dalvira {

namespace {

// These captions are shared by several reports, so the opening and closing lines read alike in
// each of them.
const QString kOpening = QStringLiteral("TARİH BAŞI KASA MEVCUDU");
const QString kClosing = QStringLiteral("TARİH SONU DEVİR KASA MEVCUDU");

// A side of a movement without money stays empty, as the list shows it.
ReportValue side(Money amount)
{
    // An empty value leaves the cell blank instead of printing zero. Total lines pass their Money
    // directly, so they still print zeros.
    return amount.isZero() ? ReportValue() : ReportValue(amount);
}

void addNumberColumn(Report &report)
{
    // The line-number column has no caption. Setting widthInMm on the column just added makes its
    // width a fixed 10 mm.
    report.addColumn(QString(), 10, ColumnKind::LineNumber).widthInMm = true;
}

void addMmColumn(Report &report, const QString &caption, double mm,
                 ColumnKind kind = ColumnKind::Text)
{
    // Setting widthInMm makes mm a width in millimetres. Columns added through report.addColumn
    // alone, such as AÇIKLAMA at 1.6, keep addColumn's default meaning of the width.
    report.addColumn(caption, mm, kind).widthInMm = true;
}

void addAmountColumn(Report &report, const QString &caption)
{
    // Totals are the report's own lines, one per currency: the columns are not summed across.
    addMmColumn(report, caption, 26, ColumnKind::Amount);
}

// The movement columns of "ikitariharasi" (and, with the type and document, of the table's
// print); a total line puts its caption under "AÇIKLAMA".
void addMovementColumns(Report &report, bool tableLayout)
{
    addNumberColumn(report);
    addMmColumn(report, QStringLiteral("İŞLEM TARİHİ"), 22, ColumnKind::Date);
    // The table layout adds BELGE here and the type-member column below, giving 8 columns instead
    // of 6. movementValues and movementTotal insert a value at the same two places.
    if (tableLayout)
        addMmColumn(report, QStringLiteral("BELGE"), 20);
    report.addColumn(QStringLiteral("AÇIKLAMA"), 1.6);
    if (tableLayout)
        report.addColumn(QStringLiteral("İŞLEM TÜRÜ - ÜYE ADI"), 1.2);
    addMmColumn(report, QStringLiteral("PARA\nBİRİMİ"), 16);
    addAmountColumn(report, QStringLiteral("GİREN\nPARA"));
    addAmountColumn(report, QStringLiteral("ÇIKAN\nPARA"));
}

QList<ReportValue> movementValues(const CashMovementRow &row, bool tableLayout)
{
    // The first value is left empty for the line-number column.
    QList<ReportValue> values{ReportValue(), row.date};
    if (tableLayout)
        values << row.documentNumber;
    values << row.description;
    if (tableLayout)
        values << row.type + QStringLiteral(" - ") + row.memberName;
    values << row.currency << side(row.in) << side(row.out);
    return values;
}

// A total line of the movement layouts: the caption under "AÇIKLAMA", the currency, the
// amounts in the money-in and money-out columns.
QList<ReportValue> movementTotal(bool tableLayout, const QString &caption, const QString &currency,
                                 const ReportValue &in, const ReportValue &out = {})
{
    // Two blank cells fill the number and date columns, plus a third for BELGE in the table
    // layout, so the caption lands under AÇIKLAMA.
    QList<ReportValue> values{ReportValue(), ReportValue()};
    if (tableLayout)
        values << ReportValue();
    values << caption;
    if (tableLayout)
        values << ReportValue();
    // out defaults to an empty value, so the opening, net and closing lines show one amount under
    // GİREN PARA and a blank under ÇIKAN PARA.
    values << currency << in << out;
    return values;
}

} // namespace

QString cashTwoDateTag(CashTwoDateReport kind)
{
    // Table breaks out of the switch and gets an empty QString.
    switch (kind) {
    case CashTwoDateReport::Movements:
        return QStringLiteral("ikitariharasi");
    case CashTwoDateReport::DayDetail:
        return QStringLiteral("ikitariharasidetay");
    case CashTwoDateReport::TypeTotals:
        return QStringLiteral("islemturu");
    case CashTwoDateReport::DayTotals:
        return QStringLiteral("guntoplamlari");
    case CashTwoDateReport::Table:
        break;
    }
    return {};
}

QList<CashDaySum> cashDaySums(const QList<CashMovementRow> &rows)
{
    // Keying by (date, currency) merges duplicate pairs and orders the result by date, then by
    // currency in QString order. Example: on one day the rows TL in 100, USD out 5 and TL out 40
    // give two sums: TL with in 100 and out 40, then USD with out 5.
    std::map<std::pair<QDate, QString>, CashDaySum> sums;
    for (const CashMovementRow &row : rows) {
        // operator[] default-constructs the entry the first time a pair is seen. Date and currency
        // are copied in on every row so that the entry carries them.
        CashDaySum &sum = sums[{row.date, row.currency}];
        sum.date = row.date;
        sum.currency = row.currency;
        sum.in += row.in;
        sum.out += row.out;
    }
    QList<CashDaySum> result;
    for (const auto &entry : sums)
        result << entry.second;
    return result;
}

QList<CashCurrencyBalance> cashBalancesOrZero(const CashPeriodMovements &movements)
{
    // A non-empty balance list is returned as it is; only an empty list is replaced by the zero
    // line.
    if (!movements.balances.isEmpty())
        return movements.balances;
    CashCurrencyBalance zero;
    // A filter without a currency means all currencies, and the single zero line then uses
    // kHomeCurrency.
    zero.currency = movements.filter.currency.value_or(kHomeCurrency);
    return {zero};
}

QString cashTwoDateTitle(const QDate &from, const QDate &to, const QString &suffix)
{
    // The suffix is appended with no separator, so each caller starts it with a space.
    return formatDate(from) + QStringLiteral(" - ") + formatDate(to) + suffix;
}

QString cashLongDate(const QDate &date)
{
    // The locale is fixed to Turkish whatever the system locale is, so MMMM always gives the
    // Turkish month name.
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(date, QStringLiteral("dd.MMMM.yyyy"));
}

void addCashReportHeader(Report &report, const SiteLetterhead &site, const QString &title,
                         const QDateTime &printedAt)
{
    // The print date is formatted once and used both in the page header and as footerText.
    const QString printed = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    report.addPageHeaderText(QStringLiteral("SiteName"), site.name, 12, true);
    report.addPageHeaderText(QStringLiteral("Printed"), printed, 9, false, Qt::AlignRight)
        .sameLine = true;
    const QStringList lines = site.lines();
    // The loop starts at index 1, so the first entry of site.lines() is skipped; site.name is
    // already written above. Each remaining line gets its own key: SiteLine1, SiteLine2 and so on.
    for (int i = 1; i < lines.size(); ++i)
        report.addPageHeaderText(QStringLiteral("SiteLine%1").arg(i), lines.at(i));
    report.addPageHeaderText(QStringLiteral("Title"), title, 11, true, Qt::AlignHCenter);
    report.footerText = printed;
    report.previewTitle = QStringLiteral("Tolvek Rapor Önizleme");
    report.summary.totalsCaption.clear();
    report.alternateShading = true;
}

void addCashTotalLine(Report &report, QList<ReportValue> values)
{
    // The line goes into summary.rows rather than the body, and it is marked as both a total and
    // bold.
    ReportRow row;
    row.values = std::move(values);
    row.total = true;
    row.bold = true;
    report.summary.rows << row;
}

Report cashMovementsReport(const CashPeriodMovements &movements, bool tableLayout,
                           const SiteLetterhead &site, const QDateTime &printedAt)
{
    Report report;
    // Only the table layout, which has two extra columns, is printed in landscape.
    if (tableLayout)
        report.orientation = QPageLayout::Landscape;
    addCashReportHeader(report, site,
                        cashTwoDateTitle(movements.from, movements.to,
                                         QStringLiteral(" TARİHLERİ ARASI KASA HAREKETLERİ")),
                        printedAt);
    addMovementColumns(report, tableLayout);
    for (const CashMovementRow &row : movements.rows)
        report.addRow(movementValues(row, tableLayout));
    // Four total lines are added per currency in a fixed order: the opening balance, the period's
    // in and out, the net, and the closing balance. With two currencies this gives eight lines,
    // grouped in the order of the balances list.
    for (const CashCurrencyBalance &b : cashBalancesOrZero(movements)) {
        addCashTotalLine(report, movementTotal(tableLayout, kOpening, b.currency, b.opening));
        addCashTotalLine(report,
                         movementTotal(tableLayout, QStringLiteral("GÜNE AİT KASA TOPLAMLARI"),
                                       b.currency, b.in, b.out));
        addCashTotalLine(report, movementTotal(tableLayout, QStringLiteral("GÜNİÇİ KASA NETİ"),
                                               b.currency, b.net()));
        addCashTotalLine(report, movementTotal(tableLayout, kClosing, b.currency, b.closing()));
    }
    return report;
}

Report cashDayDetailReport(const CashPeriodMovements &movements, const SiteLetterhead &site,
                           const QDateTime &printedAt)
{
    Report report;
    addCashReportHeader(report, site,
                        cashTwoDateTitle(movements.from, movements.to,
                                         QStringLiteral(" TARİHLERİ ARASI DETAY KASA HAREKETLERİ")),
                        printedAt);
    addNumberColumn(report);
    addMmColumn(report, QStringLiteral("İŞLEM TARİHİ"), 30, ColumnKind::Date);
    report.addColumn(QStringLiteral("AÇIKLAMA"), 1);
    addMmColumn(report, QStringLiteral("PARA\nBİRİMİ"), 16);
    addAmountColumn(report, QStringLiteral("GİREN\nPARA"));
    addAmountColumn(report, QStringLiteral("ÇIKAN\nPARA"));

    // Each day and currency: its total line, then its movements in order of entry.
    for (const CashDaySum &day : cashDaySums(movements.rows)) {
        // The day line shows the long date, the weekday followed by TOPLAMI, the currency and the
        // day's sums. Unlike movement rows, these sums are not passed through side(), so zeros
        // still print.
        ReportRow &line =
            report.addTotalRow({ReportValue(), cashLongDate(day.date),
                                turkishWeekdayName(day.date) + QStringLiteral(" TOPLAMI"),
                                day.currency, day.in, day.out});
        line.bold = true;
        // Every movement is scanned for each day sum. Movements keep their input order, so those
        // under a day appear in the order they were read.
        for (const CashMovementRow &row : movements.rows)
            if (row.date == day.date && row.currency == day.currency)
                report.addRow({ReportValue(), row.date, row.description, row.currency, side(row.in),
                               side(row.out)});
    }
    // This report closes with only the opening balance per currency, and its ÇIKAN PARA cell is
    // left empty.
    for (const CashCurrencyBalance &b : cashBalancesOrZero(movements))
        addCashTotalLine(
            report, {ReportValue(), ReportValue(), kOpening, b.currency, b.opening, ReportValue()});
    return report;
}

Report cashTypeTotalsReport(const QList<CashTypeTotal> &totals, const QDate &from, const QDate &to,
                            const SiteLetterhead &site, const QDateTime &printedAt)
{
    Report report;
    addCashReportHeader(
        report, site,
        cashTwoDateTitle(from, to,
                         QStringLiteral(" TARİHLERİ ARASI İŞLEM TÜRLERİNE GÖRE KASA TOPLAMLARI")),
        printedAt);
    addNumberColumn(report);
    report.addColumn(QStringLiteral("İŞLEM TÜRÜ"), 1);
    addMmColumn(report, QStringLiteral("PARA\nBİRİMİ"), 16);
    addAmountColumn(report, QStringLiteral("GİREN\nPARA"));
    addAmountColumn(report, QStringLiteral("ÇIKAN\nPARA"));
    addAmountColumn(report, QStringLiteral("GİREN - ÇIKAN\nPARA"));

    // Each type arrives with its own currency. The map adds the amounts up per currency and orders
    // the total lines by currency string.
    std::map<QString, CashTypeTotal> perCurrency;
    for (const CashTypeTotal &total : totals) {
        report.addRow(
            {ReportValue(), total.type, total.currency, total.in, total.out, total.net()});
        CashTypeTotal &sum = perCurrency[total.currency];
        sum.in += total.in;
        sum.out += total.out;
    }
    // With no totals at all, operator[] inserts a default entry for kHomeCurrency so that one
    // total line still prints.
    if (perCurrency.empty())
        perCurrency[kHomeCurrency];
    for (const auto &[currency, sum] : perCurrency)
        addCashTotalLine(report, {ReportValue(), QStringLiteral("DÖNEME AİT KASA TOPLAMLARI"),
                                  currency, sum.in, sum.out, sum.net()});
    return report;
}

Report cashDayTotalsReport(const CashPeriodMovements &movements, const SiteLetterhead &site,
                           const QDateTime &printedAt)
{
    Report report;
    addCashReportHeader(report, site,
                        cashTwoDateTitle(movements.from, movements.to,
                                         QStringLiteral(" TARİHLERİ ARASI GÜNLÜK KASA TOPLAMLARI")),
                        printedAt);
    addNumberColumn(report);
    // The total lines' captions take the date column: it is the wider one.
    report.addColumn(QStringLiteral("İŞLEM TARİHİ"), 2.4);
    report.addColumn(QStringLiteral("İŞLEM GÜNÜ"), 1);
    addMmColumn(report, QStringLiteral("PARA\nBİRİMİ"), 16);
    addAmountColumn(report, QStringLiteral("GİREN\nPARA"));
    addAmountColumn(report, QStringLiteral("ÇIKAN\nPARA"));
    addAmountColumn(report, QStringLiteral("GİREN-ÇIKAN\nPARA"));

    for (const CashDaySum &day : cashDaySums(movements.rows))
        report.addRow({ReportValue(), cashLongDate(day.date), turkishWeekdayName(day.date),
                       day.currency, day.in, day.out, day.in - day.out});
    // For each currency the lines are the opening balance, the period's in and out, and the
    // closing balance; cells that do not apply to a line stay empty.
    for (const CashCurrencyBalance &b : cashBalancesOrZero(movements)) {
        addCashTotalLine(report, {ReportValue(), kOpening, ReportValue(), b.currency, b.opening,
                                  ReportValue(), ReportValue()});
        addCashTotalLine(report, {ReportValue(), QStringLiteral("DÖNEME AİT KASA TOPLAMLARI"),
                                  ReportValue(), b.currency, b.in, b.out, ReportValue()});
        addCashTotalLine(report, {ReportValue(), kClosing, ReportValue(), b.currency, b.closing(),
                                  ReportValue(), ReportValue()});
    }
    return report;
}

ResultOf<Report> buildCashTwoDateReport(const QSqlDatabase &db, CashTwoDateReport kind,
                                        const QDate &from, const QDate &to,
                                        const CashRegisterFilter &filter,
                                        const SiteLetterhead &site, const QDateTime &printedAt)
{
    // Type totals come from a separate read, so this kind returns before any movements are loaded.
    // A failed read passes its message on unchanged.
    if (kind == CashTwoDateReport::TypeTotals) {
        const ResultOf<QList<CashTypeTotal>> totals = buildCashTypeTotals(db, from, to, filter);
        if (!totals)
            return ResultOf<Report>::failure(totals.message());
        return cashTypeTotalsReport(totals.value(), from, to, site, printedAt);
    }
    const ResultOf<CashPeriodMovements> movements = buildCashPeriodMovements(db, from, to, filter);
    if (!movements)
        return ResultOf<Report>::failure(movements.message());
    // Movements, and any kind not listed here, fall to the default case: the portrait list without
    // the document and type columns.
    switch (kind) {
    case CashTwoDateReport::DayDetail:
        return cashDayDetailReport(movements.value(), site, printedAt);
    case CashTwoDateReport::DayTotals:
        return cashDayTotalsReport(movements.value(), site, printedAt);
    case CashTwoDateReport::Table:
        return cashMovementsReport(movements.value(), true, site, printedAt);
    default:
        return cashMovementsReport(movements.value(), false, site, printedAt);
    }
}

} // namespace dalvira
