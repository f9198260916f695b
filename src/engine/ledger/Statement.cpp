/*
 * Reads the ledger table sicilcarihar into balances, statements and receipt lines, and deletes
 * single movements together with their income book lines. Each reader builds its WHERE clause
 * through Conditions by adding the selection (flat, holder or both) and the currency and type
 * filters, with positional parameters kept in the same order as the condition text. Amounts are
 * summed and read as whole kuruş through the LedgerAmounts expressions. loadStatement gets the
 * carry-over, the totals and the period's lines in one UNION query and then computes running
 * balances in memory. deleteStatementMovement removes the income lines and then the movement
 * inside one transaction.
 */
#include "ledger/Statement.h"

#include "common/Formats.h"
#include "ledger/LedgerAmounts.h"
#include "ledger/MovementWriter.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlQuery>

namespace dalvira {

namespace {

// Amounts are REAL in the file; each one is taken to whole kuruş before it is added, so a
// long ledger sums exactly and the rows add up to the totals.
const QString kDebitKurus = ledgerKurus(LedgerAmount::Debit);
const QString kCreditKurus = ledgerKurus(LedgerAmount::Credit);

// An empty choice counts as all, so a filter left blank by a caller selects every currency or
// type.
bool isAll(const QString &choice)
{
    return choice.isEmpty() || choice == QLatin1String(kAllChoice);
}

// The WHERE conditions of a selection with currency and type, with their parameters.
struct Conditions
{
    // parts and params stay paired through add(); a part appended directly must carry no
    // placeholder, or the parameters would shift.
    QStringList parts;
    QVariantList params;

