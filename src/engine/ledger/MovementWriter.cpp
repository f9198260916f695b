/*
 * Writes rows of sicilcarihar. movementValues checks a LedgerMovement and turns it into one value
 * per kColumns entry. MovementWriter prepares a single INSERT over those columns when it is built,
 * and append binds the values by position and runs it. The array order in movementValues must
 * therefore match kColumns. rewriteMovement uses the same checked values but updates only the
 * listed columns of one cid. appendMovement builds a fresh writer for each call, and every failure
 * is thrown as OperationError.
 */
#include "ledger/MovementWriter.h"

#include "common/Result.h"
#include "storage/NullableValues.h"
#include "storage/Sql.h"

#include <QSqlError>
#include <QStringList>
#include <array>
#include <iterator>

namespace dalvira {

namespace {

// Every column of a movement, in the order of the prepared insert.
constexpr const char *kColumns[] = {
    "sicil_kodu",
    "sicil_kayitno_id",
    "adi_soyadi",
    "islem_tarihi",
    "borc",
    "alacak",
    "para_cinsi",
    "aidat_turu",
    "aciklama",
    "blok",
    "dairesi",
    "dis_kapi_numarasi",
    "daire_sahibi_adi_soyadi",
    "oturan_adi_soyadi",
    "aidat1id",
    "bankaid",
    "nakitid",
    "isletmegelirid",
    "vadesi",
    "faiz_id",
    "son_faiz_tarih",
    "son_faiz",
};

// Yields INSERT INTO sicilcarihar with the 22 columns of kColumns and 22 positional marks.
QString insertStatement()
{
    QStringList columns;
    QStringList marks;
    for (const char *column : kColumns) {
        columns << QLatin1String(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO sicilcarihar (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Dates are stored as yyyy-MM-dd text. An invalid date becomes SQL NULL, not an empty string.
QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

} // namespace

MovementWriter::MovementWriter(const QSqlDatabase &db) : m_query(db)
{
    // A writer that is built always holds a prepared insert. A closed connection or a failed
    // prepare throws here instead of failing later on every append.
    if (!db.isOpen())
        throw OperationError(
            QStringLiteral("Veritabanı bağlantısı açık değil (%1).").arg(db.connectionName()));
    if (!m_query.prepare(insertStatement()))
        throw OperationError(m_query.lastError().databaseText());
}

namespace {

// The checked values of a movement in the order of kColumns. Throws OperationError when the
// movement breaks the ledger's rules.
std::array<QVariant, std::size(kColumns)> movementValues(const LedgerMovement &m)
{
    // All checks run before anything is bound, so a rejected movement writes nothing.
    if (!m.date.isValid())
        throw OperationError(QStringLiteral("Hareket tarihi geçersiz! İşlem iptal edildi."));
    // An amount held at Money's limit was no real amount (an overflow or an infinity).
    const auto invalid = [](Money amount) {
        // A negative amount, or one at or above kMaxKurus, is refused.
        return amount < Money() || amount.kurus() >= Money::kMaxKurus;
    };
    if (invalid(m.debit) || invalid(m.credit))
        throw OperationError(QStringLiteral("Hareket tutarı geçersiz! İşlem iptal edildi."));
    // Only a movement with both amounts above zero is refused; one with debit and credit both zero
    // passes.
    if (m.debit > Money() && m.credit > Money())
        throw OperationError(
            QStringLiteral("Bir harekette hem borç hem alacak olamaz! İşlem iptal edildi."));

    // A blank or whitespace-only currency becomes kHomeCurrency.
    const QString currency = m.currency.trimmed();
    // A null holder is bound as an empty string, so adi_soyadi is never NULL. The type is cut to
    // kTypeLength (15) characters. For an interest movement with debit 12.50 and credit 0, faiz_id
    // is 2, son_faiz_tarih is the movement's date and son_faiz is 12.5.
    return {
        m.flatNumber,
        keyOrNull(m.flatRecord),
        m.holder.isNull() ? QString(QLatin1String("")) : m.holder,
        dateOrNull(m.date),
        amountOrNull(m.debit),
        amountOrNull(m.credit),
        currency.isEmpty() ? kHomeCurrency : currency,
        textOrNull(m.type.left(kTypeLength)),
        textOrNull(m.description),
        textOrNull(m.block),
        textOrNull(m.flat),
        textOrNull(m.outerDoor),
        textOrNull(m.ownerName),
        textOrNull(m.residentName),
        keyOrNull(m.accrualBatch),
        keyOrNull(m.bankList),
        keyOrNull(m.sheetBatch),
        keyOrNull(m.incomeLine),
        dateOrNull(m.dueDate),
        // An interest movement carries its own date and amount as the last interest computed.
        m.interest ? 2 : 0,
        m.interest ? dateOrNull(m.date) : QVariant(),
        m.interest ? QVariant((m.debit - m.credit).toDouble()) : QVariant(),
    };
}

// The columns a rewrite keeps when the new value is empty: the flat's copies.
bool keptWhenEmpty(const QString &column)
{
    return column == QLatin1String("blok") || column == QLatin1String("dairesi") ||
           column == QLatin1String("dis_kapi_numarasi");
}

} // namespace

qint64 MovementWriter::append(const LedgerMovement &m)
{
    const auto values = movementValues(m);
    // Binds by position 0..21, matching the marks of insertStatement.
    for (int i = 0; i < int(std::size(values)); ++i)
        m_query.bindValue(i, values[i]);
    if (!m_query.exec())
        throw OperationError(m_query.lastError().databaseText());
    // The new row's cid comes from the driver's last insert id.
    return m_query.lastInsertId().toLongLong();
}

bool rewriteMovement(const QSqlDatabase &db, qint64 cid, const LedgerMovement &movement,
                     const QStringList &columns)
{
    // Values are built for every column, so the full checks still apply. A movement with an
    // invalid date throws even when islem_tarihi is not among the columns being rewritten.
    const auto values = movementValues(movement);
    ColumnValues changes;
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const QString column = QLatin1String(kColumns[i]);
        // Names in columns that are not in kColumns are ignored.
        if (!columns.contains(column))
            continue;
        // A NULL block, flat or door copy leaves the stored value as it was, instead of clearing
        // it.
        if (keptWhenEmpty(column) && values[i].isNull())
            continue;
        changes.append({column, values[i]});
    }
    // True only when the update reports at least one row changed.
    return update(db, QStringLiteral("sicilcarihar"), changes, QStringLiteral("cid = ?"), {cid}) >
           0;
}

qint64 appendMovement(const QSqlDatabase &db, const LedgerMovement &movement)
{
    // Each call prepares the insert again; batches use MovementWriter directly to avoid that.
    return MovementWriter(db).append(movement);
}

} // namespace dalvira
