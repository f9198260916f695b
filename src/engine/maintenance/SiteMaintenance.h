#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace dalvira {

class Storage;

// Maintenance of the open site's two files, and the two bulk deletions.
namespace maintenance {

// "Veritabanı'na Bakım Yap": compacts Data/<code>.mdb and Data/<code>TUMK.mdb. The connections
// on them are closed around it and reopened after. A file another program holds open is left
// as it was, and the failure names it (it is not reported as done).
Result compactSite(Storage &storage, const QString &code);
QString compactedMessage(); // "Site veritabanı bakım işlemi yapıldı!"

enum class DeletionMode {
    All,       // "H": "Tüm Kayıtları Sil", flats included
    KeepFlats, // "E": "Üyeler Dışındaki Har. Sil"
};

// The tables emptied, in order, qualified by file ("main." data file, "kasa." cash file).
// The site's own firmabilgi row and the type tables gelirtur, gidertur, stoktur are kept.
QStringList deletionTables(DeletionMode mode);

// Empties the tables of the open site in one transaction over both files: all or nothing.
Result deleteRecords(Storage &storage, DeletionMode mode);

// Removes the files of a deleted site: Data/<code>.mdb, and Data/<code>TUMK.mdb when
// alsoCashFile. A file that another program has open, or that a connection (of any program)
// holds locked, is not removed, and then neither is the other one: the data file gives
// "Site Silinemiyor!!!", the cash file that message and the reason. leaveSite runs once the
// files are known to be free of other programs, before they are removed (it closes this
// program's own connections on them). A left-over journal beside a removed file goes too, so
// a site made later under the same code never gets it played into its new file.
Result deleteSiteFiles(const QString &code, bool alsoCashFile,
                       const std::function<void()> &leaveSite = {});
QString cashFileInUseMessage(const QString &cashPath);

QString deletionQuestion(DeletionMode mode);
QString finalWarning();   // Yes stops, only No goes on
QString deletedMessage(); // "Silme işlemi yapıldı!"

} // namespace maintenance
} // namespace dalvira
