/*
 * Reads and writes the supplier ledger table kasa.carihareket through the site connection.
 * loadSupplierBalances builds the firm list and the per-currency totals up to a report date.
 * loadSupplierPanel builds one firm's carry-over, totals, period totals and movement rows, and the
 * running balances start from the carry-over. saveSupplierMovement checks and tidies an entry
 * before it inserts or updates the row. loadSupplierMovement and deleteSupplierMovement work on
 * one row found by chid. Reads run inside guardedRead and writes inside runInTransaction, and
 * every sum is grouped by currency so that amounts of different currencies are never mixed.
 */
#include "suppliers/ledger/SupplierLedger.h"

#include "book/ChoiceEntries.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "storage/MoneyFunctions.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QHash>
#include <QStringList>
#include <cmath>

namespace dalvira {

namespace {

// Every query names the table with the "kasa" prefix, so the cash file must be attached to the
// connection under that name.
const QString kTable = QStringLiteral("kasa.carihareket");

// A blank currency and the kAllEntry choice both mean "no currency filter". Surrounding spaces are
// ignored in both tests.
bool allCurrencies(const QString &currency)
{
    return currency.trimmed().isEmpty() || currency.trimmed() == kAllEntry;
}

// " AND doviz_cinsi = ?" with its value when one currency is chosen.
QString currencyCondition(const QString &currency, QVariantList &params)
{
    // The value is appended to params only when the condition is returned. Callers must therefore
    // call this after every earlier placeholder has its value in params, or the ? order would no
    // longer match.
    if (allCurrencies(currency))
        return {};
    params << currency.trimmed();
    // A NULL currency is read as '', the same key the grouping columns use.
    return QStringLiteral(" AND COALESCE(doviz_cinsi, '') = ?");
}

// The debit and credit sums in kuruş, as the first two columns of a select list.
QString sumColumns()
{
    // kurus() turns each amount into whole kuruş before the sum, so the totals are integer sums.
    // COALESCE gives 0 when every value in a group is NULL.
    return QStringLiteral(
        "COALESCE(SUM(kurus(borc_tutari)), 0), COALESCE(SUM(kurus(alacak_tutari)), 0)");
}

// first is the column of the debit sum, and the credit sum is read from the column after it. This
// matches the order in sumColumns.
SupplierSums sumsFrom(const QSqlQuery &q, int first, const QString &currency)
{
    SupplierSums sums;
    sums.currency = currency;
    sums.debit = Money::fromKurus(q.value(first).toLongLong());
    sums.credit = Money::fromKurus(q.value(first + 1).toLongLong());
    return sums;
}

QString direction(SortDirection d)
{
    return d == SortDirection::Descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

// Per-currency sums of one firm with the extra date conditions.
QList<SupplierSums> firmSums(const QSqlDatabase &db, const SupplierPanelQuery &query,
                             const QString &dateCondition, const QVariantList &dateParams)
{
    // The parameters follow the placeholder order: the code, then the date values, then the
    // currency that currencyCondition appends.
    QVariantList params{query.code};
    params += dateParams;
    const QString sql = QStringLiteral("SELECT COALESCE(doviz_cinsi, '') AS currency, ") +
                        sumColumns() + QStringLiteral(" FROM ") + kTable +
                        QStringLiteral(" WHERE cari_kodu = ?") + dateCondition +
                        currencyCondition(query.currency, params) +
                        QStringLiteral(" GROUP BY currency ORDER BY currency");
    // The rows are grouped by currency, so a firm with movements in two currencies gets two
    // entries, sorted by currency text. A currency with no rows in the date window is absent from
    // the list.
    QSqlQuery q = exec(db, sql, params);
    QList<SupplierSums> list;
    while (q.next())
        list << sumsFrom(q, 1, q.value(0).toString());
    // This is checked after the loop so that an error in the middle of fetching is not mistaken
    // for the end of the rows.
    throwIfFetchFailed(q);
    return list;
}

// An invalid date is written as NULL rather than as an empty text.
QVariant optionalDate(const QDate &date)
{
    return date.isValid() ? QVariant(isoDate(date)) : QVariant();
}

} // namespace

QString supplierSideMark(Money balance)
{
    // A positive balance means debit exceeds credit, which gives "B".
    if (balance > Money())
        return QStringLiteral("B");
    if (balance < Money())
        return QStringLiteral("A");
    return {};
}

ResultOf<SupplierBalances> loadSupplierBalances(const QSqlDatabase &db,
                                                const SupplierBalanceQuery &query)
{
    return guardedRead([&] {
        SupplierBalances result;
        result.query = query;
        // Without a report date, the query comes back with no rows and no totals, and no SQL runs.
        if (!query.reportDate.isValid())
            return result;
        const QString dir = direction(query.direction);
        // The bound is the day after the report date, compared with a strict <. A stored value
        // that carries a time after the date still counts on its day: report day D becomes
        // islem_tarihi < D+1.
        QVariantList params{isoDate(query.reportDate.addDays(1))};
        const QString where =
            QStringLiteral(" WHERE islem_tarihi < ?") + currencyCondition(query.currency, params);

        // The code is the last key in both orders and is always ascending, which keeps equal names
        // and currencies in a stable order. COLLATE TURKISH needs that collation to be known to
        // the connection.
        const QString order =
            query.sortColumn == SupplierSortColumn::Name
                ? QStringLiteral(" ORDER BY name COLLATE TURKISH") + dir +
                      QStringLiteral(", currency") + dir + QStringLiteral(", code")
                : QStringLiteral(" ORDER BY currency") + dir +
                      QStringLiteral(", name COLLATE TURKISH") + dir + QStringLiteral(", code");
        // The grouping includes the name, and each movement keeps the name copied when it was
        // written. A code written under two names therefore gives two rows.
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT COALESCE(cari_kodu, '') AS code, "
                                          "COALESCE(cari_hesap_adi, '') AS name, "
                                          "COALESCE(doviz_cinsi, '') AS currency, ") +
                               sumColumns() + QStringLiteral(" FROM ") + kTable + where +
                               QStringLiteral(" GROUP BY code, currency, name") + order,
                           params);
        while (q.next()) {
            SupplierBalanceRow row;
            row.code = q.value(0).toString();
            row.name = q.value(1).toString();
            // The sums start at column 3, after code, name and currency.
            row.sums = sumsFrom(q, 3, q.value(2).toString());
            result.rows << row;
        }
        throwIfFetchFailed(q);
        // This releases the first query before the totals query runs on the same connection.
        q.finish();

        // The same where clause and params are used here, so the totals cover exactly the rows
        // listed.
        QSqlQuery t = exec(db,
                           QStringLiteral("SELECT COALESCE(doviz_cinsi, '') AS currency, ") +
                               sumColumns() + QStringLiteral(" FROM ") + kTable + where +
                               QStringLiteral(" GROUP BY currency ORDER BY currency") + dir,
                           params);
        while (t.next())
            result.totals << sumsFrom(t, 1, t.value(0).toString());
        throwIfFetchFailed(t);
        return result;
    });
}