    void add(const QString &text, const QVariant &value)
    {
        parts << text;
        params << value;
    }
    QString where() const
    {
        // With no conditions this gives an empty string, so the query then reads the whole table.
        return parts.isEmpty() ? QString()
                               : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    }
};

void addSelection(Conditions &c, const StatementSelection &selection)
{
    // WholeFlat filters by flat only, Holder by name only and HolderInFlat by both; the name must
    // equal adi_soyadi exactly.
    if (selection.usesFlat())
        c.add(QStringLiteral("sicil_kodu = ?"), selection.flatNumber);
    if (selection.usesHolder())
        c.add(QStringLiteral("adi_soyadi = ?"), selection.holder);
}

void addCurrencyAndType(Conditions &c, const QString &currency, const QString &type)
{
    if (!isAll(currency))
        c.add(QStringLiteral("para_cinsi = ?"), currency);
    // The type column holds at most kTypeLength characters and the filter list offers names
    // cut to that length; comparing the first kTypeLength of both also finds older rows that
    // kept a longer name.
    if (!isAll(type))
        c.add(QStringLiteral("substr(aidat_turu, 1, %1) = ?").arg(kTypeLength),
              type.left(kTypeLength));
}

// %1 and %2 take the kuruş expressions. This column order is the order readLine reads, so both
// must change together.
const QString kLineColumns = QStringLiteral(
    "cid, sicil_kodu, dis_kapi_numarasi, blok, dairesi, kisim, islem_tarihi, adi_soyadi, "
    "aciklama, %1 AS kb, %2 AS ka, para_cinsi, aidat_turu, faiz_id");

// at is the column index of cid: 0 for a plain select of kLineColumns, 1 in loadStatement, where
// column 0 is the part marker.
StatementLine readLine(const QSqlQuery &q, int at)
{
    StatementLine line;
    line.cid = q.value(at + 0).toLongLong();
    line.flatNumber = q.value(at + 1).toInt();
    line.outerDoor = q.value(at + 2).toString();
    line.block = q.value(at + 3).toString();
    line.flat = q.value(at + 4).toString();
    line.section = q.value(at + 5).toString();
    // Only the first ten characters are parsed, so a stored date with a time part still gives its
    // day; text that is not an ISO date gives an invalid QDate.
    line.date = QDate::fromString(q.value(at + 6).toString().left(10), Qt::ISODate);
    line.holder = q.value(at + 7).toString();
    line.description = q.value(at + 8).toString();
    line.debit = kurusValue(q.value(at + 9));
    line.credit = kurusValue(q.value(at + 10));
    line.currency = q.value(at + 11).toString();
    line.type = q.value(at + 12).toString();
    // faiz_id 2 marks an interest line, the same value the principalOnly and interestOnly filters
    // test.
    line.interest = q.value(at + 13).toInt() == 2;
    return line;
}

} // namespace

StatementSelection StatementSelection::wholeFlat(int flatNumber)
{
    return {Mode::WholeFlat, flatNumber, {}, {}};
}

StatementSelection StatementSelection::ofHolder(const QString &holder)
{
    return {Mode::Holder, 0, holder, {}};
}

StatementSelection StatementSelection::holderInFlat(const QString &holder, int flatNumber)
{
    return {Mode::HolderInFlat, flatNumber, holder, {}};
}

QString StatementSelection::title() const
{
    if (!caption.isEmpty())
        return caption;
    return mode == Mode::WholeFlat ? QString::fromUtf8(kWholeFlatTitle) : holder;
}

QString StatementLine::flatText() const
{
    return QStringLiteral("Dış K.:") + outerDoor + QStringLiteral(" Bl.:") + block +
           QStringLiteral(" Da.:") + flat + QStringLiteral(" No:") + QString::number(flatNumber);
}

QString StatementLine::descriptionWithType() const
{
    return description + QStringLiteral(" - ") + type;
}

Money Statement::finalBalance() const
{
    return lines.isEmpty() ? carryOver.balance() : lines.constLast().balance;
}

QString Statement::holderName() const
{
    if (selection.usesHolder())
        return selection.holder;
    // A whole-flat statement with no lines has no holder and yields an empty name.
    return lines.isEmpty() ? QString() : lines.constFirst().holder;
}

LedgerSums sumLedger(const QSqlDatabase &db, const BalanceQuery &query)
{
    Conditions c;
    addSelection(c, query.selection);
    // upToIncluding becomes a strict bound on the next day, so movements on that day count even
    // when islem_tarihi carries a time after the date. When both this and before are set, both
    // conditions apply and the earlier day decides.
    if (query.upToIncluding.isValid())
        c.add(QStringLiteral("islem_tarihi < ?"), isoDate(query.upToIncluding.addDays(1)));
    if (query.before.isValid())
        c.add(QStringLiteral("islem_tarihi < ?"), isoDate(query.before));
    if (query.from.isValid())
        c.add(QStringLiteral("islem_tarihi >= ?"), isoDate(query.from));
    addCurrencyAndType(c, query.currency, query.type);
    // These fixed parts carry no parameter; with neither flag set, principal and interest are
    // summed together.
    if (query.principalOnly)
        c.parts << QStringLiteral("faiz_id <> 2");
    if (query.interestOnly)
        c.parts << QStringLiteral("faiz_id = 2");
    QSqlQuery q = exec(
        db,
        QStringLiteral("SELECT SUM(%1), SUM(%2) FROM sicilcarihar").arg(kDebitKurus, kCreditKurus) +
            c.where(),
        c.params);
    LedgerSums sums;
    // If no row comes back, the sums keep their default values.
    if (q.next()) {
        sums.debit = kurusValue(q.value(0));
        sums.credit = kurusValue(q.value(1));
    }
    return sums;
}

Result loadStatement(const QSqlDatabase &db, const StatementSelection &selection,
                     const StatementFilter &filter, Statement &statement)
{
    // Both days are required. This early failure leaves statement as it was, while every later
    // return finds it already reset.
    if (!filter.firstDay.isValid() || !filter.reportDate.isValid())
        return Result::failure(QStringLiteral("Tarih hatalı!"));
    statement = Statement{};
    statement.selection = selection;
    statement.filter = filter;

    const QString first = isoDate(filter.firstDay);
    // ISO text compares in date order, so "before the day after the report date" includes the
    // whole report date.
    const QString next = isoDate(filter.reportDate.addDays(1));
    // Carry-over and totals are each bounded on their own, so a first day after the report
    // date still gives the figures their definitions say.
    const QString upper = std::max(first, next);

    Conditions c;
    addSelection(c, selection);
    addCurrencyAndType(c, filter.currency, filter.type);
    c.add(QStringLiteral("islem_tarihi < ?"), upper);

    // One pass over the selection: the first row carries the sums, the others are the
    // period's movements in date order.
    const QString sql =
        QStringLiteral("WITH sel AS (SELECT ") + kLineColumns.arg(kDebitKurus, kCreditKurus) +
        QStringLiteral(" FROM sicilcarihar") + c.where() +
        QStringLiteral(
            ") "
            "SELECT 0 AS part, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "SUM(CASE WHEN islem_tarihi < ? THEN kb END), "
            "SUM(CASE WHEN islem_tarihi < ? THEN ka END), "
            "SUM(CASE WHEN islem_tarihi < ? THEN kb END), "
            "SUM(CASE WHEN islem_tarihi < ? THEN ka END), NULL FROM sel "
            "UNION ALL "
            "SELECT 1, cid, sicil_kodu, dis_kapi_numarasi, blok, dairesi, kisim, islem_tarihi, "
            "adi_soyadi, aciklama, kb, ka, para_cinsi, aidat_turu, faiz_id FROM sel "
            "WHERE islem_tarihi >= ? AND islem_tarihi < ? "
            "ORDER BY 1, 8, 2");
    QVariantList params = c.params;
    // The parameters follow the placeholders: the selection's conditions inside sel, then first,
    // first, next and next for the four sums, then first and next for the period range.
    params << first << first << next << next << first << next;
    try {
        QSqlQuery q = exec(db, sql, params);
        while (q.next()) {
            // The aggregate row is recognised by its part marker, not by its position.
            if (q.value(0).toInt() == 0) {
                statement.carryOver = {kurusValue(q.value(10)), kurusValue(q.value(11))};
                statement.totals = {kurusValue(q.value(12)), kurusValue(q.value(13))};
                continue;
            }
            statement.lines << readLine(q, 1);
        }
    } catch (const OperationError &e) {
        return Result::failure(e.message());
    }
    // Balances are computed after reading because the carry-over must be known first. Example: a
    // carry-over of 100 debit and 40 credit, followed by a line of 25 debit, gives that line a
    // balance of 85.
    Money balance = statement.carryOver.balance();
    for (StatementLine &line : statement.lines) {
        balance += line.debit - line.credit;
        line.balance = balance;
    }
    return Result::success();
}

Result loadStatementCharges(const QSqlDatabase &db, const StatementSelection &selection,
                            const StatementFilter &filter, QList<StatementLine> &charges)
{
    charges.clear();
    Conditions c;
    addSelection(c, selection);
    // The type filter is passed empty, which counts as all, so charges of every type are taken.
    addCurrencyAndType(c, filter.currency, QString());
    c.add(QStringLiteral("islem_tarihi >= ?"), isoDate(filter.firstDay));
    c.add(QStringLiteral("islem_tarihi < ?"), isoDate(filter.reportDate.addDays(1)));
    // borc > 0 tests the raw column rather than its kuruş form, and it needs no parameter.
    c.parts << QStringLiteral("borc > 0");
    try {
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT ") + kLineColumns.arg(kDebitKurus, kCreditKurus) +
                               QStringLiteral(" FROM sicilcarihar") + c.where() +
                               QStringLiteral(" ORDER BY islem_tarihi, cid"),
                           c.params);
        while (q.next())
            charges << readLine(q, 0);
    } catch (const OperationError &e) {
        return Result::failure(e.message());
    }
    return Result::success();
}

