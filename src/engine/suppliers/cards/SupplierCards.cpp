/*
 * Reads and writes supplier cards in the firma table of the connection it is given. Each write
 * runs throwIfCodeRefused inside runInTransaction, so the checks and the write see the same data;
 * checkCode runs the same checks outside a transaction so the screen can report early. A stored
 * card's code is never rewritten, and a code still named by a deleted card's movements cannot be
 * given to a new card, because movementCount finds movements in kasa.carihareket by code alone.
 */
#include "suppliers/cards/SupplierCards.h"

#include "storage/NullableValues.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

namespace dalvira {

namespace {

// The column order here is the index order cardFromRow reads.
const QString kSelect = QStringLiteral(
    "SELECT firma_ind, firma_kodu, firma_adi, firma_irtibat_kisi, firma_adresi_1, telefon1_no, "
    "fax_no, vergi_dairesi, vergi_no, aciklama FROM firma");

SupplierCard cardFromRow(const QSqlQuery &q)
{
    SupplierCard c;
    c.firma_ind = q.value(0).toLongLong();
    c.code = q.value(1).toString();
    c.name = q.value(2).toString();
    c.contact = q.value(3).toString();
    c.address = q.value(4).toString();
    c.phone = q.value(5).toString();
    c.fax = q.value(6).toString();
    c.taxOffice = q.value(7).toString();
    c.taxNumber = q.value(8).toString();
    c.note = q.value(9).toString();
    return c;
}

} // namespace

SupplierCards::SupplierCards(const QSqlDatabase &db) : m_db(db) {}

QString SupplierCards::deleteQuestion(int movements)
{
    const QString question = QStringLiteral("Firma cari kart silinecektir. Devam edilsin mi?");
    if (movements <= 0)
        return question;
    // With movements 3, the line giving the count comes first, then "\n\r", then the question; 0
    // or less gives the question alone.
    return QStringLiteral("Bu cari karta ait %1 cari hareket kaydı var. Hareketler kayıtlı "
                          "kodu ve adıyla cari hesaplarda kalacaktır.")
               .arg(movements) +
           QStringLiteral("\n\r") + question;
}

QString SupplierCards::duplicateCodeMessage(const QString &code)
{
    return QStringLiteral("\"") + code + QStringLiteral("\"") +
           QStringLiteral(" kodu daha önce kullanılmış. Yeni kod giriniz!");
}

QString SupplierCards::codeOfDeletedCardMessage(const QString &code, int movements)
{
    return QStringLiteral("\"") + code + QStringLiteral("\"") +
           QStringLiteral(" kodu silinmiş bir cari kartın %1 hareketinde kullanılıyor. "
                          "Bu kod yeni bir karta verilemez. Yeni kod giriniz!")
               .arg(movements);
}

QString SupplierCards::emptyCodeMessage()
{
    return QStringLiteral("Cari kodu boş olamaz!");
}

QString SupplierCards::codeTooLongMessage()
{
    return QStringLiteral("Cari kodu en fazla %1 karakter olabilir!").arg(kCodeLength);
}

QString SupplierCards::nameTooLongMessage()
{
    return QStringLiteral("Cari adı en fazla %1 karakter olabilir!").arg(kNameLength);
}

QString SupplierCards::codeChangeMessage()
{
    return QStringLiteral("Kayıtlı bir cari kartın kodu değiştirilemez!");
}

QString SupplierCards::missingMessage()
{
    return QStringLiteral("Cari kart bulunamadı; başka bir kullanıcı silmiş olabilir.");
}

ResultOf<QList<SupplierCard>> SupplierCards::list() const
{
    return guardedRead([&] {
        QList<SupplierCard> cards;
        // Cards are listed in key order.
        QSqlQuery q = exec(m_db, kSelect + QStringLiteral(" ORDER BY firma_ind"));
        while (q.next())
            cards.append(cardFromRow(q));
        // Checked after the loop, so a read cut short by a failed step throws instead of returning
        // a partial list.
        throwIfFetchFailed(q);
        return cards;
    });
}

ResultOf<std::optional<SupplierCard>> SupplierCards::find(qint64 firmaInd) const
{
    return guardedRead([&]() -> std::optional<SupplierCard> {
        QSqlQuery q = exec(m_db, kSelect + QStringLiteral(" WHERE firma_ind = ?"), {firmaInd});
        if (!q.next()) {
            throwIfFetchFailed(q);
            return std::nullopt;
        }
        return cardFromRow(q);
    });
}

ResultOf<int> SupplierCards::movementCount(const QString &code) const
{
    return guardedRead([&] {
        // Reads kasa.carihareket through the attached schema, so m_db must have the cash file
        // attached as kasa, as Storage's Ana connection does. COUNT(*) always returns a row.
        return scalar(m_db,
                      QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket "
                                     "WHERE trlower(cari_kodu) = trlower(?)"),
                      {code})
            .toInt();
    });
}

