#pragma once

#include "TestSupport.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

#include <memory>

namespace dalvira::test {

// An engine test's site: a fresh program folder made the program's folder, its storage open,
// and one site created and selected. Members are destroyed storage first.
class TestSiteStorage
{
public:
    // What failed, empty when the site is open.
    QString open(const QString &code = QStringLiteral("S1"),
                 const QString &name = QStringLiteral("Deneme Sitesi"))
    {
        if (!m_folder.isValid())
            return QStringLiteral("no program folder");
        setProgramFolder(m_folder.path());
        m_storage = std::make_unique<Storage>();
        if (!m_storage->open())
            return QStringLiteral("storage did not open");
        SiteRecord site;
        site.set("firma_kodu", code);
        site.set("firma_unvani_1", name);
        if (const Result r = SiteDirectory(*m_storage).createSite(site); !r)
            return r.message();
        if (const Result r = m_storage->selectSite(code); !r)
            return r.message();
        return {};
    }

    Storage &storage() const { return *m_storage; }
    QSqlDatabase ana() const { return m_storage->ana(); }
    // The program folder, for a dalvira-cli run on this site (--folder).
    QString folder() const { return m_folder.path(); }

private:
    TempProgramFolder m_folder;
    std::unique_ptr<Storage> m_storage;
};

} // namespace dalvira::test
