/*
 * Builds the late-payment interest table. For each flat and currency in the balance list, it reads
 * that account's debits up to the report date in one sorted query. It then lays the unpaid balance
 * over the newest debits first and charges simple interest on each covered part for its days
 * outstanding. Afterwards, door, block and flat are copied from each account's oldest debit,
 * accounts below the minimum line count are dropped, identities and phones are added from the flat
 * register, and totals are summed per currency. Any OperationError empties the table and becomes a
 * failed result.
 */
#include "interest/InterestTable.h"

#include "common/Formats.h"
#include "common/Rounding.h"
#include "ledger/LedgerAmounts.h"
#include "storage/Sql.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace dalvira {

namespace {

QString accountKey(int flatNumber, const QString &currency)
{
    // A control character between the two parts keeps flat and currency apart, so each account
    // gets its own key.
    return QString::number(flatNumber) + QLatin1Char('\x1f') + currency;
}

// One debit of the ledger as the walk needs it.
struct Debit
{
    qint64 cid = 0;
    QDate date;
    Money amount;
};

// Lays the account's unpaid balance over its debits (oldest first in the list), newest first,
// each debit taking what is left of it up to its amount; the first that is not needed ends it.
void walkDebits(const QList<Debit> &debits, Money remaining, const InterestSettings &s,
                InterestAccount &account)
{
    // Example: a balance of 150 over debits of 100 (older) and 80 (newer). The newer line takes
    // 80, the older takes 70, the balance reaches 0 and the loop stops, so any still older debit
    // bears no interest. A balance of 0 or less produces no lines.
    for (auto it = debits.crbegin(); it != debits.crend() && remaining > Money(); ++it) {
        InterestLine line;
        line.cid = it->cid;
        line.date = it->date;
        // The query reads only debits before the day after the report date, so days is 0 or more.
        line.days = int(it->date.daysTo(s.reportDate));
        line.principal = std::min(it->amount, remaining);
        line.interest = partInterest(line.principal, line.days, s.monthlyRate, s.decimals);
        remaining -= line.principal;
        account.principal += line.principal;
        account.interest += line.interest;
        // Prepending restores oldest-first order, because the walk runs newest first.
        account.lines.prepend(line);
    }
}

// The copies of the flat (street door, block, flat) the account's oldest debit carries, read
// by key in one query; the text columns stay out of the ledger's sorted pass.
void fillFlatCopies(const QSqlDatabase &db, const QList<qint64> &oldest,
                    QList<InterestAccount> &accounts)
{
    // Accounts are found by their oldest cid. An account without debits has 0 there, is skipped,
    // and keeps the balance list's copies.
    QHash<qint64, int> byCid;
    QStringList keys;
    for (int i = 0; i < oldest.size(); ++i) {
        if (oldest[i] == 0)
            continue;
        byCid.insert(oldest[i], i);
        keys << QString::number(oldest[i]);
    }
    if (keys.isEmpty())
        return;
    QSqlQuery q =
        exec(db,
             QStringLiteral("SELECT cid, dis_kapi_numarasi, blok, dairesi FROM sicilcarihar"
                            " WHERE cid IN (SELECT value FROM json_each(?))"),
             {QLatin1Char('[') + keys.join(QLatin1Char(',')) + QLatin1Char(']')});
    while (q.next()) {
        InterestAccount &a = accounts[byCid.value(q.value(0).toLongLong())];
        a.outerDoor = q.value(1).toString();
        a.block = q.value(2).toString();
        a.flat = q.value(3).toString();
    }
    throwIfFetchFailed(q);
}

void fillIdentities(const QSqlDatabase &db, QList<InterestAccount> &accounts)
{
    QHash<int, QStringList> byFlat;
    QSqlQuery q = exec(db, QStringLiteral("SELECT sicil_kodu, tc_kimlik, oturan_tc_kimlik, ceptel,"
                                          " oturan_cep1 FROM siciltablo ORDER BY hid"));
    while (q.next()) {
        const int flat = q.value(0).toInt();
        // Rows come in hid order, so when several rows share a flat number the first one wins.
        if (!byFlat.contains(flat))
            byFlat.insert(flat, {q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString(), q.value(4).toString()});
    }
    throwIfFetchFailed(q);
    for (InterestAccount &a : accounts) {
        const auto it = byFlat.constFind(a.flatNumber);
        if (it == byFlat.constEnd())
            continue;
        // The list holds, in order, tc_kimlik, oturan_tc_kimlik, ceptel and oturan_cep1.
        a.ownerIdentity = it->at(0);
        a.residentIdentity = it->at(1);
        a.ownerPhone = it->at(2);
        a.residentPhone = it->at(3);
    }
}

} // namespace