int findNextSupplier(const QList<SupplierBalanceRow> &rows, int after, const QString &text)
{
    const QString wanted = turkishLower(text);
    const int count = int(rows.size());
    if (count == 0)
        return -1;
    for (int step = 1; step <= count; ++step) {
        // The search starts at the row after `after` (row 0 when after is negative) and wraps
        // around. With 3 rows and after=2 it visits rows 0, 1, 2, so the starting row is checked
        // last and a lone match is found again. An empty text matches the first row visited.
        const int row = ((after < 0 ? -1 : after) + step) % count;
        if (turkishLower(rows.at(row).name).contains(wanted))
            return row;
    }
    return -1;
}

SupplierSums SupplierPanel::sumsOf(const QList<SupplierSums> &list, const QString &currency)
{
    // A currency missing from the list yields zero debit and credit with the currency set, so the
    // screen can show 0 for it.
    for (const SupplierSums &sums : list)
        if (sums.currency == currency)
            return sums;
    SupplierSums none;
    none.currency = currency;
    return none;
}

ResultOf<SupplierPanel> loadSupplierPanel(const QSqlDatabase &db, const SupplierPanelQuery &query)
{
    return guardedRead([&] {
        SupplierPanel panel;
        panel.query = query;
        // When the code or either date is missing, an empty panel comes back without any query.
        if (query.code.isEmpty() || !query.from.isValid() || !query.to.isValid())
            return panel;
        // The name is taken from the newest movement (latest date, then highest chid), whatever
        // the period or currency filter.
        panel.name = scalar(db,
                            QStringLiteral("SELECT cari_hesap_adi FROM ") + kTable +
                                QStringLiteral(" WHERE cari_kodu = ? "
                                               "ORDER BY islem_tarihi DESC, chid DESC LIMIT 1"),
                            {query.code})
                         .toString();
        const QString from = isoDate(query.from);
        // end is the day after `to` and is used with <, so the whole last day is included.
        const QString end = isoDate(query.to.addDays(1));
        // The three windows share bounds, so per currency totals = carryOver + periodTotals.
        panel.carryOver = firmSums(db, query, QStringLiteral(" AND islem_tarihi < ?"), {from});
        panel.totals = firmSums(db, query, QStringLiteral(" AND islem_tarihi < ?"), {end});
        panel.periodTotals = firmSums(
            db, query, QStringLiteral(" AND islem_tarihi >= ? AND islem_tarihi < ?"), {from, end});

        QVariantList params{query.code, from, end};
        const QString sql =
            QStringLiteral("SELECT chid, islem_tarihi, islemturu, fatura_no, aciklama, "
                           "COALESCE(doviz_cinsi, ''), COALESCE(kurus(borc_tutari), 0), "
                           "COALESCE(kurus(alacak_tutari), 0) FROM ") +
            kTable +
            QStringLiteral(" WHERE cari_kodu = ? AND islem_tarihi >= ? AND islem_tarihi < ?") +
            currencyCondition(query.currency, params) +
            QStringLiteral(" ORDER BY islem_tarihi, chid");
        QSqlQuery q = exec(db, sql, params);
        // Each currency keeps its own running balance, starting from its carry-over. A currency
        // without carry-over starts at zero through operator[]. For example, a carry-over of 100
        // followed by a debit of 50 and then a credit of 30 gives balances 150 and 120.
        QHash<QString, Money> running;
        for (const SupplierSums &sums : panel.carryOver)
            running.insert(sums.currency, sums.balance());
        while (q.next()) {
            SupplierMovementRow row;
            row.chid = q.value(0).toLongLong();
            // left(10) keeps only the date part of a stored date-time text.
            row.date = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
            row.type = q.value(2).toString();
            row.document = q.value(3).toString();
            row.description = q.value(4).toString();
            row.currency = q.value(5).toString();
            row.debit = Money::fromKurus(q.value(6).toLongLong());
            row.credit = Money::fromKurus(q.value(7).toLongLong());
            Money &balance = running[row.currency];
            balance += row.debit - row.credit;
            row.balance = balance;
            panel.movements << row;
        }
        throwIfFetchFailed(q);
        return panel;
    });
}

