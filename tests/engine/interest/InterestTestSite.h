#pragma once

#include "TestSupport.h"
#include "ledger/MovementWriter.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

namespace dalvira::test {

// A temporary program folder with one site "S1" at a monthly interest rate of 2 entered on a
// plain storage, and the ledger writer's movements of its flats.
class InterestTestSite
{
    TempProgramFolder m_folder; // first, so it outlives the connections on its files

public:
    InterestTestSite()
    {
        setProgramFolder(m_folder.path());
        if (!storage.open())
            return;
        SiteRecord site;
        site.set("firma_kodu", QStringLiteral("S1"));
        site.set("firma_unvani_1", QStringLiteral("Menekşe Sitesi"));
        site.set("faiz_aylik", 2.0);
        if (!SiteDirectory(storage).createSite(site))
            return;
        m_ready = bool(storage.selectSite(QStringLiteral("S1")));
    }
    bool ready() const { return m_ready; }
    QSqlDatabase db() const { return storage.ana(); }
    QString folder() const { return m_folder.path(); }

    void move(int flat, const QDate &date, double debit, double credit,
              const QString &currency = QStringLiteral("TL"), bool interest = false)
    {
        LedgerMovement m;
        m.flatNumber = flat;
        m.holder = QStringLiteral("Kişi");
        m.date = date;
        m.debit = Money::fromDouble(debit);
        m.credit = Money::fromDouble(credit);
        m.currency = currency;
        m.type = QStringLiteral("Aidat");
        m.block = QStringLiteral("A");
        m.flat = QString::number(flat);
        m.interest = interest;
        appendMovement(db(), m);
    }

    Storage storage;

private:
    bool m_ready = false;
};

} // namespace dalvira::test
