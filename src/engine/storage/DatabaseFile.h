#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace dalvira {

// The application_id every database file of this program carries in its header.
inline constexpr int databaseApplicationId = 1145130070;

// Busy timeout of every connection: two copies of the program may use the same files.
inline constexpr int busyTimeoutMs = 5000;

// How deep checkDatabaseFile looks: the header only (instant at any size), quick_check (opening
// a site at login) or integrity_check (a copy about to be archived or restored; it also proves
// the indexes, which quick_check does not).
enum class CheckDepth { Header, Quick, Full };

// Checks that path is an existing, sound database file of this program, without creating or
// changing it: missing, a file of the old program (Jet/ACE header), not one of ours (not
// SQLite, other application_id), damaged (short, fails the check of `depth`) or locked each
// give a failure with the Turkish message naming the file.
Result checkDatabaseFile(const QString &path, CheckDepth depth = CheckDepth::Quick);

// The header checks of checkDatabaseFile on a connection the caller opened on path, under a
// short read transaction; a file locked by another connection fails with the caller's own busy
// handling (sqlite3_errcode tells SQLITE_BUSY apart).
Result checkDatabaseHeader(sqlite3 *db, const QString &path);

// The SQLite URI that opens path read-write and never creates it ("file:...?mode=rw").
QString databaseUri(const QString &path);

// (Re)opens the QSQLITE connection `connectionName` (added with QSqlDatabase::addDatabase) on
// the existing file path, after checkDatabaseFile. The connection gets the busy timeout, the
// TURKISH collation with trlower/trcontains, and the statement trace. On failure it is left
// closed and the Result carries the message.
Result openDatabase(const QString &connectionName, const QString &path);

// As openDatabase, for a file the caller has just checked.
Result openCheckedDatabase(const QString &connectionName, const QString &path);

// The SQLite handle under an open QSQLITE connection, or nullptr.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// The file behind the connection's main database, or behind an attached one ("kasa").
QString databaseFilePath(const QSqlDatabase &db, const char *schema = "main");

} // namespace dalvira
