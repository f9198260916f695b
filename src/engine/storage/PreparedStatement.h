#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace dalvira {

// One statement prepared once and run many times, for a batch inside one transaction (the
// preparing is much of the cost of a small statement). Binds as exec() of storage/Sql.h does
// and throws OperationError as the other query helpers do.
class PreparedStatement
{
public:
    PreparedStatement(const QSqlDatabase &db, const QString &sql);
    // INSERT INTO table (columns...) VALUES (?...), names checked as insert() checks them.
    static PreparedStatement insertInto(const QSqlDatabase &db, const QString &table,
                                        const QStringList &columns);
    // Runs it with the values in order; the query is positioned before its first row.
    QSqlQuery &run(const QVariantList &params);
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QVariantList &params);
    // Runs an INSERT and gives the new row's key.
    qint64 insert(const QVariantList &params);

private:
    QSqlQuery m_query;
};

} // namespace dalvira
