#pragma once

#include "storage/Sql.h"

#include <QSqlDatabase>

namespace dalvira::test {

// What the cash entry leaves for 100 USD taken at 32,50 from the member of flat 1 on
// 10.03.2024: the ledger holds 100 USD, the income book 3.250 TL, the cash book the movement.
struct ForeignCashLine
{
    qint64 movement = 0; // sicilcarihar.cid
    qint64 line = 0;     // isletgelir.idi

    explicit ForeignCashLine(const QSqlDatabase &db)
    {
        movement = insert(db, QStringLiteral("sicilcarihar"),
                          {{"sicil_kodu", 1},
                           {"islem_tarihi", QStringLiteral("2024-03-10")},
                           {"alacak", 100.0},
                           {"para_cinsi", QStringLiteral("USD")}});
        line = insert(db, QStringLiteral("isletgelir"),
                      {{"islem_tarihi", QStringLiteral("2024-03-10")},
                       {"faturatarihi", QStringLiteral("2024-03-10")},
                       {"toplamtutar", 3250.0},
                       {"uye_sicil_kodu", 1},
                       {"uye_adi_soyadi", QStringLiteral("Ayşe Işık")},
                       {"sicilhareketid", movement},
                       {"mahsupid", 4},
                       {"aciklama", QStringLiteral("100 X 32,5 USD elden")}});
        insert(db, QStringLiteral("kasa.nakit"),
               {{"borc_tutar", 100.0},
                {"doviz_cinsi", QStringLiteral("USD")},
                {"aidat_id", movement},
                {"isletme_id", line}});
    }
};

} // namespace dalvira::test
