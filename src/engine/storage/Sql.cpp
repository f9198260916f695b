/*
 * Implements the query helpers. exec checks that the connection is open, prepares a forward-only
 * statement, binds each parameter through boundValue and throws OperationError with errorText on
 * failure; scalar, insert and update are built on it. PreparedStatement prepares once in its
 * constructor and binds by position on each run, sharing boundValue, errorText and insertStatement
 * with the free helpers. Table and column names pass through identifier, which quotes them, while
 * values only travel as bound parameters. The trace switch is one atomic shared by
 * setStatementTrace and statementTrace.
 */
#include "storage/Sql.h"

#include "common/Result.h"
#include "storage/PreparedStatement.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>
#include <atomic>

namespace dalvira {

namespace {

// -1 until first asked: then DALVIRA_SQL_TRACE decides, unless setStatementTrace came first.
std::atomic<int> traceState{-1};

QVariant boundValue(const QVariant &value)
{
    // An invalid QVariant returns an invalid one, which is bound as NULL.
    if (!value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QString:
        // A null QString would bind NULL, so it is replaced by an empty one and text columns
        // receive "" instead.
        return value.toString().isNull() ? QVariant(QString(QLatin1String(""))) : value;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // Dates are stored as yyyy-MM-dd text, which sorts and compares correctly as a string; an
        // invalid date binds NULL.
        return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid()
                   ? QVariant(dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                   : QVariant();
    }
    case QMetaType::Bool:
        // true and false become the integers 1 and 0.
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QString errorText(const QSqlError &error)
{
    // Prefers the database's own message and falls back to Qt's text only when that is empty.
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// Table and column names come from code, never from input; refuse anything that is not a plain
// (optionally schema-qualified) identifier rather than paste it.
QString identifier(const QString &name)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    // "kasa.nakit" passes and becomes "kasa"."nakit"; "a.b.c", "1x" or "x y" throw instead of
    // reaching the SQL text.
    if (!plain.match(name).hasMatch())
        throw OperationError(QStringLiteral("Geçersiz tablo ya da sütun adı: %1").arg(name));
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString &part : parts)
        part = QLatin1Char('"') + part + QLatin1Char('"');
    return parts.join(QLatin1Char('.'));
}

} // namespace

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    if (!db.isOpen())
        throw OperationError(
            QStringLiteral("Veritabanı bağlantısı açık değil (%1).").arg(db.connectionName()));
    QSqlQuery query(db);
    // Forward-only, so callers read the rows once, in order, with next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw OperationError(errorText(query.lastError()));
    // Positional binding: the n-th "?" in sql takes the n-th entry of params.
    for (const QVariant &param : params)
        query.addBindValue(boundValue(param));
    if (!query.exec())
        throw OperationError(errorText(query.lastError()));
    return query;
}

void throwIfFetchFailed(const QSqlQuery &query)
{
    if (query.lastError().isValid())
        throw OperationError(errorText(query.lastError()));
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery query = exec(db, sql, params);
    // A false next() may be the end of the rows or a failed step; throwIfFetchFailed tells them
    // apart before an empty value is returned.
    if (!query.next()) {
        throwIfFetchFailed(query);
        return {};
    }
    const QVariant value = query.value(0);
    // Finishing releases the statement now rather than when the query goes out of scope, so no
    // read is left active on the connection.
    query.finish();
    return value;
}

namespace {

// Columns {"a", "b"} on table "t" give INSERT INTO "t" ("a", "b") VALUES (?, ?); with no columns
// the statement is INSERT INTO "t" DEFAULT VALUES.
QString insertStatement(const QString &table, const QStringList &columnNames)
{
    QStringList columns;
    QStringList marks;
    for (const QString &column : columnNames) {
        columns << identifier(column);
        marks << QStringLiteral("?");
    }
    // Names only, each checked by identifier(); the values are always bound.
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO ") + identifier(table) +
               QStringLiteral(" DEFAULT VALUES");
    return QStringLiteral("INSERT INTO ") + identifier(table) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

qint64 insert(const QSqlDatabase &db, const QString &table, const ColumnValues &values)
{
    QStringList columns;
    QVariantList params;
    // Splits the pairs into two parallel lists, so each column and its bound value keep the same
    // position.
    for (const auto &[column, value] : values) {
        columns << column;
        params << value;
    }
    const QSqlQuery query = exec(db, insertStatement(table, columns), params);
    // lastInsertId is the rowid of the row this statement just inserted.
    return query.lastInsertId().toLongLong();
}

// Prepares once; each run() rebinds and re-executes the same prepared statement, so a loop of
// inserts does not prepare the SQL again.
PreparedStatement::PreparedStatement(const QSqlDatabase &db, const QString &sql) : m_query(db)
{
    if (!db.isOpen())
        throw OperationError(
            QStringLiteral("Veritabanı bağlantısı açık değil (%1).").arg(db.connectionName()));
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw OperationError(errorText(m_query.lastError()));
}

PreparedStatement PreparedStatement::insertInto(const QSqlDatabase &db, const QString &table,
                                                const QStringList &columns)
{
    return PreparedStatement(db, insertStatement(table, columns));
}

QSqlQuery &PreparedStatement::run(const QVariantList &params)
{
    // finish() resets a statement that may still be positioned in the rows of the previous run
    // before the new values are bound.
    m_query.finish();
    for (int i = 0; i < params.size(); ++i)
        m_query.bindValue(i, boundValue(params.at(i)));
    if (!m_query.exec())
        throw OperationError(errorText(m_query.lastError()));
    return m_query;
}

QVariant PreparedStatement::scalar(const QVariantList &params)
{
    QSqlQuery &query = run(params);
    if (!query.next()) {
        throwIfFetchFailed(query);
        return {};
    }
    const QVariant value = query.value(0);
    query.finish();
    return value;
}

qint64 PreparedStatement::insert(const QVariantList &params)
{
    return run(params).lastInsertId().toLongLong();
}

int update(const QSqlDatabase &db, const QString &table, const ColumnValues &values,
           const QString &where, const QVariantList &whereParams)
{
    // No assignments means no statement at all: nothing runs and 0 rows are reported.
    if (values.isEmpty())
        return 0;
    QStringList assignments;
    QVariantList params;
    for (const auto &[column, value] : values) {
        assignments << identifier(column) + QStringLiteral(" = ?");
        params << value;
    }
    // The SET values come first and the WHERE values after them, matching the order of the "?"
    // marks in the text.
    params << whereParams;
    QString sql = QStringLiteral("UPDATE %1 SET %2")
                      .arg(identifier(table), assignments.join(QStringLiteral(", ")));
    // where is pasted as given, so it must carry its own values as "?"; a blank where updates
    // every row of the table.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return exec(db, sql, params).numRowsAffected();
}

void setStatementTrace(bool on)
{
    traceState.store(on ? 1 : 0);
}

bool statementTrace()
{
    int state = traceState.load(std::memory_order_relaxed);
    if (state < 0) {
        // Only the exact value 1 turns the trace on; an unset variable, 0 or any other number
        // leaves it off.
        const int fromEnvironment = qEnvironmentVariableIntValue("DALVIRA_SQL_TRACE") == 1 ? 1 : 0;
        // The exchange succeeds only while the state is still -1, so a setStatementTrace that ran
        // in between is kept; the reload returns whichever value won.
        traceState.compare_exchange_strong(state, fromEnvironment);
        state = traceState.load();
    }
    return state == 1;
}

} // namespace dalvira
