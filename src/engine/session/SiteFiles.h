#pragma once

#include "common/Result.h"

#include <QString>
#include <memory>

class QLockFile;

namespace dalvira {

// The files of the sites in Data/, as making, listing again and deleting a site need them.
namespace sitefiles {

// The data file (Data/<code>.mdb) or cash file (Data/<code>TUMK.mdb) of a code, found with
// ASCII case folding, the exact spelling first; empty when there is none.
QString findDataFile(const QString &code);
QString findCashFile(const QString &code);

// A new site's data file is built under this name and moved to Data/<code>.mdb only when it
// is complete, so an interrupted run never leaves a half-made site under a site's name (and
// backups, which take Data/*.mdb, never see it).
QString partialPath(const QString &code);
// The same for a new site's cash file (Data/<code>TUMK.mdb), when its making fills one.
QString cashPartialPath(const QString &code);

// Removes what an interrupted run left of code's partial files (the files and their journals).
Result removeLeftovers(const QString &code);

// Moves source to target unless target exists meanwhile (then nothing moves).
Result placeFile(const QString &source, const QString &target);

// Makes code's cash file the one a new site of that spelling finds: a cash file kept from a
// deleted site whose code differs only in case ("s1TUMK.mdb" for "S1") is renamed.
Result adoptCashFile(const QString &code);

// Only one program at a time makes, lists again or deletes the site of a code (in any case):
// two runs of "demo K1" would otherwise each take the other's partial file for a leftover.
// The lock is released with the object, and a lock of a program that died is taken over.
class SiteCodeLock
{
public:
    explicit SiteCodeLock(const QString &code);
    ~SiteCodeLock();
    SiteCodeLock(const SiteCodeLock &) = delete;
    SiteCodeLock &operator=(const SiteCodeLock &) = delete;

    Result acquire();

private:
    QString m_code;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace sitefiles
} // namespace dalvira
