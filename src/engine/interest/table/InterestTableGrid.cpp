/*
 * Turns an InterestTable into the cells of its two grids: a summary row per account and a total
 * row per currency, then for one account a detail row per debit line with running sums and a
 * closing total. Each amount cell keeps its formatted text, and the value behind it is stored in
 * the row's numbers map, which the spreadsheet export reads. The rest are small helpers: captions,
 * hidden columns, title and heading texts, the circular account search and the readers of the
 * rounding and count fields.
 */
#include "interest/table/InterestTableGrid.h"

#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "interest/InterestTableCsv.h"

namespace dalvira {

namespace {

QString amountText(Money m)
{
    return formatAmount(m.toDouble(), kAmountFormatNoZero);
}

// Text and number are set together, because the export writes a cell as a number only when its
// column has an entry in numbers.
void setAmount(InterestGridRow &row, int column, Money m)
{
    row.cells[column] = amountText(m);
    row.numbers.insert(column, m.toDouble());
}

InterestGridRow emptyRow(InterestGridRow::Kind kind, int columns)
{
    // Every row starts with exactly `columns` empty cells, so callers can assign cells by column
    // index.
    InterestGridRow row;
    row.kind = kind;
    for (int i = 0; i < columns; ++i)
        row.cells << QString();
    return row;
}

} // namespace

QStringList interestSummaryGridCaptions()
{
    QStringList captions = interestSummaryCaptions();
    // Inserting at SummaryColumn::Currency puts "PB" at index 2 and moves each later caption one
    // place right.
    captions.insert(SummaryColumn::Currency, QStringLiteral("PB"));
    return captions;
}

QStringList interestDetailGridCaptions()
{
    return interestDetailCaptions()
           << QStringLiteral("Dönemi") << QStringLiteral("Kayıt No") << QStringLiteral("Sırala");
}

QList<int> interestSummaryHiddenColumns()
{
    return {SummaryColumn::OuterDoor, SummaryColumn::Block, SummaryColumn::Owner};
}

QList<int> interestDetailHiddenColumns()
{
    return {DetailColumn::PeriodKey, DetailColumn::Cid, DetailColumn::SortKey};
}

QList<InterestGridRow> interestSummaryRows(const InterestTable &table)
{
    QList<InterestGridRow> rows;
    for (int i = 0; i < table.accounts.size(); ++i) {
        const InterestAccount &a = table.accounts.at(i);
        InterestGridRow row = emptyRow(InterestGridRow::Kind::Account, SummaryColumn::Count);
        // account links the row back to table.accounts; the shown number counts from 1.
        row.account = i;
        row.cells[SummaryColumn::Number] = QString::number(i + 1);
        row.cells[SummaryColumn::Flat] = QString::number(a.flatNumber);
        row.cells[SummaryColumn::Currency] = a.currency;
        row.cells[SummaryColumn::OuterDoor] = a.outerDoor;
        row.cells[SummaryColumn::Block] = a.block;
        row.cells[SummaryColumn::FlatName] = a.flat;
        row.cells[SummaryColumn::Owner] = a.owner;
        row.cells[SummaryColumn::Resident] = a.resident;
        setAmount(row, SummaryColumn::Principal, a.principal);
        setAmount(row, SummaryColumn::Interest, a.interest);
        setAmount(row, SummaryColumn::Total, a.total());
        row.cells[SummaryColumn::OwnerIdentity] = a.ownerIdentity;
        row.cells[SummaryColumn::ResidentIdentity] = a.residentIdentity;
        row.cells[SummaryColumn::OwnerPhone] = a.ownerPhone;
        row.cells[SummaryColumn::ResidentPhone] = a.residentPhone;
        rows << row;
    }
    if (table.accounts.isEmpty())
        return rows;
    rows << emptyRow(InterestGridRow::Kind::Blank, SummaryColumn::Count);
    // Never one sum over two currencies: a total row per currency.
    for (const InterestTotal &t : table.totals) {
        InterestGridRow row = emptyRow(InterestGridRow::Kind::Total, SummaryColumn::Count);
        row.cells[SummaryColumn::Currency] = t.currency;
        row.cells[SummaryColumn::Resident] = QStringLiteral("Toplam");
        setAmount(row, SummaryColumn::Principal, t.principal);
        setAmount(row, SummaryColumn::Interest, t.interest);
        setAmount(row, SummaryColumn::Total, t.total());
        rows << row;
    }
    return rows;
}

QList<InterestGridRow> interestDetailRows(const InterestAccount &account)
{
    QList<InterestGridRow> rows;
    Money principal;
    Money interest;
    int number = 0;
    for (const InterestLine &l : account.lines) {
        // The sums grow line by line, so a row's sum columns cover that line and every line before
        // it: principals of 100 and 50 give 100, then 150.
        principal += l.principal;
        interest += l.interest;
        InterestGridRow row = emptyRow(InterestGridRow::Kind::Account, DetailColumn::Count);
        row.cells[DetailColumn::Number] = QString::number(++number);
        row.cells[DetailColumn::Period] = interestPeriodText(l.date);
        setAmount(row, DetailColumn::Principal, l.principal);
        row.cells[DetailColumn::Days] = formatAmount(l.days, "#,###");
        row.numbers.insert(DetailColumn::Days, l.days);
        setAmount(row, DetailColumn::Interest, l.interest);
        setAmount(row, DetailColumn::Total, l.total());
        setAmount(row, DetailColumn::PrincipalSum, principal);
        setAmount(row, DetailColumn::InterestSum, interest);
        setAmount(row, DetailColumn::GrandSum, principal + interest);
        row.cells[DetailColumn::Date] = formatDate(l.date);
        // The keys are zero-padded, so sorting these texts sorts the rows by date.
        row.cells[DetailColumn::PeriodKey] = l.date.toString(QStringLiteral("yyyyMM"));
        row.cells[DetailColumn::Cid] = QString::number(l.cid);
        row.cells[DetailColumn::SortKey] = l.date.toString(QStringLiteral("yyyyMMdd"));
        rows << row;
    }
    // The total row takes the account's own principal and interest, not the running sums.
    rows << emptyRow(InterestGridRow::Kind::Blank, DetailColumn::Count);
    InterestGridRow total = emptyRow(InterestGridRow::Kind::Total, DetailColumn::Count);
    total.cells[DetailColumn::Period] = QStringLiteral("Toplam");
    setAmount(total, DetailColumn::Principal, account.principal);
    setAmount(total, DetailColumn::Interest, account.interest);
    setAmount(total, DetailColumn::Total, account.total());
    rows << total;
    return rows;
}

QString interestDetailTitle(const InterestAccount &account)
{
    return account.resident + QStringLiteral(" (") + account.currency + QLatin1Char(')');
}

QString interestTableHeading(const InterestSettings &settings)
{
    return QStringLiteral("Rapor Tarihi:") + formatDate(settings.reportDate) +
           QStringLiteral(" - ") + interestRateLabel(settings.monthlyRate);
}

int findInterestAccount(const InterestTable &table, const QString &text, int current)
{
    const int count = int(table.accounts.size());
    const QString needle = turkishLower(text.trimmed());
    for (int visited = 1; visited <= count; ++visited) {
        // With no current account the search starts at index 0; otherwise it starts just after
        // current, and the modulo wraps it around. With 5 accounts and current 3, it visits 4, 0,
        // 1, 2 and finally 3 itself. With no accounts the loop never runs, so there is no modulo
        // by zero.
        const int i = (current < 0 ? visited - 1 : current + visited) % count;
        if (turkishLower(table.accounts.at(i).resident.trimmed()).contains(needle))
            return i;
    }
    return -1;
}

int interestRoundingDecimals(const QString &fieldText)
{
    bool ok = false;
    const int value = fieldText.trimmed().toInt(&ok);
    if (!ok || value < 0)
        return 2;
    // Example: "1" gives 1, "5" gives 2, and "x" or "-1" gives 2.
    return qMin(value, 2);
}

int interestMinimumCount(const QString &fieldText)
{
    bool ok = false;
    const int value = fieldText.trimmed().toInt(&ok);
    // Example: "4" gives 4, while "", "x" and "-3" give 0.
    return ok && value > 0 ? value : 0;
}

} // namespace dalvira
