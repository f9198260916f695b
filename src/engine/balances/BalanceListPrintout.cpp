/*
 * Turns a balance list of the four non-pivot kinds into a Report for printing. printedColumns
 * chooses the kind's columns and captions, printedWidth sizes them, and printedValue reads each
 * cell through the shared balance column helpers. balanceListReport sets up the letterhead, title,
 * column kinds and carried-total captions, then adds one row per non-total balance row, with the
 * currency column as the report's sum key.
 */
#include "balances/BalanceListPrintout.h"

#include "balances/BalanceListColumns.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"

namespace dalvira {

namespace {

// The printed columns are the list's own fields, plus the line number "SN" of kind 1.
struct PrintedColumn
{
    BalanceField field;
    const char *caption;
    // Set only for GeneralDetail's SN column, which shares the Number field with KAYIT NO but
    // takes no value from the row.
    bool lineNumber = false;
};

QList<PrintedColumn> printedColumns(BalanceListKind kind)
{
    using F = BalanceField;
    // The three amount columns every printed kind shows, in this order.
    const QList<PrintedColumn> amounts{
        {F::Debit, "BORCU"}, {F::Credit, "ÖDEMESİ"}, {F::Remaining, "KALAN BORCU"}};
    QList<PrintedColumn> c;
    switch (kind) {
    case BalanceListKind::GeneralDetail:
        // Number appears twice here: once as the SN line number, once as KAYIT NO showing the flat
        // number.
        c << PrintedColumn{F::Number, "SN", true} << PrintedColumn{F::Block, "Blok"}
          << PrintedColumn{F::Flat, "Daire"} << PrintedColumn{F::Number, "KAYIT NO"}
          << PrintedColumn{F::Holder, "ADI SOYADI"};
        c << amounts;
        c << PrintedColumn{F::Currency, "PB"};
        break;
    case BalanceListKind::TypedDetail:
        c << PrintedColumn{F::Number, "ÜYE NO"} << PrintedColumn{F::Holder, "ADI SOYADI"};
        c << amounts;
        c << PrintedColumn{F::Currency, "PB"} << PrintedColumn{F::Type, "GELİR TÜRÜ"};
        break;
    case BalanceListKind::TypedFlat:
        c << PrintedColumn{F::Number, "KAYIT NO"} << PrintedColumn{F::Block, "Blok"}
          << PrintedColumn{F::Flat, "Daire"} << PrintedColumn{F::Owner, "DAİRE SAHİBİ"}
          << PrintedColumn{F::Resident, "DAİREDE OTURAN"};
        c << amounts;
        c << PrintedColumn{F::Currency, "PB"} << PrintedColumn{F::Type, "GELİR TÜRÜ"};
        break;
    case BalanceListKind::GeneralFlat:
        c << PrintedColumn{F::Number, "ÜYE NO"} << PrintedColumn{F::Owner, "DAİRE SAHİBİ"}
          << PrintedColumn{F::Resident, "DAİREDE OTURAN"};
        c << amounts;
        c << PrintedColumn{F::Currency, "PB"};
        break;
    // The pivot kinds get no columns; balanceListReport returns before asking for them.
    default:
        break;
    }
    return c;
}

// Shares of the paper's width: names get the room, codes and currencies little.
double printedWidth(const PrintedColumn &column)
{
    // Checked before the field, since the SN column's field, Number, would otherwise get 1.3.
    if (column.lineNumber)
        return 0.6;
    switch (column.field) {
    case BalanceField::Currency:
        return 0.7;
    case BalanceField::Block:
    case BalanceField::Flat:
        return 0.8;
    case BalanceField::Number:
        return 1.3;
    case BalanceField::Holder:
    case BalanceField::Owner:
    case BalanceField::Resident:
        return 2.6;
    case BalanceField::Type:
        return 1.8;
    default:
        return 1.6;
    }
}

ReportValue printedValue(BalanceListKind kind, const BalanceRow &row, const PrintedColumn &column)
{
    if (column.lineNumber)
        return {}; // numbered by the report
    // The balance helpers take a BalanceColumn; this one is built with only the field set, a blank
    // caption and index -1.
    const BalanceColumn shown{column.field, QString(), -1};
    if (isAmountField(column.field))
        return balanceCellAmount(row, shown);
    if (column.field == BalanceField::Number)
        return ReportValue(row.flatNumber);
    return balanceCellText(kind, row, shown);
}

bool hasDigits(const QString &text)
{
    // One digit is enough, so a partly filled mask is kept as the phone.
    for (const QChar ch : text) {
        if (ch.isDigit())
            return true;
    }
    return false;
}

} // namespace

bool hasBalancePrintout(BalanceListKind kind)
{
    return !isTypePivotKind(kind);
}

QString balancePrintoutTitle(const QDate &reportDate, const ListRestriction &currency)
{
    const QString shown = currency.on && !currency.text.trimmed().isEmpty()
                              ? currency.text
                              : QStringLiteral("TÜM PB");
    return formatDate(reportDate) + QStringLiteral(" TARİHLİ ÜYE HESAP BAKİYELERİ - ") + shown;
}

std::optional<Report> balanceListReport(const BalanceList &list, const ListRestriction &currency,
                                        const SiteLetterhead &site, const QDateTime &printedAt)
{
    if (!hasBalancePrintout(list.kind))
        return std::nullopt;
    const QList<PrintedColumn> columns = printedColumns(list.kind);

    Report report;
    report.previewTitle = QStringLiteral("Tolvek Rapor Önizleme - Hesap Hareket Raporu");
    report.addTitleText(QStringLiteral("firma_unvani_1"), site.name, 12, true);
    // The print time's entry is flagged sameLine, so it goes on the site name's line, aligned
    // right.
    report
        .addTitleText(QStringLiteral("PrintedAt"),
                      printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")), 8, false,
                      Qt::AlignRight)
        .sameLine = true;
    // The telephone keeps its entry mask when empty: "(___) ___ __ __" is no number.
    const QString phone = hasDigits(site.phone) ? site.phone.trimmed() : QString();
    report.addTitleText(QStringLiteral("Address"),
                        joinNonEmpty({site.addressLine(), phone}, QStringLiteral(" ")));
    report.addTitleText(QStringLiteral("Title"), balancePrintoutTitle(list.reportDate, currency),
                        11, true, Qt::AlignHCenter);
    report.alternateShading = true;

    for (const PrintedColumn &column : columns) {
        const bool amount = isAmountField(column.field);
        // The kind is chosen in this order: the SN line number, then the amount fields, then the
        // Number field as an integer, anything else as text.
        ColumnKind kind = ColumnKind::Text;
        if (column.lineNumber)
            kind = ColumnKind::LineNumber;
        else if (amount)
            kind = ColumnKind::Amount;
        else if (column.field == BalanceField::Number)
            kind = ColumnKind::Integer;
        report.addColumn(QString::fromUtf8(column.caption), printedWidth(column), kind, amount);
        // Records the currency column's index in report.columns, taken right after adding it, as
        // the key the sums are kept under.
        if (column.field == BalanceField::Currency)
            report.sumKeyColumn = int(report.columns.size()) - 1;
    }

    // Carried totals are on from the first page, with a foot on the last page too.
    report.carried.enabled = true;
    report.carried.broughtForwardCaption = QStringLiteral("NAKLİ YEKÜN");
    report.carried.onFirstPage = true;
    report.carried.pageSumCaption = QStringLiteral("SAYFA TOPLAMI");
    report.carried.carriedCaption = QStringLiteral("GENEL TOPLAM");
    report.carried.footOnLastPage = true;
    report.summary.totalsCaption = QStringLiteral("TOPLAM");

    // Each remaining row gets one value per printed column, in the order printedColumns gave them.
    for (const BalanceRow &row : list.rows) {
        // The per-currency "Toplam" rows of the screen: the printout sums the rows itself.
        if (row.total)
            continue;
        QList<ReportValue> values;
        for (const PrintedColumn &column : columns)
            values << printedValue(list.kind, row, column);
        report.addRow(values);
    }
    return report;
}

} // namespace dalvira
