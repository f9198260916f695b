/*
 * Helpers shared by the engine and screen tests. They turn a failed engine Result into a test
 * failure at the caller's source line, read stored rows with QSqlQuery, find the build's program
 * folder and fixtures, run the built command-line program, and lay out a temporary copy of the
 * program folder. TempProgramFolder copies each non-executable file of the built folder, keeping
 * its subfolders, then adds a Data folder. It counts as valid only when the temporary directory
 * exists and every copy succeeded.
 */
#include "TestSupport.h"

#include "storage/Sql.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace dalvira::test {

bool succeeded(const Result &result, std::source_location where)
{
    if (result)
        return true;
    const QString message = QStringLiteral("engine call failed: ") + result.message();
    // The file and line come from the caller's default source_location argument, so the failure is
    // reported at the test's call and not inside this helper.
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
    return false;
}

QVariantMap storedRow(const QSqlDatabase &db, const QString &table, const QString &key, qint64 id)
{
    QSqlQuery q(db);
    QVariantMap values;
    // Table and key are put into the statement text and only id is bound. A failed prepare gives
    // back the same empty map as a missing row.
    if (!q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key)))
        return values;
    q.addBindValue(id);
    // Only the first row returned is read, so a key held by several rows yields just one of them.
    if (q.exec() && q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            values.insert(rec.fieldName(i), q.value(i));
    }
    return values;
}

QList<QVariantList> readRows(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QList<QVariantList> rows;
    QSqlQuery q = exec(db, sql, params);
    while (q.next()) {
        QVariantList row;
        // The column count is taken from the current record, so each row holds every column the
        // statement selects.
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
        rows.append(row);
    }
    return rows;
}

QString builtProgramFolder()
{
    return QStringLiteral(DALVIRA_PROGRAM_DIR);
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(DALVIRA_FIXTURES_DIR) + QLatin1Char('/') + name;
}

CliRun runCli(const QStringList &args, const QString &stdoutFile)
{
    QProcess p;
    // With a file given, output goes there and run.out stays empty.
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start(builtProgramFolder() + QStringLiteral("/dalvira-cli"), args);
    CliRun run;
    // On a timeout or a failed start the defaults are returned: exitCode -1 and no output.
    if (!p.waitForFinished(60000))
        return run;
    // A crash is reported as -1, so it cannot be taken for an exit code the program chose.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

TempProgramFolder::TempProgramFolder()
{
    if (!m_dir.isValid())
        return;
    const QDir source(builtProgramFolder());
    // Set before copying, so only a failed copy can clear it. Copying then goes on, and the
    // remaining files are still laid out.
    m_valid = true;
    QDirIterator it(source.path(), QDir::Files | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        // The executables are not part of the data layout.
        if (QFileInfo(file).isExecutable())
            continue;
        const QString target = m_dir.filePath(relative);
        // mkpath also makes missing parents, so files in nested subfolders keep their relative
        // place.
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            m_valid = false;
    }
    // Made whether or not the built folder had one. Its result is not checked and does not affect
    // validity.
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
}

QString TempProgramFolder::path() const
{
    // The trailing slash lets callers append a file name directly. filePath joins through QDir and
    // needs none.
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::filePath(const QString &relative) const
{
    return m_dir.filePath(relative);
}

} // namespace dalvira::test
