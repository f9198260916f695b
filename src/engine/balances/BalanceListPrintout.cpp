#include "balances/BalanceListPrintout.h"

#include "common/Formats.h"
#include "common/TextHelpers.h"

namespace dalvira {

namespace {

enum class Printed {
    LineNumber,
    Number,
    Block,
    Flat,
    Holder,
    Owner,
    Resident,
    Debit,
    Credit,
    Remaining,
    Currency,
    Type
};

struct PrintedColumn
{
    Printed field;
    const char *caption;
};

QList<PrintedColumn> printedColumns(BalanceListKind kind)
{
    using P = Printed;
    switch (kind) {
    case BalanceListKind::GeneralDetail:
        return {{P::LineNumber, "SN"},     {P::Block, "Blok"},
                {P::Flat, "Daire"},        {P::Number, "KAYIT NO"},
                {P::Holder, "ADI SOYADI"}, {P::Debit, "BORCU"},
                {P::Credit, "ÖDEMESİ"},    {P::Remaining, "KALAN BORCU"},
                {P::Currency, "PB"}};
    case BalanceListKind::TypedDetail:
        return {{P::Number, "ÜYE NO"},  {P::Holder, "ADI SOYADI"},     {P::Debit, "BORCU"},
                {P::Credit, "ÖDEMESİ"}, {P::Remaining, "KALAN BORCU"}, {P::Currency, "PB"},
                {P::Type, "GELİR TÜRÜ"}};
    case BalanceListKind::TypedFlat:
        return {{P::Number, "KAYIT NO"},
                {P::Block, "Blok"},
                {P::Flat, "Daire"},
                {P::Owner, "DAİRE SAHİBİ"},
                {P::Resident, "DAİREDE OTURAN"},
                {P::Debit, "BORCU"},
                {P::Credit, "ÖDEMESİ"},
                {P::Remaining, "KALAN BORCU"},
                {P::Currency, "PB"},
                {P::Type, "GELİR TÜRÜ"}};
    case BalanceListKind::GeneralFlat:
        return {{P::Number, "ÜYE NO"}, {P::Owner, "DAİRE SAHİBİ"}, {P::Resident, "DAİREDE OTURAN"},
                {P::Debit, "BORCU"},   {P::Credit, "ÖDEMESİ"},     {P::Remaining, "KALAN BORCU"},
                {P::Currency, "PB"}};
    default:
        return {};
    }
}

bool isAmount(Printed field)
{
    return field == Printed::Debit || field == Printed::Credit || field == Printed::Remaining;
}

// Shares of the paper's width: names get the room, codes and currencies little.
double printedWidth(Printed field)
{
    switch (field) {
    case Printed::LineNumber:
        return 0.6;
    case Printed::Currency:
        return 0.7;
    case Printed::Block:
    case Printed::Flat:
        return 0.8;
    case Printed::Number:
        return 1.3;
    case Printed::Holder:
    case Printed::Owner:
    case Printed::Resident:
        return 2.6;
    case Printed::Type:
        return 1.8;
    default:
        return 1.6;
    }
}

ReportValue printedValue(const BalanceRow &row, Printed field)
{
    switch (field) {
    case Printed::LineNumber:
        return {}; // numbered by the report
    case Printed::Number:
        return ReportValue(row.flatNumber);
    case Printed::Block:
        return row.block;
    case Printed::Flat:
        return row.flat;
    case Printed::Holder:
        return row.holder;
    case Printed::Owner:
        return row.owner;
    case Printed::Resident:
        return row.resident;
    case Printed::Debit:
        return row.debit;
    case Printed::Credit:
        return row.credit;
    case Printed::Remaining:
        return row.remaining();
    case Printed::Currency:
        return row.currency;
    case Printed::Type:
        return row.type;
    }
    return {};
}

bool hasDigits(const QString &text)
{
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
        ColumnKind kind = ColumnKind::Text;
        if (isAmount(column.field))
            kind = ColumnKind::Amount;
        else if (column.field == Printed::Number)
            kind = ColumnKind::Integer;
        else if (column.field == Printed::LineNumber)
            kind = ColumnKind::LineNumber;
        report.addColumn(QString::fromUtf8(column.caption), printedWidth(column.field), kind,
                         isAmount(column.field));
        if (column.field == Printed::Currency)
            report.sumKeyColumn = int(report.columns.size()) - 1;
    }

    report.carried.enabled = true;
    report.carried.broughtForwardCaption = QStringLiteral("NAKLİ YEKÜN");
    report.carried.onFirstPage = true;
    report.carried.pageSumCaption = QStringLiteral("SAYFA TOPLAMI");
    report.carried.carriedCaption = QStringLiteral("GENEL TOPLAM");
    report.carried.footOnLastPage = true;
    report.summary.totalsCaption = QStringLiteral("TOPLAM");

    for (const BalanceRow &row : list.rows) {
        // The per-currency "Toplam" rows of the screen: the printout sums the rows itself.
        if (row.total)
            continue;
        QList<ReportValue> values;
        for (const PrintedColumn &column : columns)
            values << printedValue(row, column.field);
        report.addRow(values);
    }
    return report;
}

} // namespace dalvira