QString supplierFigureText(const QList<SupplierSums> &sums, SupplierFigure figure)
{
    const auto pick = [figure](const SupplierSums &s) {
        switch (figure) {
        case SupplierFigure::Debit:
            return s.debit;
        case SupplierFigure::Credit:
            return s.credit;
        case SupplierFigure::Balance:
            return s.balance();
        }
        // This is reached only for a value outside the enum, and it gives zero.
        return Money();
    };
    // With no currency the result is "0" formatted. With one currency it is the amount alone, with
    // no currency name. With several it is one line per currency, with its name.
    if (sums.isEmpty())
        return formatAmount(0);
    if (sums.size() == 1)
        return formatAmount(pick(sums.first()).toDouble());
    QStringList lines;
    for (const SupplierSums &s : sums)
        lines << formatAmount(pick(s).toDouble()) + QLatin1Char(' ') + s.currency;
    return lines.join(QLatin1Char('\n'));
}

double supplierRate(const SupplierMovement &movement)
{
    // A NaN rate fails both comparisons, so std::isfinite is what catches it. Any other
    // non-positive rate and the home currency both fall back to 1.0.
    if (movement.currency.trimmed() == kHomeCurrency || !std::isfinite(movement.typedRate) ||
        movement.typedRate <= 0)
        return 1.0;
    return movement.typedRate;
}