Money partInterest(Money part, int days, double monthlyRate, int decimals)
{
    // Whole kuruş times days times rate first, so a product that is an exact half stays one.
    const double raw = double(part.kurus()) * days * monthlyRate * 12.0 / 3'650'000.0;
    return Money::fromDouble(roundHalfEven(raw, decimals));
}

QString interestPeriodText(const QDate &date)
{
    static const char *const names[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    if (!date.isValid())
        return {};
    // A date in March gives "<year>-Mart"; an invalid date gives an empty text.
    return QString::number(date.year()) + QLatin1Char('-') +
           QString::fromUtf8(names[date.month() - 1]);
}

namespace {

// The table over the accounts of the balance list; onlyFlat above 0 reads that flat's debits only.
Result buildAccounts(const QSqlDatabase &db, const BalanceList &balances,
                     const InterestSettings &settings, int onlyFlat, InterestTable &table)
{
    table = InterestTable();
    table.settings = settings;
    if (!settings.reportDate.isValid())
        return Result::failure(QStringLiteral("Rapor tarihi geçerli değil."));
    try {
        QList<InterestAccount> candidates;
        QList<Money> remaining;
        QHash<QString, int> byKey;
        for (const BalanceRow &row : balances.rows) {
            // Total rows and rows without a flat number are skipped, and only the first row of
            // each flat and currency becomes an account.
            if (row.total || row.flatNumber == 0)
                continue;
            const QString key = accountKey(row.flatNumber, row.currency);
            if (byKey.contains(key))
                continue;
            InterestAccount a;
            a.flatNumber = row.flatNumber;
            a.currency = row.currency;
            a.owner = row.owner;
            a.resident = row.resident;
            // An account without debits shows the flat as it is now.
            a.outerDoor = row.outerDoor;
            a.block = row.block;
            a.flat = row.flat;
            byKey.insert(key, int(candidates.size()));
            candidates << a;
            remaining << row.remaining();
        }

        // The debits of the whole ledger up to the report date, each account's oldest first:
        // payments and corrections never bear interest, so only debits are read.
        // The whole ledger is read in one pass over the table; one flat through its index.
        QVariantList params;
        if (onlyFlat > 0)
            params << onlyFlat;
        // The exclusive upper bound is the day after the report date, so debits at any time on the
        // report date are included.
        params << isoDate(settings.reportDate.addDays(1));
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT sicil_kodu, para_cinsi, cid, islem_tarihi, ") +
                               ledgerKurus(LedgerAmount::Debit) +
                               (onlyFlat > 0 ? QStringLiteral(" FROM sicilcarihar WHERE"
                                                              " sicil_kodu = ? AND")
                                             : QStringLiteral(" FROM sicilcarihar NOT INDEXED"
                                                              " WHERE")) +
                               QStringLiteral(" islem_tarihi < ? AND borc > 0"
                                              " ORDER BY sicil_kodu, para_cinsi, islem_tarihi,"
                                              " cid"),
                           params);
        int current = -1;
        int currentFlat = 0;
        QString currentCurrency;
        bool first = true;
        QList<Debit> debits;
        QList<qint64> oldest(candidates.size(), 0); // each account's oldest debit
        // Walks the debits collected for the account just ended against that account's unpaid
        // balance. Groups whose flat and currency are not in the balance list have current -1 and
        // collect nothing.
        const auto finishAccount = [&] {
            if (current >= 0)
                walkDebits(debits, remaining[current], settings, candidates[current]);
            debits.clear();
        };
        while (q.next()) {
            const int flat = q.value(0).toInt();
            const QString currency = q.value(1).toString();
            if (first || flat != currentFlat || currency != currentCurrency) {
                finishAccount();
                first = false;
                currentFlat = flat;
                currentCurrency = currency;
                current = byKey.value(accountKey(flat, currency), -1);
                if (current >= 0)
                    oldest[current] = q.value(2).toLongLong();
            }
            if (current < 0)
                continue;
            const Money amount = kurusValue(q.value(4));
            if (amount <= Money())
                continue; // less than half a kuruş
            debits << Debit{q.value(2).toLongLong(),
                            QDate::fromString(q.value(3).toString().left(10), Qt::ISODate), amount};
        }
        throwIfFetchFailed(q);
        // The last group has no following row to close it, so it is finished here.
        finishAccount();
        fillFlatCopies(db, oldest, candidates);

        for (const InterestAccount &a : std::as_const(candidates)) {
            // minimumCount counts interest lines, i.e. debits that the balance reaches;
            // buildInterestAccount sets it to 0 so that its account is not dropped.
            if (a.lines.size() >= settings.minimumCount)
                table.accounts << a;
        }
        // Identities are looked up only for the accounts kept.
        fillIdentities(db, table.accounts);

        for (const InterestAccount &a : table.accounts) {
            auto it =
                std::find_if(table.totals.begin(), table.totals.end(),
                             [&](const InterestTotal &t) { return t.currency == a.currency; });
            if (it == table.totals.end()) {
                // There is one total per currency, in the order currencies first appear among the
                // accounts.
                table.totals << InterestTotal{a.currency, {}, {}};
                it = table.totals.end() - 1;
            }
            it->principal += a.principal;
            it->interest += a.interest;
        }
    } catch (const OperationError &e) {
        // Accounts already built are thrown away, so a failure never returns a partial table.
        table = InterestTable();
        table.settings = settings;
        return Result::failure(e.message());
    }
    return Result::success();
}

} // namespace

