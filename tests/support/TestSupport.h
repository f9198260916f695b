#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <source_location>

namespace dalvira::test {

// A fresh program folder for one test: a copy of the program folder the build laid out
// (AnaData/, templates, help topics), in a temporary directory removed afterwards.
class TempProgramFolder
{
public:
    TempProgramFolder();
    bool isValid() const { return m_valid; }
    // With a trailing "/", like GetPathPath.
    QString path() const;
    QString filePath(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// For helpers that hand back what an engine call filled (a list, a statement) and so cannot use
// QVERIFY: a failed call fails the running test with its message, at the helper's line, so a row
// that expects an empty list cannot pass on a failed query. Returns whether the call succeeded.
bool succeeded(const Result &result, std::source_location where = std::source_location::current());

// The row of table whose key column holds id, column name to value; empty when there is none.
QVariantMap storedRow(const QSqlDatabase &db, const QString &table, const QString &key, qint64 id);

// Every row of a statement, each a list of its column values in order.
QList<QVariantList> readRows(const QSqlDatabase &db, const QString &sql,
                             const QVariantList &params = {});

QString builtProgramFolder();
QString fixturePath(const QString &name);

// One run of the built dalvira-cli: its exit code (-1 when it did not end normally within a
// minute) and what it wrote. With stdoutFile its standard output goes into that file (or
// device) instead.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};
CliRun runCli(const QStringList &args, const QString &stdoutFile = {});

} // namespace dalvira::test