void SupplierCards::throwIfCodeRefused(const SupplierCard &card) const
{
    // The cheap checks run before the database is asked. The length check uses the code as typed,
    // untrimmed.
    if (card.code.trimmed().isEmpty())
        throw OperationError(emptyCodeMessage());
    if (card.code.size() > kCodeLength)
        throw OperationError(codeTooLongMessage());
    if (card.name.size() > kNameLength)
        throw OperationError(nameTooLongMessage());
    // For a stored card, its row must still exist and still carry the same code.
    if (card.firma_ind > 0) {
        const QVariant stored =
            scalar(m_db, QStringLiteral("SELECT firma_kodu FROM firma WHERE firma_ind = ?"),
                   {card.firma_ind});
        if (!stored.isValid())
            throw OperationError(missingMessage());
        // The code names the account of every movement already written for the card.
        if (stored.toString() != card.code)
            throw OperationError(codeChangeMessage());
    }
    // The card's own row is left out by firma_ind; a new card passes 0 here.
    const QVariant other = scalar(m_db,
                                  QStringLiteral("SELECT firma_ind FROM firma "
                                                 "WHERE trlower(firma_kodu) = trlower(?) "
                                                 "AND firma_ind <> ? LIMIT 1"),
                                  {card.code, card.firma_ind});
    if (other.isValid())
        throw OperationError(duplicateCodeMessage(card.code));
    if (card.firma_ind == 0) {
        // A deleted card's movements stay under its code: a new card with that code would
        // take them over as its own.
        const int movements = movementCount(card.code).value();
        if (movements > 0)
            throw OperationError(codeOfDeletedCardMessage(card.code, movements));
    }
}

Result SupplierCards::checkCode(const SupplierCard &card) const
{
    try {
        throwIfCodeRefused(card);
    } catch (const OperationError &e) {
        return Result::failure(e.message());
    }
    return Result::success();
}

Result SupplierCards::store(SupplierCard &card)
{
    // key is copied into the card only after the transaction succeeds, so a rolled-back insert
    // leaves firma_ind at 0.
    qint64 key = card.firma_ind;
    const Result r = runInTransaction(m_db, [&] {
        throwIfCodeRefused(card);
        // firma_kodu is not in this list, so an update never writes the code.
        ColumnValues values{{QStringLiteral("firma_adi"), card.name},
                            {QStringLiteral("firma_irtibat_kisi"), textOrNull(card.contact)},
                            {QStringLiteral("firma_adresi_1"), textOrNull(card.address)},
                            {QStringLiteral("telefon1_no"), textOrNull(card.phone)},
                            {QStringLiteral("fax_no"), textOrNull(card.fax)},
                            {QStringLiteral("vergi_dairesi"), textOrNull(card.taxOffice)},
                            {QStringLiteral("vergi_no"), textOrNull(card.taxNumber)},
                            {QStringLiteral("aciklama"), textOrNull(card.note)}};
        if (card.firma_ind > 0) {
            // Exactly one row must change; 0 means the card's row is gone, and the transaction is
            // rolled back with missingMessage.
            if (update(m_db, QStringLiteral("firma"), values, QStringLiteral("firma_ind = ?"),
                       {card.firma_ind}) != 1)
                throw OperationError(missingMessage());
        } else {
            // The code is written only when a new card is inserted.
            values.prepend({QStringLiteral("firma_kodu"), card.code});
            key = insert(m_db, QStringLiteral("firma"), values);
        }
    });
    if (r)
        card.firma_ind = key;
    return r;
}

Result SupplierCards::remove(qint64 firmaInd)
{
    return runInTransaction(m_db, [&] {
        // Only the card's row is deleted; its movements stay in the cash file under its code and
        // name, as deleteQuestion tells the user. An unknown firmaInd deletes nothing and still
        // succeeds.
        exec(m_db, QStringLiteral("DELETE FROM firma WHERE firma_ind = ?"), {firmaInd});
    });
}

} // namespace dalvira