Result buildInterestTable(const QSqlDatabase &db, const BalanceList &balances,
                          const InterestSettings &settings, InterestTable &table)
{
    return buildAccounts(db, balances, settings, 0, table);
}

Result buildInterestAccount(const QSqlDatabase &db, const InterestSettings &settings,
                            int flatNumber, const QString &currency, InterestAccount &out)
{
    out = InterestAccount();
    out.flatNumber = flatNumber;
    out.currency = currency;
    // out keeps the flat number and currency even on failure, or when no account comes back.
    if (flatNumber < 1)
        return Result::failure(QStringLiteral("Daire numarası geçerli değil."));
    BalanceListSettings s;
    s.reportDate = settings.reportDate;
    s.kind = BalanceListKind::GeneralFlat;
    s.includeTotals = false;
    s.onlyFlat = flatNumber;
    BalanceList list;
    // The date is checked before the balance list is built, rather than only later in
    // buildAccounts.
    if (!settings.reportDate.isValid())
        return Result::failure(QStringLiteral("Rapor tarihi geçerli değil."));
    if (Result r = buildBalanceList(db, s, list); !r)
        return r;
    // The other currencies of the flat stay out of the walk.
    list.rows.erase(std::remove_if(list.rows.begin(), list.rows.end(),
                                   [&](const BalanceRow &row) {
                                       return row.flatNumber != flatNumber ||
                                              row.currency != currency;
                                   }),
                    list.rows.end());
    InterestSettings one = settings;
    one.minimumCount = 0;
    InterestTable table;
    if (Result r = buildAccounts(db, list, one, flatNumber, table); !r)
        return r;
    // When the flat has no balance row in that currency, out stays empty apart from flat number
    // and currency.
    if (!table.accounts.isEmpty())
        out = table.accounts.first();
    return Result::success();
}

Result buildInterestTable(const QSqlDatabase &db, const InterestSettings &settings,
                          InterestTable &table)
{
    BalanceListSettings s;
    s.reportDate = settings.reportDate;
    s.kind = BalanceListKind::GeneralFlat;
    s.includeTotals = false;
    BalanceList list;
    if (Result r = buildBalanceList(db, s, list); !r)
        return r;
    // The table is built over every flat's balance rows as of the report date.
    return buildInterestTable(db, list, settings, table);
}

QString interestRateLabel(double monthlyRate)
{
    // QString::number shows the rate with at most six significant digits, e.g. 2.5 gives "Faiz
    // Oranı: 2.5".
    return QStringLiteral("Faiz Oranı: ") + QString::number(monthlyRate);
}

} // namespace dalvira
