#pragma once

#include "TestSupport.h"
#include "balances/twelve/TwelveMonthReport.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QDate>

namespace dalvira::test {

// A program folder with one site "S1" and its flats.
class TwelveMonthSite
{
    TempProgramFolder m_folder; // first, so it outlives the connections on its files

public:
    TwelveMonthSite()
    {
        setProgramFolder(m_folder.path());
        if (!storage.open())
            return;
        SiteRecord site;
        site.set("firma_kodu", QStringLiteral("S1"));
        site.set("firma_unvani_1", QStringLiteral("Menekşe Sitesi"));
        if (!SiteDirectory(storage).createSite(site))
            return;
        m_ready = bool(storage.selectSite(QStringLiteral("S1")));
    }
    bool ready() const { return m_ready; }
    QSqlDatabase db() const { return storage.ana(); }
    QString folder() const { return m_folder.path(); }

    void flat(int number, const QString &owner, const QString &ownerSurname,
              const QString &resident, const QString &residentSurname)
    {
        insert(db(), QStringLiteral("siciltablo"),
               {{"sicil_kodu", number},
                {"adi", owner},
                {"soyadi", ownerSurname},
                {"oturan_adi", resident},
                {"oturan_soyadi", residentSurname}});
    }
    // Amounts as stored, so that amounts finer than a kuruş can be written.
    void move(int flat, const QString &holder, const QDate &date, double debit, double credit,
              const QString &currency = QStringLiteral("TL"),
              const QString &type = QStringLiteral("Aidat"))
    {
        insert(db(), QStringLiteral("sicilcarihar"),
               {{"sicil_kodu", flat},
                {"adi_soyadi", holder},
                {"islem_tarihi", date.toString(Qt::ISODate)},
                {"borc", debit},
                {"alacak", credit},
                {"para_cinsi", currency},
                {"aidat_turu", type}});
    }

    // The report as the engine builds it; a failed build fails the running test.
    TwelveMonthReport report(TwelveMonthKind kind, const QDate &date, const QString &currency)
    {
        TwelveMonthReport built;
        TwelveMonthSettings s;
        s.kind = kind;
        s.reportDate = date;
        s.currency = currency;
        succeeded(buildTwelveMonthReport(db(), s, built));
        return built;
    }

    Storage storage;

private:
    bool m_ready = false;
};

} // namespace dalvira::test