Result saveSupplierMovement(const QSqlDatabase &db, SupplierMovement &movement)
{
    // The checks work on a copy, and the caller's movement is replaced only after a successful
    // store.
    SupplierMovement m = movement;
    m.code = m.code.trimmed();
    m.name = m.name.trimmed();
    m.currency = m.currency.trimmed();
    if (m.type.trimmed().isEmpty())
        m.type = QStringLiteral("DİĞER");
    // The order of the checks decides which message is shown when several apply: firm, negative
    // amount, no amount, both amounts, currency, then date.
    if (m.code.isEmpty() || m.name.isEmpty())
        return Result::failure(supplierMissingFirmMessage());
    if (m.debit < Money() || m.credit < Money())
        return Result::failure(supplierNegativeAmountMessage());
    if (m.debit.isZero() && m.credit.isZero())
        return Result::failure(supplierNoAmountMessage());
    if (!m.debit.isZero() && !m.credit.isZero())
        return Result::failure(supplierBothAmountsMessage());
    if (allCurrencies(m.currency))
        return Result::failure(supplierMissingCurrencyMessage());
    if (!m.date.isValid())
        return Result::failure(supplierMissingDateMessage());
    // A missing due date, or one earlier than the movement date, becomes the movement date.
    if (!m.dueDate.isValid() || m.dueDate < m.date)
        m.dueDate = m.date;

    const double rate = supplierRate(m);
    // A converted amount is the amount times the rate, passed through Money::fromDouble. For
    // example, a debit of 100 at rate 30 stores 3000 in doviz_borc, while a zero amount is stored
    // as NULL.
    const auto converted = [rate](Money amount) {
        return amount.isZero() ? QVariant()
                               : QVariant(Money::fromDouble(amount.toDouble() * rate).toDouble());
    };
    const ColumnValues values{
        {QStringLiteral("cari_kodu"), m.code},
        {QStringLiteral("cari_hesap_adi"), m.name},
        {QStringLiteral("islem_tarihi"), isoDate(m.date)},
        {QStringLiteral("vade_tarihi"), optionalDate(m.dueDate)},
        {QStringLiteral("doviz_cinsi"), m.currency},
        {QStringLiteral("islemturu"), m.type},
        {QStringLiteral("fatura_no"), m.document},
        {QStringLiteral("aciklama"), m.description},
        {QStringLiteral("borc_tutari"), m.debit.toDouble()},
        {QStringLiteral("alacak_tutari"), m.credit.toDouble()},
        {QStringLiteral("doviz_kuru"), rate},
        {QStringLiteral("bostutar1"), m.typedRate},
        {QStringLiteral("doviz_borc"), converted(m.debit)},
        {QStringLiteral("doviz_alacak"), converted(m.credit)},
    };
    const Result result = runInTransaction(db, [&] {
        if (m.chid > 0) {
            // The update must touch exactly one row. Zero rows means the row is gone, and the
            // throw makes the save fail with the not-found message.
            if (update(db, kTable, values, QStringLiteral("chid = ?"), {m.chid}) != 1)
                throw OperationError(supplierMovementNotFoundMessage());
        } else {
            m.chid = insert(db, kTable, values);
        }
    });
    if (result)
        movement = m;
    return result;
}

