/*
 * Reads and writes the rows of siciltablo through the shared exec, scalar, update and insert
 * helpers, with the reads run inside guardedRead so that a failing query comes back as a ResultOf
 * message. loadByNumber chains findByNumber into load. save checks the number against other rows,
 * applies the before-store rules to a copy, narrows the record to the real columns() and then
 * inserts or updates inside runInTransaction. neighbour orders flats by number with hid as the
 * tie-breaker, and a COALESCE key lets rows without a number take part. removeExtraBlanks reads
 * every name first, then writes back only the trimmed ones in one transaction, reporting to an
 * optional BatchProgress.
 */
#include "flats/FlatRegister.h"

#include "common/BatchProgress.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlRecord>

namespace dalvira {

FlatRegister::FlatRegister(const QSqlDatabase &db) : m_db(db) {}

QString FlatRegister::duplicateNumberMessage(int number)
{
    return QString::number(number) + QStringLiteral("\n\r") +
           QStringLiteral(" numarasında kayıt mevcut!");
}

QString FlatRegister::requiredFieldsMessage()
{
    return QStringLiteral("Kayıt no ve Adı kısımlarını boş geçemezsiniz!");
}

ResultOf<QStringList> FlatRegister::columns() const
{
    return guardedRead([&] {
        QStringList names;
        QSqlQuery q = exec(m_db, QStringLiteral("PRAGMA table_info(siciltablo)"));
        while (q.next())
            names.append(q.value(1).toString());
        // This runs after the loop, so it checks the next() call that returned false and does not
        // report a partial list as complete.
        throwIfFetchFailed(q);
        return names;
    });
}

ResultOf<std::optional<FlatRecord>> FlatRegister::load(qint64 hid) const
{
    return guardedRead([&]() -> std::optional<FlatRecord> {
        QSqlQuery q = exec(m_db, QStringLiteral("SELECT * FROM siciltablo WHERE hid = ?"), {hid});
        // A missing row can mean either no match or a failed fetch, so the fetch is checked before
        // nullopt is reported.
        if (!q.next()) {
            throwIfFetchFailed(q);
            return std::nullopt;
        }
        FlatRecord flat;
        const QSqlRecord rec = q.record();
        // Every column, hid included, goes into values by field name; hid then moves to its own
        // member and leaves the map, so values holds only ordinary columns.
        for (int i = 0; i < rec.count(); ++i)
            flat.values.insert(rec.fieldName(i), q.value(i));
        flat.hid = q.value(QStringLiteral("hid")).toLongLong();
        flat.values.remove(QStringLiteral("hid"));
        return flat;
    });
}

ResultOf<qint64> FlatRegister::findByNumber(int number) const
{
    return guardedRead([&] {
        // ORDER BY hid LIMIT 1 picks the lowest hid when several rows share a number, and an empty
        // result converts to 0 through toLongLong.
        return scalar(m_db,
                      QStringLiteral("SELECT hid FROM siciltablo WHERE sicil_kodu = ? ORDER BY hid "
                                     "LIMIT 1"),
                      {number})
            .toLongLong();
    });
}

ResultOf<std::optional<FlatRecord>> FlatRegister::loadByNumber(int number) const
{
    const ResultOf<qint64> hid = findByNumber(number);
    // A failed lookup passes its message on, while a 0 hid is an empty success rather than a
    // failure.
    if (!hid)
        return ResultOf<std::optional<FlatRecord>>::failure(hid.message());
    if (hid.value() <= 0)
        return std::optional<FlatRecord>();
    return load(hid.value());
}

ResultOf<bool> FlatRegister::isKnown(int number) const
{
    return guardedRead([&] {
        // The same number is bound twice because each EXISTS has its own placeholder, so a flat
        // whose record was deleted but that still has rows in sicilcarihar counts as known.
        return scalar(m_db,
                      QStringLiteral("SELECT EXISTS (SELECT 1 FROM siciltablo WHERE sicil_kodu = "
                                     "?) OR EXISTS (SELECT 1 FROM sicilcarihar WHERE sicil_kodu "
                                     "= ?)"),
                      {number, number})
            .toBool();
    });
}

ResultOf<int> FlatRegister::count() const
{
    return guardedRead(
        [&] { return scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM siciltablo")).toInt(); });
}

ResultOf<int> FlatRegister::nextFlatNumber() const
{
    return guardedRead([&] {
        const QVariant largest =
            scalar(m_db, QStringLiteral("SELECT MAX(sicil_kodu) FROM siciltablo"));
        // MAX over an empty table is NULL, which gives 1; a largest number of 57 gives 58.
        return largest.isNull() ? 1 : largest.toInt() + 1;
    });
}

ResultOf<qint64> FlatRegister::neighbour(qint64 currentHid, Move move) const
{
    return guardedRead([&]() -> qint64 {
        // NULL numbers sort first, as the table's index on sicil_kodu keeps them.
        const QString key = QStringLiteral("COALESCE(sicil_kodu, -2147483648)");
        // A relative move starts from the current flat's own key; an unknown hid gives an invalid
        // value, and the code then falls through to the First/Last query below.
        if (currentHid > 0 && (move == Move::Previous || move == Move::Next)) {
            const QVariant current =
                scalar(m_db, QStringLiteral("SELECT %1 FROM siciltablo WHERE hid = ?").arg(key),
                       {currentHid});
            if (current.isValid()) {
                const bool next = move == Move::Next;
                // For Next with key 12 and hid 40 this selects rows with key > 12, or key 12 and
                // hid > 40, ascending by key then hid, and takes the first. Previous swaps in <
                // and DESC.
                const QString sql =
                    QStringLiteral("SELECT hid FROM siciltablo WHERE %1 %2 ? OR (%1 = ? AND "
                                   "hid %2 ?) ORDER BY %1 %3, hid %3 LIMIT 1")
                        .arg(key, next ? QStringLiteral(">") : QStringLiteral("<"),
                             next ? QStringLiteral("ASC") : QStringLiteral("DESC"));
                // Having no successor gives an empty result, which converts to 0.
                return scalar(m_db, sql, {current, current, currentHid}).toLongLong();
            }
        }
        // Next from an unstored flat starts at the first flat, and Previous starts at the last.
        const bool first = move == Move::First || move == Move::Next;
        return scalar(m_db,
                      QStringLiteral("SELECT hid FROM siciltablo ORDER BY %1 %2, hid %2 LIMIT 1")
                          .arg(key, first ? QStringLiteral("ASC") : QStringLiteral("DESC")))
            .toLongLong();
    });
}

Result FlatRegister::save(FlatRecord &flat)
{
    const QVariant numberValue = flat.value(QStringLiteral("sicil_kodu"));
    // A number cell holding only blanks counts as no number.
    const bool hasNumber = !numberValue.isNull() && !numberValue.toString().trimmed().isEmpty();
    if (hasNumber) {
        const int number = numberValue.toInt();
        // The hid <> ? test leaves out the flat's own row, so a stored flat that keeps its number
        // is not taken for a duplicate.
        const ResultOf<bool> taken = guardedRead([&] {
            return scalar(m_db,
                          QStringLiteral(
                              "SELECT hid FROM siciltablo WHERE sicil_kodu = ? AND hid <> ?"),
                          {number, flat.hid})
                .isValid();
        });
        // A failed read is passed back unchanged, and nothing is written.
        if (!taken)
            return taken.result();
        if (*taken)
            return Result::failure(duplicateNumberMessage(number));
    }

    // The rules and the write work on a copy, so on refusal or failure the caller's flat stays
    // exactly as it was given.
    FlatRecord stored = flat;
    applyBeforeStoreRules(stored);
    // A name of blanks only is no name: the check comes after trimming.
    if (!hasNumber || stored.text(QStringLiteral("adi")).isEmpty())
        return Result::failure(requiredFieldsMessage());

    // Only keys that are real columns of siciltablo are written, and hid never is, so extra keys
    // in the record do not reach the SQL.
    const ResultOf<QStringList> tableColumns = columns();
    if (!tableColumns)
        return tableColumns.result();
    ColumnValues values;
    for (auto it = stored.values.cbegin(); it != stored.values.cend(); ++it) {
        if (it.key() != QLatin1String("hid") && tableColumns->contains(it.key()))
            values.append({it.key(), it.value()});
    }

    qint64 hid = stored.hid;
    const Result result = runInTransaction(m_db, [&] {
        if (hid > 0) {
            // The update must touch exactly one row. Any other count throws, which ends the
            // transaction with a failure and the message that the record may have been deleted.
            if (update(m_db, QStringLiteral("siciltablo"), values, QStringLiteral("hid = ?"),
                       {hid}) != 1)
                throw OperationError(QStringLiteral("Kayıt bulunamadı! Başka bir kullanıcı "
                                                    "tarafından silinmiş olabilir."));
        } else {
            // insert returns the new row's hid, and the code keeps it in the captured hid.
            hid = insert(m_db, QStringLiteral("siciltablo"), values);
        }
    });
    // Only after a successful transaction does the caller's flat receive the new hid and the
    // rule-adjusted values.
    if (result) {
        stored.hid = hid;
        flat = stored;
    }
    return result;
}

Result FlatRegister::remove(qint64 hid)
{
    // The affected row count is not checked, so deleting a hid that no longer exists still
    // succeeds.
    return runInTransaction(
        m_db, [&] { exec(m_db, QStringLiteral("DELETE FROM siciltablo WHERE hid = ?"), {hid}); });
}

Result FlatRegister::removeExtraBlanks(BatchProgress *progress)
{
    // One flat's hid and its four name values, in the same order as the columns array below.
    struct Names
    {
        qint64 hid;
        QVariant values[4];
    };
    static const QString columns[4] = {QStringLiteral("adi"), QStringLiteral("soyadi"),
                                       QStringLiteral("oturan_adi"),
                                       QStringLiteral("oturan_soyadi")};
    const Result result = runInTransaction(m_db, [&] {
        QList<Names> rows;
        {
            // The braces end this SELECT before any UPDATE runs on the same connection, so every
            // row is read into memory first.
            QSqlQuery q = exec(m_db, QStringLiteral("SELECT hid, adi, soyadi, oturan_adi, "
                                                    "oturan_soyadi FROM siciltablo "
                                                    "ORDER BY sicil_kodu, hid"));
            while (q.next())
                rows.append(
                    {q.value(0).toLongLong(), {q.value(1), q.value(2), q.value(3), q.value(4)}});
        }
        const int total = int(rows.size());
        if (progress)
            progress->start(QStringLiteral("Bekleyin aktarılıyor..."),
                            QStringLiteral("Yapılan güncelleme :"), total, true);
        for (int i = 0; i < total; ++i) {
            const Names &row = rows.at(i);
            ColumnValues changed;
            for (int c = 0; c < 4; ++c) {
                const QVariant &v = row.values[c];
                // Null values stay null, and only a value whose trimmed form differs is queued; "
                // Ali " becomes "Ali".
                if (!v.isNull() && v.toString().trimmed() != v.toString())
                    changed.append({columns[c], v.toString().trimmed()});
            }
            // A row with nothing to trim causes no write.
            if (!changed.isEmpty())
                update(m_db, QStringLiteral("siciltablo"), changed, QStringLiteral("hid = ?"),
                       {row.hid});
            if (progress) {
                progress->step(i + 1);
                // Throwing OperationCancelled from inside the transaction ends it without keeping
                // the updates already made.
                if (progress->cancelRequested())
                    throw OperationCancelled();
            }
        }
        if (progress)
            progress->finish(QStringLiteral("Güncelleme bitti."));
    });
    // A failed or cancelled clean-up must not leave the wait window up.
    if (!result && progress)
        progress->finish(QString());
    return result;
}

} // namespace dalvira
