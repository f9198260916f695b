#pragma once

#include "common/Result.h"
#include "session/SiteRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>

namespace dalvira {

class Storage;

// The site list (firmabilgi in the general file) and the sites' own copies of their row:
// creating a site from the template, saving its information into both places, deleting it.
class SiteDirectory
{
public:
    explicit SiteDirectory(Storage &storage);

    enum class Order { ByName, ByCode };
    QList<SiteRecord> list(Order order = Order::ByName) const;
    // The list row of code, compared with ASCII case folding (the row spelt exactly as given
    // first). Callers that name files use the returned row's code().
    std::optional<SiteRecord> findByCode(const QString &code) const;
    std::optional<SiteRecord> findByKey(qint64 key) const;
    // The first firmabilgi row of a site file (its own copy), if any.
    static std::optional<SiteRecord> ownRecord(const QSqlDatabase &siteDb);
    // Columns of firmabilgi in column order, firma_ind first.
    QStringList columns() const;

    // Fills a new site's data file before the site is listed, inside the transaction that
    // writes the file's own row; it throws OperationError or OperationCancelled to give up.
    using SiteFiller = std::function<void(const QSqlDatabase &siteDb)>;

    // A new site: checks the code and name, builds its data file from the template SiteAna.mdb
    // under a temporary name, stores its own copy of the row (and what fill writes) in it,
    // moves it to Data/<code>.mdb and only then adds the row to the list. A failure leaves no
    // file and no row; an interrupted run leaves at most a complete file that is not listed
    // (see unlistedSites). A code that is listed but has lost its data file gets a new file and
    // keeps its single list row. Codes compare with ASCII case folding.
    // Messages: "Site kodunu boş geçemezsiniz.", "Site adını boş geçemezsiniz.",
    // "Site oluşturulması için gerekli dosya bulunamadı!", "Bu isimde kayıtlı site mevcut!..."
    // With withCashFile, fill writes the new site's cash file too: unless the code kept a cash
    // file from a deleted site (which is then left alone and not attached), a new one is built
    // from the template Kasa.mdb under a temporary name, attached to fill's connection as
    // "kasa" so that both files commit together, and moved to Data/<code>TUMK.mdb just before
    // the data file takes its name. A failure leaves neither file.
    Result createSite(const SiteRecord &record, const SiteFiller &fill = {},
                      bool withCashFile = false);

    // An existing list row (record.key): stores it and copies it into the site's own file,
    // appending the row there when the file has none. Both files or neither.
    // The open site's file is written through the main connection; any other site's file
    // through a connection of its own, so the open session stays on the open site.
    Result saveSite(const SiteRecord &record);

    // A data file in Data/ without a row in the list: left by an interrupted run, or restored
    // from a backup that the list does not know.
    struct UnlistedSite
    {
        QString code;    // the file's name without ".mdb"
        QString name;    // from the file's own row; empty when it has none
        QString problem; // why it cannot be listed again; empty when it can
    };
    QList<UnlistedSite> unlistedSites() const;

    // Lists such a file again from its own firmabilgi row (named by its code when it has none).
    Result relistSite(const QString &code);

    // What deleting a list row involves, for the screen's questions.
    struct DeletionPlan
    {
        bool found = false;
        bool listRowOnly = false; // empty code, or one with blanks around it: no file is touched
        bool dataFileExists = false;
        bool cashFileExists = false;
        bool isOpenSite = false;
        QString code;
    };
    DeletionPlan planDeletion(qint64 key) const;
    // The same for a data file that is not listed (found when it is one of unlistedSites).
    DeletionPlan planUnlistedDeletion(const QString &code) const;

    // Deletes the list row and the site's data file (and its cash file when asked). The open
    // site is left first (its connections go back to the start-up files). A data file that
    // another program holds open is not deleted: "Site Silinemiyor!!!" with the reason, the
    // list row stays. A row whose data file is gone is simply removed from the list.
    Result deleteSite(qint64 key, bool alsoCashFile);
    // Deletes a data file that is not listed (and its cash file when asked), as deleteSite.
    Result deleteUnlistedSite(const QString &code, bool alsoCashFile);

    static QString duplicateSiteMessage();
    static QString cannotDeleteMessage();

    // Where making a site can be interrupted, for tests that force a failure or a kill there:
    // the own row written inside the open transaction, the file complete under its temporary
    // name, the file in place but not listed yet. The hook may throw OperationError.
    enum class CreationStep { OwnRowWritten, DataCommitted, FilePlaced };
    using CreationHook = std::function<void(CreationStep)>;
    static void setCreationHook(CreationHook hook);

private:
    Result removeSiteFiles(const DeletionPlan &plan, bool alsoCashFile);

    Storage &m_storage;
};

} // namespace dalvira