ResultOf<std::optional<SupplierMovement>> loadSupplierMovement(const QSqlDatabase &db, qint64 chid)
{
    return guardedRead([&]() -> std::optional<SupplierMovement> {
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT cari_kodu, cari_hesap_adi, islem_tarihi, "
                                          "vade_tarihi, doviz_cinsi, islemturu, fatura_no, "
                                          "aciklama, borc_tutari, alacak_tutari, bostutar1, "
                                          "doviz_kuru FROM ") +
                               kTable + QStringLiteral(" WHERE chid = ?"),
                           {chid});
        // With no row, a fetch error is raised first; otherwise the result is nullopt.
        if (!q.next()) {
            throwIfFetchFailed(q);
            return std::nullopt;
        }
        SupplierMovement m;
        m.chid = chid;
        m.code = q.value(0).toString();
        m.name = q.value(1).toString();
        m.date = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        m.dueDate = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
        m.currency = q.value(4).toString();
        m.type = q.value(5).toString();
        m.document = q.value(6).toString();
        m.description = q.value(7).toString();
        // Unlike the panel, which reads amounts as kuruş, this reads the stored doubles and
        // converts them through Money::fromDouble.
        m.debit = Money::fromDouble(q.value(8).toDouble());
        m.credit = Money::fromDouble(q.value(9).toDouble());
        // Rows written by other screens carry no typed rate; their stored rate stands for it.
        m.typedRate = q.value(10).isNull() ? q.value(11).toDouble() : q.value(10).toDouble();
        return m;
    });
}

Result deleteSupplierMovement(const QSqlDatabase &db, qint64 chid)
{
    return runInTransaction(db, [&] {
        QSqlQuery q =
            exec(db, QStringLiteral("DELETE FROM ") + kTable + QStringLiteral(" WHERE chid = ?"),
                 {chid});
        // Any count other than one row deleted is reported as the movement not being found.
        if (q.numRowsAffected() != 1)
            throw OperationError(supplierMovementNotFoundMessage());
    });
}

QStringList supplierMovementTypes()
{
    // Kept in alphabetical order. "DİĞER" is also the type saveSupplierMovement fills in when none
    // is given.
    return {QStringLiteral("ALIŞ FATURASI"),  QStringLiteral("DEKONT"),
            QStringLiteral("DİĞER"),          QStringLiteral("HİZMET ALIŞI"),
            QStringLiteral("HİZMET SATIŞI"),  QStringLiteral("ÖDEME"),
            QStringLiteral("SATIŞ FATURASI"), QStringLiteral("TAHSİLAT")};
}

QString supplierMissingFirmMessage()
{
    return QStringLiteral("Cari hesap kodu ve adı girmelisiniz.");
}

QString supplierNoAmountMessage()
{
    return QStringLiteral("Borç veya alacak tutarı girmelisiniz.");
}

QString supplierBothAmountsMessage()
{
    return QStringLiteral("Aynı anda hem borç ve alacak işlemi yapamazsınız. Bir tane işlemi "
                          "iptal ediniz.");
}

QString supplierNegativeAmountMessage()
{
    return QStringLiteral("Borç ve alacak tutarı eksi olamaz.");
}

QString supplierMissingCurrencyMessage()
{
    return QStringLiteral("Para cinsini seçmelisiniz.");
}

QString supplierMissingDateMessage()
{
    return QStringLiteral("İşlem tarihini girmelisiniz.");
}

QString supplierSavedMessage()
{
    return QStringLiteral("İşlem başarıyla kayıt edildi");
}

QString supplierMovementNotFoundMessage()
{
    return QStringLiteral("Cari hareket bulunamadı; başka bir işlemle silinmiş olabilir.");
}

QString supplierNothingToDeleteMessage()
{
    return QStringLiteral("Silinecek kayıt yok!");
}

QString supplierDeleteQuestion()
{
    return QStringLiteral("Kaydı Silmek istediğinizden eminmisiniz?");
}

QString supplierDeleteSecondQuestion()
{
    return QStringLiteral("Silme sonrası bu kayda tekrar ulaşmanız mümkün olmayacaktır, silme "
                          "işlemini kesmek istermisiniz?");
}

} // namespace dalvira
