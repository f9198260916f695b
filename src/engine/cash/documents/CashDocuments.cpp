/*
 * Keeps the picture documents attached to cash movements in kasa.resimnakit. It can list a
 * movement's documents, load one, save (insert or update), rename and remove. Every write runs in
 * its own transaction and calls afterWrite inside it, so an exception from the hook rolls the
 * write back. The too-long-name and not-found messages are shared by save and rename.
 */
#include "cash/documents/CashDocuments.h"

#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlQuery>

namespace dalvira {

namespace {

const QString kTable = QStringLiteral("kasa.resimnakit");

QVariant pictureOrNull(const QByteArray &picture)
{
    // An empty picture is stored as a typed null byte array instead of an empty value.
    return picture.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(picture);
}

} // namespace

CashDocuments::CashDocuments(const QSqlDatabase &db) : m_db(db) {}

QString CashDocuments::nameTooLongMessage()
{
    return QStringLiteral("Evrak Adı en fazla 30 karakter olabilir.");
}

QString CashDocuments::noMovementMessage()
{
    return QStringLiteral("Evrakın ait olduğu kasa hareketi bulunamadı; başka bir kullanıcı "
                          "silmiş olabilir.");
}

QString CashDocuments::notFoundMessage()
{
    return QStringLiteral("Evrak bulunamadı; başka bir kullanıcı silmiş olabilir.");
}

ResultOf<QList<CashDocumentEntry>> CashDocuments::list(qint64 movement) const
{
    return guardedRead([&] {
        QList<CashDocumentEntry> entries;
        QSqlQuery q = exec(m_db,
                           QStringLiteral("SELECT rid, resimadi, cekid FROM kasa.resimnakit "
                                          "WHERE nakidid = ? ORDER BY rid"),
                           {movement});
        // Rows come in rid order, that is, the order the documents were added. throwIfFetchFailed
        // after the loop tells a failed fetch apart from the end of the rows.
        while (q.next())
            entries.append(
                {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong()});
        throwIfFetchFailed(q);
        return entries;
    });
}

ResultOf<std::optional<CashDocument>> CashDocuments::load(qint64 id) const
{
    return guardedRead([&]() -> std::optional<CashDocument> {
        QSqlQuery q = exec(m_db,
                           QStringLiteral("SELECT rid, nakidid, resimadi, resim, cekid FROM "
                                          "kasa.resimnakit WHERE rid = ?"),
                           {id});
        // No row is not an error: after the fetch check, the result is nullopt.
        if (!q.next()) {
            throwIfFetchFailed(q);
            return std::nullopt;
        }
        CashDocument d;
        d.id = q.value(0).toLongLong();
        d.movement = q.value(1).toLongLong();
        d.name = q.value(2).toString();
        d.picture = q.value(3).toByteArray();
        d.chequeLink = q.value(4).toLongLong();
        return d;
    });
}

Result CashDocuments::save(CashDocument &document)
{
    // Length is checked before the transaction, so a name that is too long never opens one.
    if (document.name.size() > kMaxNameLength)
        return Result::failure(nameTooLongMessage());
    CashDocument d = document;
    const Result result = runInTransaction(m_db, [&] {
        // An update changes only the name and the picture; the movement a document belongs to is
        // fixed when it is inserted.
        if (d.id > 0) {
            if (update(m_db, kTable,
                       {{QStringLiteral("resimadi"), d.name},
                        {QStringLiteral("resim"), pictureOrNull(d.picture)}},
                       QStringLiteral("rid = ?"), {d.id}) == 0)
                throw OperationError(notFoundMessage());
        } else {
            // A document never outlives the movement it is added to.
            if (!scalar(m_db, QStringLiteral("SELECT 1 FROM kasa.nakit WHERE nid = ?"),
                        {d.movement})
                     .isValid())
                throw OperationError(noMovementMessage());
            // The new key is written back to document only if the transaction commits.
            d.id = insert(m_db, kTable,
                          {{QStringLiteral("nakidid"), d.movement},
                           {QStringLiteral("resimadi"), d.name},
                           {QStringLiteral("resim"), pictureOrNull(d.picture)}});
        }
        if (afterWrite)
            afterWrite();
    });
    if (result)
        document = d;
    return result;
}

Result CashDocuments::rename(qint64 id, const QString &name)
{
    if (name.size() > kMaxNameLength)
        return Result::failure(nameTooLongMessage());
    return runInTransaction(m_db, [&] {
        // Zero rows updated means the document is gone, so the transaction is abandoned with the
        // not-found message.
        if (update(m_db, kTable, {{QStringLiteral("resimadi"), name}}, QStringLiteral("rid = ?"),
                   {id}) == 0)
            throw OperationError(notFoundMessage());
        if (afterWrite)
            afterWrite();
    });
}

Result CashDocuments::remove(qint64 id)
{
    return runInTransaction(m_db, [&] {
        // The number of rows deleted is not checked, so removing an id that has no row still
        // succeeds.
        exec(m_db, QStringLiteral("DELETE FROM kasa.resimnakit WHERE rid = ?"), {id});
        if (afterWrite)
            afterWrite();
    });
}

} // namespace dalvira
