#include "interest/InterestTable.h"

#include "common/Formats.h"
#include "common/Rounding.h"
#include "ledger/LedgerAmounts.h"
#include "session/SiteDirectory.h"
#include "storage/Sql.h"

#include <QHash>
#include <QSqlQuery>

namespace dalvira {

namespace {

// An account of the balance list while the ledger passes by.
struct Walk
{
    int account = -1; // index into InterestTable::accounts
    Money remaining;
    int count = 0;
    bool seen = false;
};

QString accountKey(int flatNumber, const QString &currency)
{
    return QString::number(flatNumber) + QLatin1Char('\x1f') + currency;
}

// One movement of the ledger as the walk needs it.
struct Movement
{
    qint64 cid = 0;
    int flatNumber = 0;
    QString currency;
    QDate date;
    Money debit;
    QString outerDoor;
    QString block;
    QString flat;
};

void walkMovement(const Movement &m, const InterestSettings &s, InterestAccount &account,
                  Walk &walk)
{
    // Newest first: the last movement seen is the oldest, whose copies of the flat are shown.
    walk.seen = true;
    account.outerDoor = m.outerDoor;
    account.block = m.block;
    account.flat = m.flat;
    if (m.debit <= Money() || walk.remaining <= Money())
        return;
    InterestLine line;
    line.cid = m.cid;
    line.date = m.date;
    line.days = int(m.date.daysTo(s.reportDate));
    line.principal = m.debit > walk.remaining ? walk.remaining : m.debit;
    line.interest = partInterest(line.principal, line.days, s.monthlyRate, s.decimals);
    walk.remaining -= line.principal;
    account.principal += line.principal;
    account.interest += line.interest;
    account.lines.prepend(line);
    ++walk.count;
}

void fillIdentities(const QSqlDatabase &db, QList<InterestAccount> &accounts)
{
    QHash<int, QStringList> byFlat;
    QSqlQuery q = exec(db, QStringLiteral("SELECT sicil_kodu, tc_kimlik, oturan_tc_kimlik, ceptel,"
                                          " oturan_cep1 FROM siciltablo ORDER BY hid"));
    while (q.next()) {
        const int flat = q.value(0).toInt();
        if (!byFlat.contains(flat))
            byFlat.insert(flat, {q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString(), q.value(4).toString()});
    }
    throwIfFetchFailed(q);
    for (InterestAccount &a : accounts) {
        const auto it = byFlat.constFind(a.flatNumber);
        if (it == byFlat.constEnd())
            continue;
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
    return QString::number(date.year()) + QLatin1Char('-') +
           QString::fromUtf8(names[date.month() - 1]);
}

Result buildInterestTable(const QSqlDatabase &db, const BalanceList &balances,
                          const InterestSettings &settings, InterestTable &table)
{
    table = InterestTable();
    table.settings = settings;
    if (!settings.reportDate.isValid())
        return Result::failure(QStringLiteral("Rapor tarihi geçerli değil."));
    try {
        QList<InterestAccount> candidates;
        QList<Walk> walks;
        QHash<QString, int> byKey;
        for (const BalanceRow &row : balances.rows) {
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
            Walk w;
            w.remaining = row.remaining();
            byKey.insert(key, int(candidates.size()));
            candidates << a;
            walks << w;
        }

        // The whole ledger up to the report date, each account's movements newest first.
        QSqlQuery q = exec(
            db,
            QStringLiteral("SELECT cid, sicil_kodu, para_cinsi, islem_tarihi, ") +
                ledgerKurus(LedgerAmount::Debit) +
                QStringLiteral(", dis_kapi_numarasi, blok, dairesi FROM sicilcarihar NOT INDEXED"
                               " WHERE islem_tarihi < ?"
                               " ORDER BY sicil_kodu, para_cinsi, islem_tarihi DESC, cid DESC"),
            {isoDate(settings.reportDate.addDays(1))});
        int current = -1;
        int currentFlat = 0;
        QString currentCurrency;
        bool first = true;
        while (q.next()) {
            Movement m;
            m.flatNumber = q.value(1).toInt();
            m.currency = q.value(2).toString();
            if (first || m.flatNumber != currentFlat || m.currency != currentCurrency) {
                first = false;
                currentFlat = m.flatNumber;
                currentCurrency = m.currency;
                current = byKey.value(accountKey(m.flatNumber, m.currency), -1);
            }
            if (current < 0)
                continue;
            m.cid = q.value(0).toLongLong();
            m.date = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
            m.debit = kurusValue(q.value(4));
            m.outerDoor = q.value(5).toString();
            m.block = q.value(6).toString();
            m.flat = q.value(7).toString();
            walkMovement(m, settings, candidates[current], walks[current]);
        }
        throwIfFetchFailed(q);

        for (int i = 0; i < candidates.size(); ++i) {
            if (!walks[i].seen || walks[i].count < settings.minimumCount)
                continue;
            table.accounts << candidates[i];
        }
        fillIdentities(db, table.accounts);

        for (const InterestAccount &a : table.accounts) {
            auto it =
                std::find_if(table.totals.begin(), table.totals.end(),
                             [&](const InterestTotal &t) { return t.currency == a.currency; });
            if (it == table.totals.end()) {
                table.totals << InterestTotal{a.currency, {}, {}};
                it = table.totals.end() - 1;
            }
            it->principal += a.principal;
            it->interest += a.interest;
        }
    } catch (const OperationError &e) {
        table = InterestTable();
        table.settings = settings;
        return Result::failure(e.message());
    }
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
    return buildInterestTable(db, list, settings, table);
}

double siteMonthlyRate(const QSqlDatabase &siteDb)
{
    const auto record = SiteDirectory::ownRecord(siteDb);
    return record ? record->values.value(QStringLiteral("faiz_aylik")).toDouble() : 0.0;
}

QString interestRateLabel(double monthlyRate)
{
    return QStringLiteral("Faiz Oranı: ") + QString::number(monthlyRate);
}

QString interestRateWarning(double monthlyRate)
{
    if (monthlyRate > 5.0)
        return QStringLiteral("Aylık faiz oranı yasal üst sınır olan %5'i aşıyor.");
    return {};
}

} // namespace dalvira