Result deleteStatementMovement(const QSqlDatabase &db, qint64 cid, MovementDeletion *outcome)
{
    MovementDeletion done;
    const Result r = runInTransaction(db, [&] {
        // Reset inside the body, so done reflects only what this transaction did.
        done = {};
        if (!scalar(db, QStringLiteral("SELECT cid FROM sicilcarihar WHERE cid = ?"), {cid})
                 .isValid())
            return;
        done.found = true;
        // Charge or payment alike: an income line that records this movement must not outlive
        // it, or the book would show money the ledger no longer has.
        QSqlQuery income =
            exec(db, QStringLiteral("DELETE FROM isletgelir WHERE sicilhareketid = ?"), {cid});
        done.incomeLines = income.numRowsAffected();
        exec(db, QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ?"), {cid});
    });
    if (outcome)
        *outcome = r ? done : MovementDeletion{};
    return r;
}

QString deleteMovementQuestion()
{
    // The \n\r pairs break the question into separate lines.
    return QStringLiteral("Kaydı silmek istediğinize eminmisiniz? \n\r\n\rBu kaydı üye hareketten "
                          "sildiğinizde\n\reğer Gelir girişlerinden hareketi varsa\n\r\n\rBU "
                          "HAREKETİ DE SİLİNECEKTİR!");
}

QString deleteMovementSecondQuestion()
{
    return QStringLiteral("Silme işlemi sonrası bu kayda tekrar ulaşmanız mümkün "
                          "olmayacaktır!\n\r\n\rSilme işlemini durdurmak istermisiniz?");
}

} // namespace dalvira
