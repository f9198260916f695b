#pragma once

#include <QSqlDatabase>
#include <QString>

namespace dalvira::test {

// Another copy of the program in the middle of a long write: a second connection on the file
// holding an exclusive lock (readers wait for it too) until release() or destruction.
class HeldLock
{
public:
    explicit HeldLock(const QString &path);
    ~HeldLock();
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    bool isHeld() const { return m_held; }
    // What went wrong taking the lock, empty when it is held.
    QString error() const { return m_error; }
    void release();

private:
    QString m_name;
    bool m_held = false;
    QString m_error;
};

// Lets the connection give up waiting for a lock after ms milliseconds (the program waits
// seconds), so a test of a blocked read stays quick. Returns false when it could not be set.
bool setBusyTimeout(const QSqlDatabase &db, int ms);

} // namespace dalvira::test
