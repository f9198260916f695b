/*
 * Builds the member balance list from the ledger (sicilcarihar) joined to the flat register
 * (siciltablo). buildBalanceList checks the report date, then sends kinds 1 to 4 through
 * buildGroupedList and kinds 5 and 6 through buildPivotList. Both paths assemble SQL text and a
 * QVariantList of positional values whose order must follow the "?" markers in the text.
 * accountSums supplies the per-account subquery A, and leadingColumns and readLeadingColumns must
 * agree on column order. The list is built in a local and moved into the caller's list only on
 * success, so a failure leaves the caller's list as it was.
 */
#include "balances/BalanceList.h"

#include "common/BatchProgress.h"
#include "common/TextHelpers.h"
#include "ledger/LedgerAmounts.h"
#include "storage/Sql.h"

#include <QMap>
#include <QSqlQuery>

namespace dalvira {

namespace {

// A name built from a first-name and a surname column; a missing part counts as empty, so a
// flat whose owner has only a surname still matches its movements.
QString joinedName(const char *first, const char *last)
{
    // The result must equal the ledger's adi_soyadi exactly: with adi NULL and soyadi "Yılmaz" it
    // yields " Yılmaz", with a leading space.
    return QStringLiteral("(COALESCE(B.%1,'') || ' ' || COALESCE(B.%2,''))")
        .arg(QLatin1String(first), QLatin1String(last));
}

QString roleCondition(HolderRole role)
{
    // All adds no condition. Every other role compares the ledger name with that role's name as
    // the flat register holds it now, not as it was when the movement was booked.
    switch (role) {
    case HolderRole::All:
        return {};
    case HolderRole::Owner:
        return QStringLiteral(" AND A.adi_soyadi = ") + joinedName("adi", "soyadi");
    case HolderRole::Resident:
        return QStringLiteral(" AND A.adi_soyadi = ") + joinedName("oturan_adi", "oturan_soyadi");
    case HolderRole::FormerOwner:
        return QStringLiteral(" AND A.adi_soyadi = ") +
               joinedName("onceki_ev_sahibi_adi", "onceki_ev_sahibi_soyadi");
    case HolderRole::FormerResident:
        return QStringLiteral(" AND A.adi_soyadi = ") +
               joinedName("onceki_oturan_adi", "onceki_oturan_soyadi");
    }
    // Reached only for a value outside the enumerators; it adds no condition.
    return {};
}

QString upperBound(const QDate &reportDate)
{
    // The day after the report date, used with "islem_tarihi < ?", so every stamp on the report
    // day itself counts. The yyyy-MM-dd text sorts in date order, which the string comparison
    // relies on.
    return reportDate.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
}

// The ledger summed per account (flat number, holder name, currency and, for typed lists, type)
// in whole kuruş, each movement taken to its kuruş first (ledgerKurus), before it meets the
// flat register, as the subquery "A": a few thousand account rows are
// joined instead of every movement. The whole ledger is read straight through (NOT INDEXED):
// through the (flat, date) index SQLite would fetch every movement row by row, several times
// slower; one flat's accounts do use the index.
QString accountSums(bool typed, const QString &debit, const QString &credit,
                    const QString &condition, int onlyFlat, QVariantList &params)
{
    // The same column text serves the SELECT and the GROUP BY. COALESCE puts a NULL type and an
    // empty type into one group.
    QString columns = QStringLiteral("sicil_kodu, adi_soyadi, para_cinsi");
    if (typed)
        columns += QStringLiteral(", COALESCE(aidat_turu, '')");
    QString sql = QStringLiteral("(SELECT ") + columns;
    // The alias lets the outer query name the grouped type as A.aidat_turu.
    if (typed)
        sql += QStringLiteral(" AS aidat_turu");
    sql += QStringLiteral(", SUM(") + debit + QStringLiteral(") AS borc_kurus, SUM(") + credit +
           QStringLiteral(") AS alacak_kurus FROM sicilcarihar");
    // params holds the values of the sums and of condition already; the flat comes last.
    if (onlyFlat > 0) {
        // The flat value is appended after the values already in params, matching its place at the
        // end of the text.
        sql += QStringLiteral(" WHERE ") + condition + QStringLiteral(" AND sicil_kodu = ?");
        params << onlyFlat;
    } else {
        sql += QStringLiteral(" NOT INDEXED WHERE ") + condition;
    }
    // The subquery yields one row per flat, ledger name and currency, and also type when typed.
    return sql + QStringLiteral(" GROUP BY ") + columns + QStringLiteral(") A");
}

// The columns every list starts with: the flat, the currency, and the holder's name (kinds
// that list holders) or the owner's and the resident's names.
QStringList leadingColumns(bool holder)
{
    // readLeadingColumns reads in exactly this order: six columns, then one name or four name
    // parts. Changing one requires changing the other.
    QStringList columns = {QStringLiteral("B.sicil_kodu"),        QStringLiteral("B.hid"),
                           QStringLiteral("B.dis_kapi_numarasi"), QStringLiteral("B.blok"),
                           QStringLiteral("B.dairesi"),           QStringLiteral("A.para_cinsi")};
    if (holder)
        columns << QStringLiteral("A.adi_soyadi");
    else
        columns << QStringLiteral("B.adi") << QStringLiteral("B.soyadi")
                << QStringLiteral("B.oturan_adi") << QStringLiteral("B.oturan_soyadi");
    return columns;
}

// Reads the leading columns into r; c is left on the column after them.
void readLeadingColumns(const QSqlQuery &q, bool holder, BalanceRow &r, int &c)
{
    // c advances past each column read, so the caller continues from the first column after the
    // leading ones.
    r.flatNumber = q.value(c++).toInt();
    r.hid = q.value(c++).toLongLong();
    r.outerDoor = q.value(c++).toString();
    r.block = q.value(c++).toString();
    r.flat = q.value(c++).toString();
    r.currency = q.value(c++).toString();
    if (holder) {
        r.holder = q.value(c++).toString();
        return;
    }
    const QString first = q.value(c++).toString();
    const QString last = q.value(c++).toString();
    const QString residentFirst = q.value(c++).toString();
    const QString residentLast = q.value(c++).toString();
    // A missing part reads as empty, so an owner with only a surname shows as " Surname".
    r.owner = first + QLatin1Char(' ') + last;
    r.resident = residentFirst + QLatin1Char(' ') + residentLast;
}

// The grouped query of kinds 1 to 4: rows per flat (and holder, type) and currency.
QString groupedQuery(BalanceListKind kind, const BalanceListSettings &s, QVariantList &params)
{
    // Kinds 1 and 2 list holders; kinds 2 and 3 carry a type.
    const bool holder =
        kind == BalanceListKind::GeneralDetail || kind == BalanceListKind::TypedDetail;
    const bool typed = kind == BalanceListKind::TypedDetail || kind == BalanceListKind::TypedFlat;

    QStringList columns = leadingColumns(holder);
    // The phone columns (kinds 3, 4) and the identity columns (kind 1) must be added in the order
    // readGroupedRow reads them.
    if (!holder)
        columns << QStringLiteral("B.ceptel") << QStringLiteral("B.oturan_cep1");
    if (typed)
        columns << QStringLiteral("A.aidat_turu");
    if (kind == BalanceListKind::GeneralDetail)
        columns << QStringLiteral("B.tc_kimlik") << QStringLiteral("B.oturan_tc_kimlik");

    // The bound comes first because the subquery's "islem_tarihi < ?" precedes the flat and street
    // door markers in the text.
    params << upperBound(s.reportDate);
    // The date bound sits in the subquery's WHERE, so an account with no movement before the bound
    // has no row here, unlike in the pivot.
    QString sql =
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
        QStringLiteral(", SUM(A.borc_kurus), SUM(A.alacak_kurus) FROM ") +
        accountSums(typed, ledgerKurus(LedgerAmount::Debit), ledgerKurus(LedgerAmount::Credit),
                    QStringLiteral("islem_tarihi < ?"), s.onlyFlat, params) +
        QStringLiteral(" JOIN siciltablo B ON A.sicil_kodu = B.sicil_kodu WHERE 1 = 1");
    // The role filters the grouped accounts by name after the ledger is summed.
    sql += roleCondition(s.role);
    // Only the street door is filtered in SQL. Block, flat and currency are filtered afterwards by
    // passesRowFilter.
    if (s.outerDoor.on && !s.outerDoor.text.isEmpty()) {
        sql += QStringLiteral(" AND B.dis_kapi_numarasi = ?");
        params << s.outerDoor.text;
    }
    // For flat kinds adi_soyadi is absent from these columns, so the sums of all holders of a flat
    // merge into one row per flat and currency (and type).
    sql += QStringLiteral(" GROUP BY ") + columns.join(QStringLiteral(", "));
    sql += QStringLiteral(" ORDER BY B.sicil_kodu");
    // Holder kinds sort by name within a flat; flat kinds sort by hid.
    sql += holder ? QStringLiteral(", A.adi_soyadi COLLATE TURKISH") : QStringLiteral(", B.hid");
    sql += QStringLiteral(", A.para_cinsi");
    if (typed)
        sql += QStringLiteral(", A.aidat_turu COLLATE TURKISH");
    return sql;
}

BalanceRow readGroupedRow(BalanceListKind kind, const QSqlQuery &q)
{
    const bool holder =
        kind == BalanceListKind::GeneralDetail || kind == BalanceListKind::TypedDetail;
    const bool typed = kind == BalanceListKind::TypedDetail || kind == BalanceListKind::TypedFlat;
    BalanceRow r;
    int c = 0;
    readLeadingColumns(q, holder, r, c);
    if (!holder) {
        r.ownerPhone = q.value(c++).toString();
        r.residentPhone = q.value(c++).toString();
    }
    if (typed)
        r.type = q.value(c++).toString();
    if (kind == BalanceListKind::GeneralDetail) {
        r.ownerIdentity = q.value(c++).toString();
        r.residentIdentity = q.value(c++).toString();
    }
    // The two sums are always the last two columns of groupedQuery.
    r.debit = kurusValue(q.value(c++));
    r.credit = kurusValue(q.value(c++));
    return r;
}

// Reports steps 1 to 4 of the four that buildBalanceList announced.
void buildGroupedList(const QSqlDatabase &db, const BalanceListSettings &s, BalanceList &list,
                      BatchProgress *progress)
{
    QVariantList params;
    const QString sql = groupedQuery(s.kind, s, params);
    QSqlQuery q = exec(db, sql, params);
    if (progress)
        progress->step(1);

    // Every grouped row is read before filtering, because the total rows need accounts the filters
    // hide.
    QList<BalanceRow> grouped;
    while (q.next())
        grouped << readGroupedRow(s.kind, q);
    q.finish();
    if (progress)
        progress->step(2);

    // The total rows sum every grouped account of their currency, debtors or not; a ticked
    // street door takes the total rows away below, as it does every row without that door.
    QMap<QString, BalanceRow> totals;
    // QMap keeps the total rows in currency order. Example: TL rows with debits 100 and 50 give a
    // TL total with debit 150.
    for (const BalanceRow &r : std::as_const(grouped)) {
        BalanceRow &t = totals[r.currency];
        t.total = true;
        t.currency = r.currency;
        t.debit += r.debit;
        t.credit += r.credit;
    }

    QList<BalanceRow> shown;
    shown.reserve(grouped.size());
    // Each row is moved out of grouped, which is not used afterwards.
    for (BalanceRow &r : grouped) {
        if (!passesRowFilter(r, s))
            continue;
        // Grand totals add only the shown rows in totalsCurrency, so amounts of different
        // currencies are never summed.
        if (r.currency == list.totalsCurrency) {
            list.debitTotal += r.debit;
            list.creditTotal += r.credit;
        }
        shown << std::move(r);
    }
    if (progress)
        progress->step(3);

    // An empty flat number sorts first, so the total rows lead the list.
    if (s.includeTotals && !(s.outerDoor.on && !s.outerDoor.text.isEmpty())) {
        for (const BalanceRow &t : std::as_const(totals))
            if (passesRowFilter(t, s))
                list.rows << t;
    }
    // Total rows come before the account rows.
    list.rows << shown;
    if (progress)
        progress->step(4);
}

// Reports no progress.
void buildPivotList(const QSqlDatabase &db, const BalanceListSettings &s, BalanceList &list)
{
    const bool holder = s.kind == BalanceListKind::TypedDetailSummary;

    // The type columns come from the whole ledger, whatever the date, flat or role, so a column
    // can be zero on every row. A NULL type becomes the "" column.
    QSqlQuery types = exec(db, QStringLiteral("SELECT DISTINCT COALESCE(aidat_turu, '')"
                                              " FROM sicilcarihar ORDER BY 1 COLLATE TURKISH"));
    while (types.next())
        list.types << types.value(0).toString();
    types.finish();

    const QStringList groupColumns = leadingColumns(holder);

    // One pair of sums a type. The date bound sits inside the account sums, so a flat with no
    // movement up to the report date still has its row, with zeros; only positive amounts count.
    // The values go in the order of the text: the type sums, then the accounts, then the
    // restrictions.
    QVariantList params;
    QStringList sums;
    // The value order follows the text. Types {"Aidat", "Yakıt"} give four sums and four values:
    // Aidat, Aidat, Yakıt, Yakıt.
    for (const QString &type : std::as_const(list.types)) {
        for (const char *amount : {"borc_kurus", "alacak_kurus"}) {
            sums << QStringLiteral("SUM(CASE WHEN A.aidat_turu = ? THEN A.") +
                        QLatin1String(amount) + QStringLiteral(" ELSE 0 END)");
            params << type;
        }
    }
    const QString bound = upperBound(s.reportDate);
    // Added twice, once for the debit CASE and once for the credit CASE, which appear in that
    // order inside accountSums.
    params << bound << bound;
    // A zero or negative raw amount adds nothing to either sum.
    const auto positive = [](LedgerAmount amount) {
        return QStringLiteral("CASE WHEN islem_tarihi < ? AND %1 > 0 THEN %2 ELSE 0 END")
            .arg(ledgerColumn(amount), ledgerKurus(amount));
    };
    // "1 = 1" needs no value. The date test lives inside the CASE, so accounts with only later
    // movements still appear, with zeros.
    const QString accounts =
        accountSums(true, positive(LedgerAmount::Debit), positive(LedgerAmount::Credit),
                    QStringLiteral("1 = 1"), s.onlyFlat, params);

    QString sql = QStringLiteral("SELECT ") + groupColumns.join(QStringLiteral(", "));
    // With an empty ledger there are no types, and only the group columns are selected.
    if (!sums.isEmpty())
        sql += QStringLiteral(", ") + sums.join(QStringLiteral(", "));
    sql += QStringLiteral(" FROM ") + accounts +
           QStringLiteral(" JOIN siciltablo B ON A.sicil_kodu = B.sicil_kodu WHERE 1 = 1");
    sql += roleCondition(s.role);
    // These are exact, case-sensitive SQL matches, unlike passesRowFilter's Turkish lower-cased
    // block and flat comparison. A ticked restriction with empty text is ignored.
    const auto exact = [&](const ListRestriction &r, const char *column) {
        if (r.on && !r.text.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
            params << r.text;
        }
    };
    exact(s.block, "B.blok");
    exact(s.currency, "A.para_cinsi");
    exact(s.flat, "B.dairesi");
    exact(s.outerDoor, "B.dis_kapi_numarasi");
    // Grouping drops the type, folding A's per-type rows into one row per flat (and holder) and
    // currency.
    sql += QStringLiteral(" GROUP BY ") + groupColumns.join(QStringLiteral(", "));
    sql += QStringLiteral(" ORDER BY B.sicil_kodu");
    sql += holder ? QStringLiteral(", A.adi_soyadi COLLATE TURKISH") : QStringLiteral(", B.hid");
    sql += QStringLiteral(", A.para_cinsi");

    QSqlQuery q = exec(db, sql, params);
    while (q.next()) {
        BalanceRow r;
        int c = 0;
        readLeadingColumns(q, holder, r, c);
        // The pairs come in the order of list.types, so typeBalances[i] belongs to types[i]. Each
        // value is debit minus credit.
        for (int i = 0; i < list.types.size(); ++i) {
            const Money debit = kurusValue(q.value(c++));
            const Money credit = kurusValue(q.value(c++));
            r.typeBalances << debit - credit;
        }
        list.rows << r;
    }
}

bool sameLowered(const QString &value, const QString &typed)
{
    // Both sides are lower-cased with Turkish rules, so "I" and "ı" match.
    return turkishLower(value) == turkishLower(typed);
}

} // namespace

QString balanceKindChoiceCaption(BalanceListKind kind)
{
    switch (kind) {
    case BalanceListKind::GeneralDetail:
        return QStringLiteral("Genel Detay Raporu");
    case BalanceListKind::TypedDetail:
        return QStringLiteral("Gelir Türlü Detay R.");
    case BalanceListKind::TypedFlat:
        return QStringLiteral("Gelir Türlü Daire R.");
    case BalanceListKind::GeneralFlat:
        return QStringLiteral("Genel Daire Raporu");
    case BalanceListKind::TypedDetailSummary:
        return QStringLiteral("Gelir Türlü Detay Özet");
    case BalanceListKind::TypedFlatSummary:
        return QStringLiteral("Gelir Türlü Daire Özet");
    }
    return {};
}

QString balanceKindHeading(BalanceListKind kind)
{
    switch (kind) {
    case BalanceListKind::GeneralDetail:
        return QStringLiteral("Borç Alacak Listesi - Genel Rapor");
    case BalanceListKind::TypedDetail:
        return QStringLiteral("Borç Alacak Listesi - Gelir Türlü Rapor");
    case BalanceListKind::TypedFlat:
        return QStringLiteral("Borç Alacak Listesi - Gelir Türlü Rapor - Daire");
    case BalanceListKind::GeneralFlat:
        return QStringLiteral("Borç Alacak Listesi - Genel Rapor - Daire");
    case BalanceListKind::TypedDetailSummary:
        return QStringLiteral("Borç Alacak Listesi - Gelir Türlü Detay Özet");
    case BalanceListKind::TypedFlatSummary:
        return QStringLiteral("Borç Alacak Listesi - Gelir Türlü Daire Özet");
    }
    return {};
}

bool isTypePivotKind(BalanceListKind kind)
{
    return kind == BalanceListKind::TypedDetailSummary || kind == BalanceListKind::TypedFlatSummary;
}

bool isHolderKind(BalanceListKind kind)
{
    return kind == BalanceListKind::GeneralDetail || kind == BalanceListKind::TypedDetail ||
           kind == BalanceListKind::TypedDetailSummary;
}

std::optional<BalanceListKind> balanceKindFromNumber(int number)
{
    // The enumerators equal their numbers 1 to 6, so the cast is direct.
    if (number < 1 || number > 6)
        return std::nullopt;
    return static_cast<BalanceListKind>(number);
}

QStringList holderRoleCaptions()
{
    return {QStringLiteral("Hepsi"), QStringLiteral("Evsahibi"), QStringLiteral("Oturan"),
            QStringLiteral("Eski Sahibi"), QStringLiteral("Eski Oturan")};
}

QString holderRoleCaption(HolderRole role)
{
    // Relies on HolderRole's order matching the caption list.
    return holderRoleCaptions().at(int(role));
}

std::optional<HolderRole> holderRoleFromCaption(const QString &caption)
{
    // Exact, case-sensitive match. Any other text gives nothing.
    const int i = holderRoleCaptions().indexOf(caption);
    if (i < 0)
        return std::nullopt;
    return static_cast<HolderRole>(i);
}

QString grandTotalsCurrency(const BalanceListSettings &settings)
{
    // A ticked restriction with empty text falls back to TL.
    if (settings.currency.on && !settings.currency.text.isEmpty())
        return settings.currency.text;
    return QStringLiteral("TL");
}

QString grandTotalsCaption(const QString &currency)
{
    return QStringLiteral("Toplam (%1)").arg(currency);
}

bool passesRowFilter(const BalanceRow &row, const BalanceListSettings &s)
{
    // Both the debit and the remaining amount must be positive. Debit 100 with credit 150 leaves
    // -50 and the row is dropped.
    if (s.onlyDebtors && !(row.debit > Money() && row.remaining() > Money()))
        return false;
    if (s.block.on && !sameLowered(row.block, s.block.text))
        return false;
    if (s.flat.on && !sameLowered(row.flat, s.flat.text))
        return false;
    // Currency is compared exactly, not lower-cased.
    if (s.currency.on && row.currency != s.currency.text)
        return false;
    return true;
}

Result buildBalanceList(const QSqlDatabase &db, const BalanceListSettings &settings,
                        BalanceList &list, BatchProgress *progress)
{
    // Checked before anything is built or any progress is shown.
    if (!settings.reportDate.isValid())
        return Result::failure(QStringLiteral("Rapor tarihi geçerli bir tarih değil!"));

    BalanceList built;
    built.kind = settings.kind;
    built.reportDate = settings.reportDate;
    built.totalsCurrency = grandTotalsCurrency(settings);
    // Only kinds 1 to 4 report progress.
    const bool grouped = !isTypePivotKind(settings.kind);
    if (grouped && progress)
        progress->start(QStringLiteral("Bekleyin güncelleniyor..."),
                        QStringLiteral("Yapılan güncelleme :"), 4, false);
    try {
        if (grouped)
            buildGroupedList(db, settings, built, progress);
        else
            buildPivotList(db, settings, built);
    } catch (const OperationError &e) {
        // Progress is finished on failure as well. The caller's list stays untouched and only the
        // message is returned.
        if (grouped && progress)
            progress->finish(QStringLiteral("Güncelleme bitti."));
        return Result::failure(e.message());
    }
    if (grouped && progress)
        progress->finish(QStringLiteral("Güncelleme bitti."));
    // The caller's list is replaced only once building has succeeded.
    list = std::move(built);
    return Result::success();
}

} // namespace dalvira
