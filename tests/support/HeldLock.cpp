/*
 * Opens a second SQLite connection on the file under a name unique to each instance and begins an
 * exclusive transaction, so other connections wait or give up until release() rolls it back and
 * closes it; setBusyTimeout sets how long a connection waits.
 */
#include "HeldLock.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace dalvira::test {

HeldLock::HeldLock(const QString &path)
    : m_name(QStringLiteral("heldLock-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
        m_error = begin.lastError().text();
        return;
    }
    m_held = true;
}

HeldLock::~HeldLock()
{
    release();
    QSqlDatabase::removeDatabase(m_name);
}

void HeldLock::release()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (m_held) {
            QSqlQuery rollback(db);
            rollback.exec(QStringLiteral("ROLLBACK"));
        }
        db.close();
    }
    m_held = false;
}

bool setBusyTimeout(const QSqlDatabase &db, int ms)
{
    QSqlQuery pragma(db);
    return pragma.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

} // namespace dalvira::test
