/*
 * Hand-written SQLite counterparts of the engine's operations for the benchmark. Each function
 * runs the raw statements one operation needs on a RawDatabase and returns a BaselineAnswer whose
 * row count and kurus totals the caller sets beside the engine's result. Amounts become kurus
 * through llround, per row or per group, before they are summed, and dates travel as yyyy-MM-dd
 * text. Writers run inside inTransaction, so a throw rolls the whole write back. Each insert has a
 * matching delete keyed by what the insert returned (batch id, receipt, nid or bid), ordered so
 * that no delete needs a row an earlier one removed.
 */
#include "Baselines.h"

#include <QDateTime>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace dalvira::bench {

namespace {

// Dates are bound as this text and compared with islem_tarihi as text; in this form text order and
// date order agree, which the < and <= bounds below rely on.
std::string iso(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// Rounds to the nearest kurus with halves away from zero; 1256.70 gives 125670. Grouped callers
// round each group's sum before adding, so a total can differ from rounding the grand sum once.
qint64 kurus(double amount)
{
    return std::llround(amount * 100.0);
}

// True for an empty string and for one made only of whitespace; each char is cast to unsigned char
// because isspace needs a value in that range.
bool blank(const std::string &text)
{
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Halves to even, as the engine rounds charges: nearbyint follows the default rounding mode,
// which is to nearest with ties to even.
double roundToDecimals(double value, int decimals)
{
    // With decimals 0, 87.5 gives 88 and 86.5 gives 86; with 2, value × 100 is rounded and then
    // divided back.
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

// Runs body inside BEGIN ... COMMIT, rolling back when it throws.
template <typename Body> void inTransaction(RawDatabase &db, Body &&body)
{
    db.exec("BEGIN");
    try {
        // Every statement body runs shares this one transaction, so its inserts are written
        // together or not at all.
        body();
    } catch (...) {
        db.exec("ROLLBACK");
        throw;
    }
    db.exec("COMMIT");
}

// Runs a statement whose one parameter is a key.
void stepWithKey(RawDatabase &db, const char *sql, qint64 key)
{
    // One step runs a DELETE to its end, and every caller here passes a DELETE.
    RawStatement q(db, sql);
    q.bind(1, sqlite3_int64(key));
    q.step();
}

// Steps a grouped query to the end, reading every column; the last two are the debit and the
// credit sum.
void stepGroups(RawStatement &q, int columns, BaselineAnswer &answer)
{
    // There are columns - 2 key columns; each row's texts are read into keys and overwritten by
    // the next group.
    std::vector<std::string> keys(size_t(columns - 2));
    while (q.step()) {
        for (int c = 0; c < columns - 2; ++c)
            keys[size_t(c)] = q.text(c);
        // Each group's sums are rounded to kurus before being added, and every group counts as one
        // row.
        answer.debitKurus += kurus(q.real(columns - 2));
        answer.creditKurus += kurus(q.real(columns - 1));
        ++answer.rows;
    }
}

// Every grouping reads the whole ledger, so the least work is one pass over the table: left to
// itself SQLite walks the (sicil_kodu, islem_tarihi) index for the partial order and then looks
// every row up in the table, which costs about three times as much.
const char *groupedSql(int kind)
{
    // Column counts follow the kind: 1 gives 5, 2 gives 6, 3 gives 5 and 4 gives 4. Kinds 1 and 2
    // group by adi_soyadi and 3 and 4 do not; 2 and 3 also split by aidat_turu.
    switch (kind) {
    case 1:
        return "SELECT sicil_kodu, adi_soyadi, para_cinsi, SUM(borc), SUM(alacak)"
               " FROM sicilcarihar NOT INDEXED WHERE islem_tarihi <= ?1"
               " GROUP BY sicil_kodu, adi_soyadi, para_cinsi";
    case 2:
        return "SELECT sicil_kodu, adi_soyadi, para_cinsi, aidat_turu, SUM(borc), SUM(alacak)"
               " FROM sicilcarihar NOT INDEXED WHERE islem_tarihi <= ?1"
               " GROUP BY sicil_kodu, adi_soyadi, para_cinsi, aidat_turu";
    case 3:
        return "SELECT sicil_kodu, para_cinsi, aidat_turu, SUM(borc), SUM(alacak)"
               " FROM sicilcarihar NOT INDEXED WHERE islem_tarihi <= ?1"
               " GROUP BY sicil_kodu, para_cinsi, aidat_turu";
    case 4:
        return "SELECT sicil_kodu, para_cinsi, SUM(borc), SUM(alacak)"
               " FROM sicilcarihar NOT INDEXED WHERE islem_tarihi <= ?1"
               " GROUP BY sicil_kodu, para_cinsi";
    // The pivot kinds list every flat with movements, even when none falls on or before the
    // report date, so the date bound sits inside the sums; the pivot itself is a per-row
    // lookup of the type.
    case 5:
        return "SELECT sicil_kodu, adi_soyadi, para_cinsi, aidat_turu,"
               " SUM(CASE WHEN islem_tarihi <= ?1 AND borc > 0 THEN borc ELSE 0 END),"
               " SUM(CASE WHEN islem_tarihi <= ?1 AND alacak > 0 THEN alacak ELSE 0 END)"
               " FROM sicilcarihar NOT INDEXED GROUP BY sicil_kodu, adi_soyadi, para_cinsi, "
               "aidat_turu";
    // Kind 6 is kind 5 without adi_soyadi, so it gives one group per flat, currency and type.
    case 6:
        return "SELECT sicil_kodu, para_cinsi, aidat_turu,"
               " SUM(CASE WHEN islem_tarihi <= ?1 AND borc > 0 THEN borc ELSE 0 END),"
               " SUM(CASE WHEN islem_tarihi <= ?1 AND alacak > 0 THEN alacak ELSE 0 END)"
               " FROM sicilcarihar NOT INDEXED GROUP BY sicil_kodu, para_cinsi, aidat_turu";
    }
    // Any kind other than 1 to 6 falls through the switch to this throw.
    throw std::runtime_error("unknown balance list kind");
}

} // namespace

// Charges each flat with a named resident on every plan date. It first writes a batch row in
// aiadataktar, whose id then tags every movement as aidat1id, and then one sicilcarihar row per
// flat and date. plan.dates must hold at least one date, since the batch row takes the first, and
// plan.amounts needs an amount at each date's index. For 40 flats and 12 dates the answer has 480
// rows.
BaselineAnswer insertAccrualBaseline(RawDatabase &db, const RawAccrualPlan &plan)
{
    // Holds the register columns a charge copies, read once so the insert loop needs no further
    // queries.
    struct Flat
    {
        sqlite3_int64 hid = 0;
        sqlite3_int64 number = 0;
        std::string block, flat, door, holder, owner, resident;
        double discount = 0;
    };

    BaselineAnswer answer;
    std::vector<std::string> dates;
    for (const QDate &date : plan.dates)
        dates.push_back(iso(date));
    // aidat_turu takes at most 15 characters of the plan's type, and an empty currency becomes TL.
    const std::string type = plan.type.left(15).toStdString();
    const std::string currency = plan.currency.isEmpty() ? "TL" : plan.currency.toStdString();
    const std::string description = plan.description.toStdString();

    inTransaction(db, [&] {
        std::vector<Flat> flats;
        {
            // Ordered by sicil_kodu and then hid, which sets the order in which the movements are
            // inserted.
            RawStatement q(db, "SELECT hid, sicil_kodu, blok, dairesi, dis_kapi_numarasi, adi,"
                               " soyadi, oturan_adi, oturan_soyadi, aidat2indirim"
                               " FROM siciltablo ORDER BY sicil_kodu, hid");
            while (q.step()) {
                // The resident is charged; one without a name has no account.
                if (blank(q.text(7)) && blank(q.text(8)))
                    continue;
                Flat f;
                f.hid = q.integer(0);
                f.number = q.integer(1);
                f.block = q.text(2);
                f.flat = q.text(3);
                f.door = q.text(4);
                // owner and resident stay empty when their first-name column is NULL, while holder
                // always joins the resident's two names and becomes adi_soyadi.
                f.owner = q.isNull(5) ? std::string() : q.text(5) + ' ' + q.text(6);
                f.resident = q.isNull(7) ? std::string() : q.text(7) + ' ' + q.text(8);
                f.holder = q.text(7) + ' ' + q.text(8);
                // aidat2indirim is taken off every amount below as a percentage.
                f.discount = q.real(9);
                flats.push_back(std::move(f));
            }
        }

        const QDateTime now = QDateTime::currentDateTime();
        RawStatement batch(db, "INSERT INTO aiadataktar (tarih, toplam_tutar, taksitsay,"
                               " aciklama, kayittarihi) VALUES (?, ?, ?, ?, ?)");
        // taksitsay records how many dates the plan charges, and kayittarihi is the local time of
        // this call.
        batch.bindText(1, dates.front());
        batch.bind(2, plan.total);
        batch.bind(3, sqlite3_int64(dates.size()));
        batch.bindText(4, plan.batchText.toStdString());
        batch.bindText(5, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
        batch.step();
        // Read right after the step, before any other insert changes the last insert id.
        answer.batchId = db.lastInsertId();

        RawStatement insert(
            db, "INSERT INTO sicilcarihar (sicil_kodu, sicil_kayitno_id, adi_soyadi, islem_tarihi,"
                " borc, para_cinsi, aidat_turu, aciklama, blok, dairesi, dis_kapi_numarasi,"
                " daire_sahibi_adi_soyadi, oturan_adi_soyadi, aidat1id, faiz_id)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        // Parameters shared by every row are bound once here; the loops rebind only the ones that
        // change per flat and per date, relying on reset to keep the rest.
        insert.bindText(6, currency);
        insert.bindTextOrNull(7, type);
        insert.bindTextOrNull(8, description);
        insert.bind(14, answer.batchId);
        for (const Flat &f : flats) {
            insert.bind(1, f.number);
            insert.bind(2, f.hid);
            insert.bindText(3, f.holder);
            insert.bindTextOrNull(9, f.block);
            insert.bindTextOrNull(10, f.flat);
            insert.bindTextOrNull(11, f.door);
            insert.bindTextOrNull(12, f.owner);
            insert.bindTextOrNull(13, f.resident);
            for (size_t k = 0; k < dates.size(); ++k) {
                const double a = plan.amounts[qsizetype(k)];
                // The discount is taken off and then the result is rounded: an amount of 100 with
                // a discount of 12.5 is 87.5, which becomes 88 with 0 decimals and 87.50 with 2.
                const double charge =
                    roundToDecimals(a - a * f.discount / 100.0, plan.roundingDecimals);
                insert.bindText(4, dates[k]);
                // A charge of zero or less is stored with a NULL borc, yet the row is still
                // inserted and counted.
                if (charge > 0)
                    insert.bind(5, charge);
                else
                    insert.bindNull(5);
                insert.step();
                // Resetting after each step lets the same prepared insert run again with the next
                // date.
                insert.reset();
                answer.debitKurus += kurus(charge);
                ++answer.rows;
            }
        }
    });
    return answer;
}

// Removes a batch's movements by aidat1id and then the batch row itself, in one transaction.
BaselineAnswer deleteAccrualBaseline(RawDatabase &db, qint64 aid)
{
    BaselineAnswer answer;
    inTransaction(db, [&] {
        RawStatement movements(db, "DELETE FROM sicilcarihar WHERE aidat1id = ?");
        movements.bind(1, sqlite3_int64(aid));
        movements.step();
        // sqlite3_changes reports the statement just run, so it is read before the second delete;
        // rows counts the movements removed and leaves out the batch row.
        answer.rows = sqlite3_changes(db.handle());
        RawStatement batch(db, "DELETE FROM aiadataktar WHERE aid = ?");
        batch.bind(1, sqlite3_int64(aid));
        batch.step();
    });
    return answer;
}

// Runs the kind's grouped sums up to reportDate inclusive, then reads the register's columns. The
// answer holds only the group count and the summed debit and credit.
BaselineAnswer balanceBaseline(RawDatabase &db, int kind, const QDate &reportDate)
{
    BaselineAnswer answer;
    RawStatement q(db, groupedSql(kind));
    q.bindText(1, iso(reportDate));
    // columnCount tells stepGroups how many key columns come before the two sums.
    stepGroups(q, q.columnCount(), answer);

    // The list shows the flat's own columns beside the sums.
    RawStatement flats(db, "SELECT hid, sicil_kodu, dis_kapi_numarasi, blok, dairesi, adi,"
                           " soyadi, oturan_adi, oturan_soyadi, ceptel, oturan_cep1, tc_kimlik,"
                           " oturan_tc_kimlik FROM siciltablo");
    std::vector<std::string> columns(13);
    // Every text column of every flat is read into the same slots, and nothing read here reaches
    // answer.
    while (flats.step())
        for (int c = 0; c < 13; ++c)
            columns[size_t(c)] = flats.text(c);
    return answer;
}

// For each holder and currency, splits the ledger up to to into the part on or before from and the
// part after it, each by whether faiz_id is 2. It also adds day-weighted sums of the later part.
BaselineAnswer interestReportBaseline(RawDatabase &db, const QDate &from, const QDate &to)
{
    BaselineAnswer answer;
    // faiz_id = 2 is false for NULL, so the IFNULL form puts rows without a faiz_id on the not-2
    // side, and a SUM with no matching row is NULL. The last two sums weight each amount by its
    // days up to to, so 100 dated 10 days before to adds 1000.
    RawStatement q(db,
                   "SELECT sicil_kodu, adi_soyadi, para_cinsi,"
                   " SUM(CASE WHEN islem_tarihi < ?1 THEN borc END),"
                   " SUM(CASE WHEN islem_tarihi < ?1 THEN alacak END),"
                   " SUM(CASE WHEN faiz_id = 2 AND islem_tarihi < ?1 THEN borc END),"
                   " SUM(CASE WHEN faiz_id = 2 AND islem_tarihi < ?1 THEN alacak END),"
                   " SUM(CASE WHEN IFNULL(faiz_id, 0) <> 2 AND islem_tarihi >= ?1 THEN borc END),"
                   " SUM(CASE WHEN faiz_id = 2 AND islem_tarihi >= ?1 THEN borc END),"
                   " SUM(CASE WHEN IFNULL(faiz_id, 0) <> 2 AND islem_tarihi >= ?1 THEN alacak END),"
                   " SUM(CASE WHEN faiz_id = 2 AND islem_tarihi >= ?1 THEN alacak END),"
                   " SUM(CASE WHEN IFNULL(faiz_id, 0) <> 2 AND islem_tarihi >= ?1"
                   "  THEN borc * (julianday(?2) - julianday(islem_tarihi)) END),"
                   " SUM(CASE WHEN IFNULL(faiz_id, 0) <> 2 AND islem_tarihi >= ?1"
                   "  THEN alacak * (julianday(?2) - julianday(islem_tarihi)) END)"
                   " FROM sicilcarihar NOT INDEXED WHERE islem_tarihi <= ?2"
                   " GROUP BY sicil_kodu, adi_soyadi, para_cinsi ORDER BY 1, 2, 3");
    // ?1 is the day after from, so islem_tarihi < ?1 takes everything dated on or before from, and
    // >= ?1 takes the days after it.
    q.bindText(1, iso(from.addDays(1)));
    q.bindText(2, iso(to));
    std::vector<std::string> keys(3);
    std::vector<double> sums(10);
    while (q.step()) {
        for (int c = 0; c < 3; ++c)
            keys[size_t(c)] = q.text(c);
        for (int c = 0; c < 10; ++c)
            sums[size_t(c)] = q.real(3 + c);
        // sums[4] is the fifth sum, borc after from with a faiz_id other than 2, and only it goes
        // into the answer.
        answer.debitKurus += kurus(sums[4]);
        ++answer.rows;
    }
    return answer;
}

// monthStarts holds 13 boundaries for 12 months, bound in order as ?1 to ?13, and any start past
// the thirteenth is ignored. With fewer starts the missing parameters stay unbound, which SQLite
// treats as NULL, so their windows match no rows.
BaselineAnswer twelveMonthBaseline(RawDatabase &db, const QList<QDate> &monthStarts)
{
    BaselineAnswer answer;
    RawStatement q(db, "SELECT sicil_kodu, para_cinsi,"
                       " SUM(CASE WHEN islem_tarihi < ?1 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi < ?1 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?1 AND islem_tarihi < ?2 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?1 AND islem_tarihi < ?2 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?2 AND islem_tarihi < ?3 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?2 AND islem_tarihi < ?3 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?3 AND islem_tarihi < ?4 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?3 AND islem_tarihi < ?4 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?4 AND islem_tarihi < ?5 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?4 AND islem_tarihi < ?5 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?5 AND islem_tarihi < ?6 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?5 AND islem_tarihi < ?6 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?6 AND islem_tarihi < ?7 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?6 AND islem_tarihi < ?7 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?7 AND islem_tarihi < ?8 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?7 AND islem_tarihi < ?8 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?8 AND islem_tarihi < ?9 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?8 AND islem_tarihi < ?9 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?9 AND islem_tarihi < ?10 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?9 AND islem_tarihi < ?10 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?10 AND islem_tarihi < ?11 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?10 AND islem_tarihi < ?11 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?11 AND islem_tarihi < ?12 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?11 AND islem_tarihi < ?12 THEN alacak END),"
                       " SUM(CASE WHEN islem_tarihi >= ?12 AND islem_tarihi < ?13 THEN borc END),"
                       " SUM(CASE WHEN islem_tarihi >= ?12 AND islem_tarihi < ?13 THEN alacak END)"
                       " FROM sicilcarihar NOT INDEXED GROUP BY sicil_kodu, para_cinsi");
    for (int i = 0; i < monthStarts.size() && i < 13; ++i)
        q.bindText(i + 1, iso(monthStarts.at(i)));
    std::vector<std::string> keys(2);
    std::vector<double> sums(26);
    while (q.step()) {
        for (int c = 0; c < 2; ++c)
            keys[size_t(c)] = q.text(c);
        for (int c = 0; c < 26; ++c)
            sums[size_t(c)] = q.real(2 + c);
        // sums[0] and sums[1] are the totals before ?1 and are left out. Month m, from 1 to 12, is
        // the pair sums[2m] and sums[2m + 1], so month 12 is sums[24] and sums[25].
        for (size_t m = 1; m <= 12; ++m) {
            answer.debitKurus += kurus(sums[2 * m]);
            answer.creditKurus += kurus(sums[2 * m + 1]);
        }
        ++answer.rows;
    }

    // The flat kinds show the owner's and the resident's names.
    RawStatement flats(db, "SELECT hid, sicil_kodu, adi, soyadi, oturan_adi, oturan_soyadi"
                           " FROM siciltablo");
    std::vector<std::string> columns(6);
    // As in balanceBaseline, the register columns are read here but do not enter the answer.
    while (flats.step())
        for (int c = 0; c < 6; ++c)
            columns[size_t(c)] = flats.text(c);
    return answer;
}

// Attributes each account's balance to its newest debits and charges interest on each attributed
// part for its age in days.
BaselineAnswer interestTableBaseline(RawDatabase &db, const QDate &reportDate, double monthlyRate)
{
    BaselineAnswer answer;
    // Within each account, column 2 is the whole balance up to reportDate. Column 3 is the running
    // sum of positive borc from the newest movement back to this one, with ties in date broken by
    // cid.
    RawStatement q(db, "SELECT borc, CAST(julianday(?1) - julianday(islem_tarihi) AS INTEGER),"
                       " SUM(COALESCE(borc, 0) - COALESCE(alacak, 0)) OVER account,"
                       " SUM(CASE WHEN borc > 0 THEN borc ELSE 0 END) OVER (account"
                       "   ORDER BY islem_tarihi DESC, cid DESC ROWS UNBOUNDED PRECEDING)"
                       " FROM sicilcarihar NOT INDEXED WHERE islem_tarihi <= ?1"
                       " WINDOW account AS (PARTITION BY sicil_kodu, para_cinsi)");
    q.bindText(1, iso(reportDate));
    while (q.step()) {
        const qint64 debit = kurus(q.real(0));
        if (debit <= 0)
            continue;
        // What the account owes beyond the newer debits falls on this one, up to its amount.
        const qint64 newer = kurus(q.real(3)) - debit;
        // Take a balance of 300 with debits of 200, 150 and 100 from newest back. The first gets
        // min(200, 300 - 0) = 200 and the second min(150, 300 - 200) = 100. For the third,
        // min(100, 300 - 350) is negative, so it is skipped.
        const qint64 part = std::min(debit, kurus(q.real(2)) - newer);
        if (part <= 0)
            continue;
        // Interest is part × days × monthlyRate × 12 / 36500: 10000 kurus for 30 days at a rate of
        // 2 gives 197.26, booked as 197.
        const double raw = double(part) * double(q.integer(1)) * monthlyRate * 12.0 / 36500.0;
        // debitKurus sums the attributed principal and creditKurus the interest, and each
        // attributed debit counts as one row.
        answer.debitKurus += part;
        answer.creditKurus += qint64(std::nearbyint(raw)); // halves to even
        ++answer.rows;
    }
    RawStatement flats(db, "SELECT sicil_kodu, tc_kimlik, oturan_tc_kimlik, ceptel, oturan_cep1"
                           " FROM siciltablo");
    std::vector<std::string> columns(5);
    while (flats.step())
        for (int c = 0; c < 5; ++c)
            columns[size_t(c)] = flats.text(c);
    return answer;
}

// Lists one flat's movements in one currency from firstDay to reportDate, both inclusive, in date
// and then cid order.
BaselineAnswer statementBaseline(RawDatabase &db, int flatNumber, const QString &currency,
                                 const QDate &firstDay, const QDate &reportDate)
{
    BaselineAnswer answer;
    RawStatement q(db, "SELECT cid, sicil_kodu, dis_kapi_numarasi, blok, dairesi, kisim,"
                       " islem_tarihi, adi_soyadi, aciklama, borc, alacak, para_cinsi,"
                       " aidat_turu, faiz_id FROM sicilcarihar"
                       " WHERE sicil_kodu = ?1 AND para_cinsi = ?2 AND islem_tarihi >= ?3"
                       " AND islem_tarihi <= ?4 ORDER BY islem_tarihi, cid");
    q.bind(1, sqlite3_int64(flatNumber));
    q.bindText(2, currency.toStdString());
    q.bindText(3, iso(firstDay));
    q.bindText(4, iso(reportDate));
    std::vector<std::string> texts(14);
    // The running balance starts at zero at firstDay, so movements before firstDay are not part of
    // balanceKurus.
    qint64 balance = 0;
    while (q.step()) {
        // Columns 9 and 10 are read as numbers below, so they are skipped as text.
        for (int c = 0; c < 14; ++c)
            if (c != 9 && c != 10)
                texts[size_t(c)] = q.text(c);
        const qint64 debit = kurus(q.real(9));
        const qint64 credit = kurus(q.real(10));
        balance += debit - credit;
        answer.debitKurus += debit;
        answer.creditKurus += credit;
        ++answer.rows;
    }
    answer.balanceKurus = balance;
    return answer;
}

// Totals the income and expense books from from to to, by type and by payment method, and carries
// forward what came before from.
BaselineAnswer bookSummaryBaseline(RawDatabase &db, const QDate &from, const QDate &to)
{
    BaselineAnswer answer;
    const std::string start = iso(from);
    // end is the day after to, so < end takes every row dated on to itself, with or without a time
    // after the date.
    const std::string end = iso(to.addDays(1));
    // Runs one book's three queries. The per-type period totals are added to period, the sum
    // before start to carriedKurus, and the per-method groups are stepped through; every type and
    // method group counts as a row.
    const auto side = [&](const char *byType, const char *carried, const char *byMethod,
                          qint64 &period, qint64 &carriedKurus) {
        RawStatement types(db, byType);
        types.bindText(1, start);
        types.bindText(2, end);
        std::string type;
        while (types.step()) {
            type = types.text(0);
            period += kurus(types.real(1));
            ++answer.rows;
        }
        RawStatement before(db, carried);
        before.bindText(1, start);
        // A SUM without GROUP BY returns one row even when nothing comes before start, so this
        // step succeeds with a NULL sum.
        if (before.step())
            carriedKurus += kurus(before.real(0));
        RawStatement methods(db, byMethod);
        methods.bindText(1, start);
        methods.bindText(2, end);
        std::string method;
        qint64 methodKurus[2] = {};
        while (methods.step()) {
            method = methods.text(0);
            methodKurus[0] += kurus(methods.real(1));
            methodKurus[1] += kurus(methods.real(2));
            ++answer.rows;
        }
    };
    qint64 carriedIncome = 0, carriedExpense = 0;
    // Income period totals go to debitKurus and expense ones to creditKurus.
    side("SELECT geliradi, SUM(toplamtutar) FROM isletgelir WHERE islem_tarihi >= ?1"
         " AND islem_tarihi < ?2 GROUP BY geliradi",
         "SELECT SUM(toplamtutar) FROM isletgelir WHERE islem_tarihi < ?1",
         "SELECT islemturu,"
         " SUM(CASE WHEN islem_tarihi >= ?1 AND islem_tarihi < ?2"
         " THEN toplamtutar ELSE 0 END),"
         " SUM(CASE WHEN islem_tarihi < ?1 THEN toplamtutar ELSE 0 END)"
         " FROM isletgelir GROUP BY islemturu",
         answer.debitKurus, carriedIncome);
    side("SELECT masrafadi, SUM(toplamtutar) FROM isletgider WHERE islem_tarihi >= ?1"
         " AND islem_tarihi < ?2 GROUP BY masrafadi",
         "SELECT SUM(toplamtutar) FROM isletgider WHERE islem_tarihi < ?1",
         "SELECT islemturu,"
         " SUM(CASE WHEN islem_tarihi >= ?1 AND islem_tarihi < ?2"
         " THEN toplamtutar ELSE 0 END),"
         " SUM(CASE WHEN islem_tarihi < ?1 THEN toplamtutar ELSE 0 END)"
         " FROM isletgider GROUP BY islemturu",
         answer.creditKurus, carriedExpense);
    // balanceKurus is the carried income less the carried expense, the position at the start of
    // from.
    answer.balanceKurus = carriedIncome - carriedExpense;
    return answer;
}

// Books each line as a movement with a borc of 0 and an alacak of the line's amount in TL, plus an
// isletgelir row filed under the given receipt as mahsupid. It then links the movement back to
// that income row.
BaselineAnswer insertBookReceiptBaseline(RawDatabase &db, const std::vector<RawBookLine> &lines,
                                         const QDate &date, qint64 receipt)
{
    BaselineAnswer answer;
    const std::string day = iso(date);
    inTransaction(db, [&] {
        RawStatement movement(db,
                              "INSERT INTO sicilcarihar (sicil_kodu, adi_soyadi, islem_tarihi,"
                              " borc, alacak, para_cinsi, aidat_turu, aciklama, blok, dairesi,"
                              " dis_kapi_numarasi) VALUES (?, ?, ?, 0, ?, 'TL', ?, ?, ?, ?, ?)");
        RawStatement income(db, "INSERT INTO isletgelir (sicilhareketid, mahsupid, uye_sicil_kodu,"
                                " uye_adi_soyadi, blok, dairesi, dis_kapi_no, islem_tarihi,"
                                " faturatarihi, faturano, islem_vadesi, geliradi, toplamtutar,"
                                " aciklama, islemturu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                " ?, ?, ?)");
        // The link needs both ids, so it runs after the two inserts: the movement's cid goes into
        // the income row, and the income row's id goes back into isletmegelirid.
        RawStatement link(db, "UPDATE sicilcarihar SET isletmegelirid = ? WHERE cid = ?");
        for (const RawBookLine &line : lines) {
            // Each statement is reset before it is rebound, so it can run again for this line.
            movement.reset();
            movement.bind(1, sqlite3_int64(line.flatNumber));
            movement.bindText(2, line.holder);
            movement.bindText(3, day);
            movement.bind(4, line.amount);
            // aidat_turu keeps the first 15 bytes of the type, while the income row gets the whole
            // type.
            movement.bindTextOrNull(5, line.type.substr(0, 15));
            movement.bindTextOrNull(6, line.description);
            movement.bindTextOrNull(7, line.block);
            movement.bindTextOrNull(8, line.flat);
            movement.bindTextOrNull(9, line.door);
            movement.step();
            const sqlite3_int64 cid = db.lastInsertId();

            income.reset();
            income.bind(1, cid);
            income.bind(2, sqlite3_int64(receipt));
            income.bind(3, sqlite3_int64(line.flatNumber));
            income.bindText(4, line.holder);
            income.bindTextOrNull(5, line.block);
            income.bindTextOrNull(6, line.flat);
            income.bindTextOrNull(7, line.door);
            income.bindText(8, day);
            income.bindText(9, day);
            income.bindTextOrNull(10, line.documentNumber);
            income.bindText(11, day);
            income.bindTextOrNull(12, line.type);
            income.bind(13, line.amount);
            income.bindTextOrNull(14, line.description);
            income.bindTextOrNull(15, line.method);
            income.step();

            link.reset();
            // lastInsertId here is the income row's id, since it is read right after that insert.
            link.bind(1, db.lastInsertId());
            link.bind(2, cid);
            link.step();
            ++answer.rows;
            answer.creditKurus += kurus(line.amount);
        }
    });
    return answer;
}

// Movements go first because they are found through the receipt's isletgelir rows, which the
// second delete removes.
void deleteBookReceiptBaseline(RawDatabase &db, qint64 receipt)
{
    inTransaction(db, [&] {
        stepWithKey(db,
                    "DELETE FROM sicilcarihar WHERE cid IN (SELECT sicilhareketid FROM"
                    " isletgelir WHERE mahsupid = ?)",
                    receipt);
        stepWithKey(db, "DELETE FROM isletgelir WHERE mahsupid = ?", receipt);
    });
}

// For TL only, adds the per-bank totals before from as the opening balance, then the per-day
// totals from from to to. balanceKurus ends as the opening balance plus the period's borc_tutar
// minus its alacak_tutar.
BaselineAnswer cashRegisterBaseline(RawDatabase &db, const QDate &from, const QDate &to,
                                    const QDate &day)
{
    BaselineAnswer answer;
    RawStatement before(db, "SELECT bankaadi, SUM(borc_tutar), SUM(alacak_tutar) FROM kasa.nakit"
                            " WHERE doviz_cinsi = 'TL' AND islem_tarihi < ? GROUP BY bankaadi");
    before.bindText(1, iso(from));
    while (before.step())
        answer.balanceKurus += kurus(before.real(1)) - kurus(before.real(2));

    RawStatement days(db, "SELECT islem_tarihi, bankaadi, SUM(borc_tutar), SUM(alacak_tutar)"
                          " FROM kasa.nakit WHERE doviz_cinsi = 'TL' AND islem_tarihi >= ? AND"
                          " islem_tarihi <= ? GROUP BY islem_tarihi, bankaadi");
    days.bindText(1, iso(from));
    days.bindText(2, iso(to));
    while (days.step()) {
        answer.debitKurus += kurus(days.real(2));
        answer.creditKurus += kurus(days.real(3));
    }
    // debitKurus and creditKurus hold only the period, while the opening part is already in
    // balanceKurus.
    answer.balanceKurus += answer.debitKurus - answer.creditKurus;

    RawStatement movements(db, "SELECT nid, fatura_no, aciklama, borc_tutar, alacak_tutar,"
                               " doviz_cinsi, bankaadi, neden, uye_adi_soyadi, firmaadi,"
                               " doviz_kuru, isletme_var FROM kasa.nakit WHERE islem_tarihi = ?"
                               " ORDER BY nid");
    // The movements of day are read in every currency and column, and only these count as rows.
    movements.bindText(1, iso(day));
    while (movements.step()) {
        for (int c = 0; c < movements.columnCount(); ++c)
            (void)movements.text(c);
        ++answer.rows;
    }
    return answer;
}

// Sums each supplier account through day inclusive, by code, currency and name, ordered by name.
BaselineAnswer supplierBalancesBaseline(RawDatabase &db, const QDate &day)
{
    BaselineAnswer answer;
    RawStatement q(db, "SELECT cari_kodu, cari_hesap_adi, doviz_cinsi, SUM(borc_tutari),"
                       " SUM(alacak_tutari) FROM kasa.carihareket WHERE islem_tarihi < ?"
                       " GROUP BY cari_kodu, doviz_cinsi, cari_hesap_adi"
                       " ORDER BY cari_hesap_adi");
    // The bound is the day after day, so islem_tarihi < it keeps all of day.
    q.bindText(1, iso(day.addDays(1)));
    while (q.step()) {
        answer.debitKurus += kurus(q.real(3));
        answer.creditKurus += kurus(q.real(4));
        ++answer.rows;
    }
    return answer;
}

// Records one cash payment as three linked rows: a credit movement, an isletgelir row and a
// kasa.nakit row. The kasa.nakit id is returned in nid for the delete.
BaselineAnswer insertCashPaymentBaseline(RawDatabase &db, const RawBookLine &payment,
                                         qint64 flatRecord, const QDate &date, qint64 &nid)
{
    BaselineAnswer answer;
    const std::string day = iso(date);
    const std::string ledgerText = payment.description + " Kasa Fişi";
    const std::string bookText = payment.description + " Kasa İşlemi";
    inTransaction(db, [&] {
        RawStatement movement(db, "INSERT INTO sicilcarihar (sicil_kodu, sicil_kayitno_id,"
                                  " adi_soyadi, islem_tarihi, vadesi, alacak, para_cinsi,"
                                  " aidat_turu, aciklama, blok, dairesi, dis_kapi_numarasi,"
                                  " faiz_id) VALUES (?, ?, ?, ?, ?, ?, 'TL', ?, ?, ?, ?, ?, 0)");
        movement.bind(1, sqlite3_int64(payment.flatNumber));
        movement.bind(2, sqlite3_int64(flatRecord));
        movement.bindText(3, payment.holder);
        movement.bindText(4, day);
        movement.bindText(5, day);
        movement.bind(6, payment.amount);
        movement.bindTextOrNull(7, payment.type.substr(0, 15));
        movement.bindText(8, ledgerText);
        movement.bindTextOrNull(9, payment.block);
        movement.bindTextOrNull(10, payment.flat);
        movement.bindTextOrNull(11, payment.door);
        movement.step();
        const sqlite3_int64 cid = db.lastInsertId();

        // The receipt number is one past the largest positive mahsupid, or 1 when there is none,
        // and it is read inside the transaction before the income row takes it.
        RawStatement receipt(db, "SELECT COALESCE(MAX(mahsupid), 0) + 1 FROM isletgelir WHERE"
                                 " mahsupid > 0");
        receipt.step();
        RawStatement income(db, "INSERT INTO isletgelir (faturatarihi, islem_tarihi,"
                                " islem_vadesi, faturano, islemturu, toplamtutar, aciklama,"
                                " uye_adi_soyadi, blok, dairesi, dis_kapi_no, sicilhareketid,"
                                " geliradi, uye_sicil_kodu, uye_kayit_sicil_no, mahsupid)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        income.bindText(1, day);
        income.bindText(2, day);
        income.bindText(3, day);
        income.bindText(4, payment.documentNumber);
        income.bindText(5, payment.method);
        income.bind(6, payment.amount);
        income.bindText(7, bookText);
        income.bindText(8, payment.holder);
        income.bindTextOrNull(9, payment.block);
        income.bindTextOrNull(10, payment.flat);
        income.bindTextOrNull(11, payment.door);
        income.bind(12, cid);
        income.bindTextOrNull(13, payment.type);
        income.bind(14, sqlite3_int64(payment.flatNumber));
        income.bind(15, sqlite3_int64(flatRecord));
        income.bind(16, receipt.integer(0));
        income.step();
        // The cash row keeps both earlier ids, cid as aidat_id and idi as isletme_id, which is how
        // deleteCashPaymentBaseline finds them.
        const sqlite3_int64 idi = db.lastInsertId();

        RawStatement cash(db, "INSERT INTO kasa.nakit (islem_tarihi, neden, fatura_no,"
                              " borc_tutar, doviz_cinsi, doviz_kuru, doviz_borc, bankaadi,"
                              " aciklama, uye_kodu, uye_kayit_no, uye_adi_soyadi, dairesi, blok,"
                              " dis_kapi_no, isletme_var, aidat_id, isletme_id) VALUES (?, ?, ?,"
                              " ?, 'TL', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'E', ?, ?)");
        cash.bindText(1, day);
        cash.bindTextOrNull(2, payment.type);
        cash.bindText(3, payment.documentNumber);
        cash.bind(4, payment.amount);
        cash.bind(5, payment.amount);
        cash.bindText(6, payment.method);
        cash.bindText(7, payment.description);
        cash.bind(8, sqlite3_int64(payment.flatNumber));
        cash.bind(9, sqlite3_int64(flatRecord));
        cash.bindText(10, payment.holder);
        cash.bindTextOrNull(11, payment.flat);
        cash.bindTextOrNull(12, payment.block);
        cash.bindTextOrNull(13, payment.door);
        cash.bind(14, cid);
        cash.bind(15, idi);
        cash.step();
        nid = db.lastInsertId();
        // rows is fixed at three, one per table written.
        answer.rows = 3;
        answer.creditKurus = kurus(payment.amount);
    });
    return answer;
}

// The kasa.nakit row goes last because the first two deletes look up their keys in it.
void deleteCashPaymentBaseline(RawDatabase &db, qint64 nid)
{
    inTransaction(db, [&] {
        stepWithKey(db,
                    "DELETE FROM sicilcarihar WHERE cid = (SELECT aidat_id FROM kasa.nakit"
                    " WHERE nid = ?)",
                    nid);
        stepWithKey(db,
                    "DELETE FROM isletgelir WHERE idi = (SELECT isletme_id FROM kasa.nakit"
                    " WHERE nid = ?)",
                    nid);
        stepWithKey(db, "DELETE FROM kasa.nakit WHERE nid = ?", nid);
    });
}

// Steps over every flat in hid order without reading any column, so rows is the number of flats.
BaselineAnswer flatRegisterBaseline(RawDatabase &db)
{
    BaselineAnswer answer;
    RawStatement flats(db, "SELECT hid, sicil_kodu, adi, soyadi, oturan_adi, oturan_soyadi,"
                           " onceki_ev_sahibi_adi, onceki_ev_sahibi_soyadi, onceki_oturan_adi,"
                           " onceki_oturan_soyadi, blok, dairesi, dis_kapi_numarasi"
                           " FROM siciltablo ORDER BY hid");
    while (flats.step())
        ++answer.rows;
    return answer;
}

// Writes a bankaaktar list row, then for each line an optional ledger movement and an isletgelir
// row, all tagged with the list's bid, which is returned for the delete. Every line shares one
// receipt number, one past the largest mahsupid.
BaselineAnswer insertBankListBaseline(RawDatabase &db, const std::vector<RawBookLine> &lines,
                                      const QDate &date, qint64 &bid)
{
    BaselineAnswer answer;
    const std::string day = iso(date);
    inTransaction(db, [&] {
        RawStatement list(db, "INSERT INTO bankaaktar (tarih, aciklama, islemtarihi, bostekst,"
                              " bosnumber) VALUES (?, 'Banka listesi', ?, 'TekTek', 1)");
        list.bindText(1, day);
        list.bindText(2, day);
        list.step();
        bid = db.lastInsertId();
        RawStatement voucher(db, "SELECT coalesce(max(mahsupid), 0) + 1 FROM isletgelir");
        voucher.step();
        const sqlite3_int64 receipt = voucher.integer(0);
        RawStatement movement(db,
                              "INSERT INTO sicilcarihar (sicil_kodu, adi_soyadi, islem_tarihi,"
                              " alacak, para_cinsi, aidat_turu, aciklama, blok, dairesi,"
                              " dis_kapi_numarasi, bankaid, faiz_id) VALUES (?, ?, ?, ?, 'TL', ?,"
                              " ?, ?, ?, ?, ?, 0)");
        RawStatement income(db, "INSERT INTO isletgelir (sicilhareketid, mahsupid, uye_sicil_kodu,"
                                " uye_adi_soyadi, blok, dairesi, dis_kapi_no, islem_tarihi,"
                                " faturatarihi, faturano, islem_vadesi, geliradi, toplamtutar,"
                                " aciklama, islemturu, bankaid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                " ?, ?, ?, ?, ?, ?, ?)");
        for (const RawBookLine &line : lines) {
            // cid restarts at 0 for each line, so a line without a flat never reuses the previous
            // line's movement.
            sqlite3_int64 cid = 0;
            // Only a line with a positive flat number gets a ledger movement. The income row is
            // written either way, with a NULL sicilhareketid when there is no movement.
            if (line.flatNumber > 0) {
                movement.reset();
                movement.bind(1, sqlite3_int64(line.flatNumber));
                movement.bindText(2, line.holder);
                movement.bindText(3, day);
                movement.bind(4, line.amount);
                movement.bindTextOrNull(5, line.type.substr(0, 15));
                movement.bindTextOrNull(6, line.description);
                movement.bindTextOrNull(7, line.block);
                movement.bindTextOrNull(8, line.flat);
                movement.bindTextOrNull(9, line.door);
                movement.bind(10, sqlite3_int64(bid));
                movement.step();
                cid = db.lastInsertId();
            }
            income.reset();
            if (cid > 0)
                income.bind(1, cid);
            else
                income.bindNull(1);
            income.bind(2, receipt);
            income.bind(3, sqlite3_int64(line.flatNumber));
            income.bindText(4, line.holder);
            income.bindTextOrNull(5, line.block);
            income.bindTextOrNull(6, line.flat);
            income.bindTextOrNull(7, line.door);
            income.bindText(8, day);
            income.bindText(9, day);
            // faturano carries the list id as text.
            income.bindText(10, std::to_string(bid));
            income.bindText(11, day);
            income.bindTextOrNull(12, line.type);
            income.bind(13, line.amount);
            income.bindTextOrNull(14, line.description);
            income.bindTextOrNull(15, line.method);
            // bankaid on both tables lets deleteBankListBaseline remove the list's rows without a
            // lookup.
            income.bind(16, sqlite3_int64(bid));
            income.step();
            ++answer.rows;
            answer.creditKurus += kurus(line.amount);
        }
    });
    return answer;
}

// Removes the list's rows by bankaid and then the list row itself.
void deleteBankListBaseline(RawDatabase &db, qint64 bid)
{
    inTransaction(db, [&] {
        stepWithKey(db, "DELETE FROM sicilcarihar WHERE bankaid = ?", bid);
        stepWithKey(db, "DELETE FROM isletgelir WHERE bankaid = ?", bid);
        stepWithKey(db, "DELETE FROM bankaaktar WHERE bid = ?", bid);
    });
}

} // namespace dalvira::bench
