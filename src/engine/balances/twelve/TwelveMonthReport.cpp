/*
 * Builds the twelve-month debit and credit report from the ledger table in one grouped SQL query.
 * The query runs either per holder account or joined to the flat register, optionally split by
 * income type and limited to one currency. Each movement falls into a bucket: the carry-over
 * before the window, one of the twelve months, or after the window, which is dropped. Result rows
 * are merged per account key into TwelveMonthRow entries in query order. twelveMonthColumns lays
 * out the grid, and the cell text, colour, search, totals and CSV helpers all read rows through
 * those columns.
 */
#include "balances/twelve/TwelveMonthReport.h"

#include "common/BatchProgress.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/LedgerAmounts.h"
#include "spreadsheet/CsvText.h"
#include "storage/Sql.h"

#include <QHash>
#include <QSqlQuery>

namespace dalvira {

namespace {

const char *const kShortMonths[] = {"Oca.", "Şub.", "Mar.", "Nis.", "May.", "Haz.",
                                    "Tem.", "Ağu.", "Eyl.", "Eki.", "Kas.", "Ara."};

// Buckets of the grouped query: 0 the carry-over, 1 to 12 the months, 13 after the window.
constexpr int kAfterWindow = 13;

// The bucket of a movement from its stored date (yyyy-MM-dd, compared as text), given as the
// window's first day, the day after its last, and the month count of the first month minus one.
QString bucketExpression()
{
    // The three placeholders take the window's first day, the day after its last, and an offset.
    // For a window from 2025-05-01 the offset is 2025 * 12 + 5 - 1 = 24304. A movement on
    // 2025-05-10 then gives 24305 - 24304 = 1, and one on 2026-04-30 gives 24316 - 24304 = 12.
    return QStringLiteral("CASE WHEN islem_tarihi < ? THEN 0 WHEN islem_tarihi < ? THEN"
                          " CAST(substr(islem_tarihi, 1, 4) AS INTEGER) * 12"
                          " + CAST(substr(islem_tarihi, 6, 2) AS INTEGER) - ? ELSE 13 END");
}

void bindWindow(const TwelveMonthPeriod &w, QVariantList &params)
{
    // The values are appended in the order the ? marks appear in bucketExpression. That expression
    // comes before any WHERE placeholder in both queries, so this must run before the currency
    // parameter is added.
    params << isoDate(w.firstDay) << isoDate(w.accountDate.addDays(1))
           << w.firstDay.year() * 12 + w.firstDay.month() - 1;
}

QString holderQuery(bool typed, const QString &currency, const TwelveMonthPeriod &w,
                    QVariantList &params)
{
    // The same column text is used in both SELECT and GROUP BY, so each grouped row is one account
    // and one bucket.
    QString account = QStringLiteral("sicil_kodu, adi_soyadi, para_cinsi");
    if (typed)
        account += QStringLiteral(", COALESCE(aidat_turu, '')");
    QString sql = QStringLiteral("SELECT ") + account + QStringLiteral(", ") + bucketExpression() +
                  QStringLiteral(" AS bucket, SUM(") + ledgerKurus(LedgerAmount::Debit) +
                  QStringLiteral("), SUM(") + ledgerKurus(LedgerAmount::Credit) +
                  QStringLiteral(") FROM sicilcarihar NOT INDEXED");
    bindWindow(w, params);
    if (!currency.isEmpty()) {
        sql += QStringLiteral(" WHERE para_cinsi = ?");
        params << currency;
    }
    sql += QStringLiteral(" GROUP BY ") + account + QStringLiteral(", bucket");
    sql += QStringLiteral(" ORDER BY sicil_kodu, adi_soyadi COLLATE TURKISH, para_cinsi");
    if (typed)
        sql += QStringLiteral(", 4 COLLATE TURKISH");
    return sql;
}

// The ledger is summed per flat, currency (type) and bucket before it meets the flat register,
// so a few thousand account rows are joined instead of every movement.
QString flatQuery(bool typed, const QString &currency, const TwelveMonthPeriod &w,
                  QVariantList &params)
{
    QString inner = QStringLiteral("sicil_kodu, para_cinsi");
    if (typed)
        inner += QStringLiteral(", COALESCE(aidat_turu, '')");
    QString sub = QStringLiteral("(SELECT sicil_kodu, para_cinsi");
    if (typed)
        sub += QStringLiteral(", COALESCE(aidat_turu, '') AS tur");
    sub += QStringLiteral(", ") + bucketExpression() + QStringLiteral(" AS bucket, SUM(") +
           ledgerKurus(LedgerAmount::Debit) + QStringLiteral(") AS borc_kurus, SUM(") +
           ledgerKurus(LedgerAmount::Credit) +
           QStringLiteral(") AS alacak_kurus FROM sicilcarihar NOT INDEXED");
    bindWindow(w, params);
    if (!currency.isEmpty()) {
        sub += QStringLiteral(" WHERE para_cinsi = ?");
        params << currency;
    }
    sub += QStringLiteral(" GROUP BY ") + inner + QStringLiteral(", bucket) A");

    // The name columns are grouped alongside the flat, so each output row carries them and the
    // first row of a flat can fill them in.
    QString groups = QStringLiteral("B.sicil_kodu, B.hid, B.adi, B.soyadi, B.oturan_adi,"
                                    " B.oturan_soyadi, A.para_cinsi");
    if (typed)
        groups += QStringLiteral(", A.tur");
    QString sql = QStringLiteral("SELECT ") + groups +
                  QStringLiteral(", A.bucket, SUM(A.borc_kurus), SUM(A.alacak_kurus) FROM ") + sub +
                  QStringLiteral(" JOIN siciltablo B ON A.sicil_kodu = B.sicil_kodu GROUP BY ") +
                  groups + QStringLiteral(", A.bucket ORDER BY B.sicil_kodu, B.hid, A.para_cinsi");
    if (typed)
        sql += QStringLiteral(", A.tur COLLATE TURKISH");
    return sql;
}

void addToBucket(TwelveMonthRow &row, int bucket, Money debit, Money credit)
{
    // Bucket 13, or any value outside 0 to 12, adds nothing.
    if (bucket == 0) {
        row.carryDebit += debit;
        row.carryCredit += credit;
    } else if (bucket >= 1 && bucket <= 12) {
        // Bucket 1 is the window's first month and goes to index 0.
        row.debits[size_t(bucket - 1)] += debit;
        row.credits[size_t(bucket - 1)] += credit;
    }
}

QString amountText(Money m)
{
    return m.toText();
}

} // namespace

QString twelveMonthKindCaption(TwelveMonthKind kind)
{
    switch (kind) {
    case TwelveMonthKind::GeneralDetail:
        return QStringLiteral("Genel Detay Raporu");
    case TwelveMonthKind::TypedDetail:
        return QStringLiteral("Gelir Türlü Detay Raporu");
    case TwelveMonthKind::GeneralFlat:
        return QStringLiteral("Genel Daire Raporu");
    case TwelveMonthKind::TypedFlat:
        return QStringLiteral("Gelir Türlü Daire Raporu");
    }
    // Only reached for a value outside the listed kinds.
    return {};
}

QString twelveMonthKindTitle(TwelveMonthKind kind)
{
    switch (kind) {
    case TwelveMonthKind::GeneralDetail:
        return QStringLiteral(" Aylık Aidat ve Ödeme Raporu ");
    case TwelveMonthKind::TypedDetail:
        return QStringLiteral(" Gelir Türlü Aylık Aidat ve Ödeme Raporu ");
    case TwelveMonthKind::GeneralFlat:
        return QStringLiteral(" Daire Aylık Aidat ve Ödeme Raporu ");
    case TwelveMonthKind::TypedFlat:
        return QStringLiteral(" Gelir Türlü Daire Aylık Aidat ve Ödeme Raporu ");
    }
    return {};
}

std::optional<TwelveMonthKind> twelveMonthKindFrom(const QString &text)
{
    const QString t = text.trimmed();
    bool number = false;
    const int n = t.toInt(&number);
    // A number selects the kind directly, and only 1 to 4 are accepted. A numeric text never falls
    // back to the caption search.
    if (number)
        return n >= 1 && n <= 4 ? std::optional(static_cast<TwelveMonthKind>(n)) : std::nullopt;
    // Captions are compared after trimming and Turkish lower-casing, so "genel daire raporu" finds
    // GeneralFlat.
    for (TwelveMonthKind kind : kAllTwelveMonthKinds)
        if (turkishLower(twelveMonthKindCaption(kind)) == turkishLower(t))
            return kind;
    return std::nullopt;
}

bool isTwelveMonthHolderKind(TwelveMonthKind kind)
{
    return kind == TwelveMonthKind::GeneralDetail || kind == TwelveMonthKind::TypedDetail;
}

bool isTwelveMonthTypedKind(TwelveMonthKind kind)
{
    return kind == TwelveMonthKind::TypedDetail || kind == TwelveMonthKind::TypedFlat;
}

QString TwelveMonthPeriod::carryOverCaption() const
{
    return QStringLiteral("Devir-") + formatDate(carryOverDate);
}

QString TwelveMonthPeriod::monthCaption(int i, bool debit) const
{
    const QDate start = monthStart(i);
    // A month starting in May 2025 gives "May.25 Aidat" for debit and "May.25 Ödeme" for credit.
    return QString::fromUtf8(kShortMonths[start.month() - 1]) +
           QStringLiteral("%1").arg(start.year() % 100, 2, 10, QLatin1Char('0')) +
           (debit ? QStringLiteral(" Aidat") : QStringLiteral(" Ödeme"));
}

// For a report date of 2026-04-14: accountDate is 2026-04-30, firstDay is 2025-05-01 and
// carryOverDate is 2025-04-30. An invalid date leaves every field but reportDate unset.
TwelveMonthPeriod twelveMonthPeriod(const QDate &reportDate)
{
    TwelveMonthPeriod w;
    w.reportDate = reportDate;
    if (!reportDate.isValid())
        return w;
    const QDate monthFirst(reportDate.year(), reportDate.month(), 1);
    w.accountDate = QDate(reportDate.year(), reportDate.month(), reportDate.daysInMonth());
    // Eleven months back from the report month's first day makes twelve months, including the
    // report's own month.
    w.firstDay = monthFirst.addMonths(-11);
    w.carryOverDate = w.firstDay.addDays(-1);
    return w;
}

Money TwelveMonthRow::balance() const
{
    // The balance is the carry-over plus each month's debit minus its credit.
    Money b = carryOver();
    for (size_t i = 0; i < 12; ++i)
        b += debits[i] - credits[i];
    return b;
}

Money TwelveMonthTotals::balance() const
{
    Money b = carryOver();
    for (size_t i = 0; i < 12; ++i)
        b += debits[i] - credits[i];
    return b;
}

// One entry per currency, in the order currencies first appear among the rows. Rows of different
// types or flats in the same currency are summed together.
QList<TwelveMonthTotals> TwelveMonthReport::totals() const
{
    QList<TwelveMonthTotals> list;
    QHash<QString, qsizetype> at;
    for (const TwelveMonthRow &r : rows) {
        auto found = at.constFind(r.currency);
        if (found == at.cend()) {
            found = at.insert(r.currency, list.size());
            TwelveMonthTotals t;
            t.currency = r.currency;
            list << t;
        }
        TwelveMonthTotals &t = list[*found];
        t.carryDebit += r.carryDebit;
        t.carryCredit += r.carryCredit;
        for (size_t i = 0; i < 12; ++i) {
            t.debits[i] += r.debits[i];
            t.credits[i] += r.credits[i];
        }
    }
    return list;
}

Result buildTwelveMonthReport(const QSqlDatabase &db, const TwelveMonthSettings &settings,
                              TwelveMonthReport &report, BatchProgress *progress)
{
    // Checked before any query, because bindWindow needs a valid window.
    if (!settings.reportDate.isValid())
        return Result::failure(QStringLiteral("Hesap tarihi geçerli bir tarih değil!"));
    // The report is built in a local, so a failure leaves the caller's report as it was.
    TwelveMonthReport built;
    built.kind = settings.kind;
    built.window = twelveMonthPeriod(settings.reportDate);
    built.currency = settings.currency.trimmed();
    const bool holder = isTwelveMonthHolderKind(settings.kind);
    const bool typed = isTwelveMonthTypedKind(settings.kind);

    QVariantList params;
    // The query builder fills params in placeholder order.
    const QString sql = holder ? holderQuery(typed, built.currency, built.window, params)
                               : flatQuery(typed, built.currency, built.window, params);
    // Two steps: running the query, then reading its rows.
    if (progress)
        progress->start(QStringLiteral("Bekleyin güncelleniyor..."),
                        QStringLiteral("Yapılan güncelleme :"), 2, false);
    try {
        QSqlQuery q = exec(db, sql, params);
        if (progress)
            progress->step(1);
        // One result row per account and bucket; an account's buckets come together.
        QHash<QString, qsizetype> rowOf;
        while (q.next()) {
            TwelveMonthRow r;
            int c = 0;
            QString key;
            // The first column is sicil_kodu in both queries.
            r.flatNumber = q.value(c++).toInt();
            if (holder) {
                r.holder = q.value(c++).toString();
                key = QString::number(r.flatNumber) + QChar(0) + r.holder;
            } else {
                // In the flat query the second column, hid, only feeds the key; it is not stored
                // in the row.
                key = QString::number(r.flatNumber) + QChar(0) + q.value(c++).toString();
                const QString first = q.value(c++).toString();
                const QString last = q.value(c++).toString();
                const QString residentFirst = q.value(c++).toString();
                const QString residentLast = q.value(c++).toString();
                r.owner = first + QLatin1Char(' ') + last;
                r.resident = residentFirst + QLatin1Char(' ') + residentLast;
            }
            r.currency = q.value(c++).toString();
            key += QChar(0) + r.currency;
            if (typed) {
                r.type = q.value(c++).toString();
                key += QChar(0) + r.type;
            }
            const int bucket = q.value(c++).toInt();
            const Money debit = kurusValue(q.value(c++));
            const Money credit = kurusValue(q.value(c++));
            auto found = rowOf.constFind(key);
            // The first result row of an account creates its entry, and the names and currency
            // come from that row.
            if (found == rowOf.cend()) {
                found = rowOf.insert(key, built.rows.size());
                built.rows << r;
            }
            // A row after the window still creates the entry, so an account with only later
            // movements appears with all amounts zero.
            if (bucket != kAfterWindow)
                addToBucket(built.rows[*found], bucket, debit, credit);
        }
    } catch (const OperationError &e) {
        // Progress is finished on failure too, so the dialog does not stay open.
        if (progress)
            progress->finish(QStringLiteral("Güncelleme bitti."));
        return Result::failure(e.message());
    }
    if (progress) {
        progress->step(2);
        progress->finish(QStringLiteral("Güncelleme bitti."));
    }
    // The caller's report is replaced only once every row has been read.
    report = std::move(built);
    return Result::success();
}

QList<TwelveMonthColumn> twelveMonthColumns(TwelveMonthKind kind, const TwelveMonthPeriod &window)
{
    using F = TwelveMonthField;
    QList<TwelveMonthColumn> columns;
    // The order is number, names, currency, type, the three carry-over columns, 24 month columns
    // and balance. The general detail layout therefore has 1 + 1 + 1 + 3 + 24 + 1 = 31 columns.
    columns << TwelveMonthColumn{QStringLiteral("Kayıt"), F::Number};
    if (isTwelveMonthHolderKind(kind)) {
        columns << TwelveMonthColumn{QStringLiteral("Adı Soyadı"), F::Holder};
    } else {
        columns << TwelveMonthColumn{QStringLiteral("Daire Sahibi"), F::Owner}
                << TwelveMonthColumn{QStringLiteral("Dairede Oturan"), F::Resident};
    }
    columns << TwelveMonthColumn{QStringLiteral("PB"), F::Currency};
    if (isTwelveMonthTypedKind(kind))
        columns << TwelveMonthColumn{QStringLiteral("Gelir Türü"), F::Type};
    columns << TwelveMonthColumn{QStringLiteral("Devir Borç"), F::CarryDebit}
            << TwelveMonthColumn{QStringLiteral("Devir Alacak"), F::CarryCredit}
            << TwelveMonthColumn{window.carryOverCaption(), F::CarryOver};
    for (int i = 0; i < 12; ++i) {
        // Each month gets its debit column, then its credit column, both carrying the month index
        // that twelveMonthAmount reads.
        columns << TwelveMonthColumn{window.monthCaption(i, true), F::MonthDebit, i}
                << TwelveMonthColumn{window.monthCaption(i, false), F::MonthCredit, i};
    }
    columns << TwelveMonthColumn{QStringLiteral("Bakiye"), F::Balance};
    return columns;
}

bool isTwelveMonthAmount(TwelveMonthField field)
{
    // Every field ordered at or after CarryDebit counts as an amount.
    return field >= TwelveMonthField::CarryDebit;
}

Money twelveMonthAmount(const TwelveMonthRow &row, const TwelveMonthColumn &column)
{
    switch (column.field) {
    case TwelveMonthField::CarryDebit:
        return row.carryDebit;
    case TwelveMonthField::CarryCredit:
        return row.carryCredit;
    case TwelveMonthField::CarryOver:
        return row.carryOver();
    case TwelveMonthField::MonthDebit:
        return row.debits[size_t(column.month)];
    case TwelveMonthField::MonthCredit:
        return row.credits[size_t(column.month)];
    case TwelveMonthField::Balance:
        return row.balance();
    default:
        return {};
    }
}

QString twelveMonthCellText(const TwelveMonthRow &row, const TwelveMonthColumn &column)
{
    switch (column.field) {
    case TwelveMonthField::Number:
        return QString::number(row.flatNumber);
    case TwelveMonthField::Holder:
        return row.holder;
    case TwelveMonthField::Owner:
        return row.owner;
    case TwelveMonthField::Resident:
        return row.resident;
    case TwelveMonthField::Currency:
        return row.currency;
    case TwelveMonthField::Type:
        return row.type;
    default:
        // Number through Type have their own text; every other field is shown as the formatted
        // amount.
        return amountText(twelveMonthAmount(row, column));
    }
}

QColor twelveMonthColumnColor(const QList<TwelveMonthColumn> &columns, int position)
{
    if (position < 0 || position >= columns.size())
        return {};
    const TwelveMonthField field = columns.at(position).field;
    if (field == TwelveMonthField::CarryDebit)
        return QColor(166, 202, 240);
    if (field == TwelveMonthField::CarryCredit)
        return QColor(0, 128, 128);
    // Shading follows position parity, not the field. In the general detail layout CarryOver sits
    // at position 5, so it and each month's credit, at odd positions, are shaded. One extra type
    // column shifts this onto the debit columns.
    if (field > TwelveMonthField::CarryCredit && position % 2 == 1)
        return QColor(192, 220, 192);
    return {};
}

int findTwelveMonthRow(const TwelveMonthReport &report, const QString &text, int current)
{
    const QString wanted = turkishLower(text);
    const qsizetype count = report.rows.size();
    // An empty search text or an empty report finds nothing.
    if (wanted.isEmpty() || count == 0)
        return -1;
    // A current row out of range starts the search at row 0.
    int row = current < 0 || current >= count ? -1 : current;
    // count + 1 steps wrap around every row, so the current row is checked last and a single match
    // is still found.
    for (qsizetype step = 0; step <= count; ++step) {
        row = row + 1 >= count ? 0 : row + 1;
        const TwelveMonthRow &r = report.rows.at(row);
        // Holder kinds match the holder name only; flat kinds match the owner or the resident.
        const bool found = isTwelveMonthHolderKind(report.kind)
                               ? turkishLower(r.holder).contains(wanted)
                               : turkishLower(r.owner).contains(wanted) ||
                                     turkishLower(r.resident).contains(wanted);
        if (found)
            return row;
    }
    return -1;
}

QString twelveMonthCsv(const TwelveMonthReport &report)
{
    // The columns are rebuilt from the report itself, so the CSV has the same captions and cell
    // text as the grid.
    const QList<TwelveMonthColumn> columns = twelveMonthColumns(report.kind, report.window);
    QStringList captions;
    for (const TwelveMonthColumn &c : columns)
        captions << c.caption;
    QString text = csvLine(captions);
    for (const TwelveMonthRow &row : report.rows) {
        QStringList cells;
        for (const TwelveMonthColumn &c : columns)
            cells << twelveMonthCellText(row, c);
        text += csvLine(cells);
    }
    return text;
}

} // namespace dalvira
