#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace dalvira {

// One line of a cash movement's document list.
struct CashDocumentEntry
{
    qint64 id = 0;         // rid
    QString name;          // resimadi ("Evrak Adı")
    qint64 chequeLink = 0; // cekid: a document of a cheque is loaded into, not added beside
};

// One document of a cash movement (a row of kasa.resimnakit): a scanned receipt, invoice or
// voucher, kept as the bytes of its picture file (a bitmap, JPEG or PNG).
struct CashDocument
{
    qint64 id = 0;       // rid; 0 for a document not stored yet
    qint64 movement = 0; // nakidid: the cash movement's nid
    QString name;        // resimadi
    QByteArray picture;  // resim; empty for none
    qint64 chequeLink = 0;
};

// The documents attached to cash movements, in the site's cash file (attached to the main
// connection as "kasa"). Every write is one transaction.
class CashDocuments
{
public:
    explicit CashDocuments(const QSqlDatabase &db);

    // A document name is at most this long ("Evrak Adı", text (30)).
    static constexpr int kMaxNameLength = 30;

    // The documents of one movement in the order they were added.
    ResultOf<QList<CashDocumentEntry>> list(qint64 movement) const;
    // One document with its picture; nullopt when there is none with that key.
    ResultOf<std::optional<CashDocument>> load(qint64 id) const;

    // "Sakla": a new document (id 0) is added to its movement and gets its key; a stored one
    // has its name and picture rewritten. On failure the document is left as it was.
    Result save(CashDocument &document);
    // Renames a stored document.
    Result rename(qint64 id, const QString &name);
    // "Sil".
    Result remove(qint64 id);

    static QString nameTooLongMessage();
    static QString noMovementMessage();
    static QString notFoundMessage();

    // Called inside each write's transaction once the row is written; an exception thrown here
    // abandons the write (tests force a failure this way).
    std::function<void()> afterWrite;

private:
    QSqlDatabase m_db;
};

} // namespace dalvira
