#include "BenchSuppliers.h"

#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlQuery>

namespace dalvira::bench {

Result addSupplierLedger(const QSqlDatabase &db, int &added)
{
    added = 0;
    return runInTransaction(db, [&] {
        if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket")).toLongLong() > 0)
            return;
        const QSqlQuery written = exec(
            db,
            QStringLiteral(
                "INSERT INTO kasa.carihareket (cari_kodu, cari_hesap_adi, islem_tarihi, "
                "vade_tarihi, doviz_cinsi, doviz_kuru, borc_tutari, alacak_tutari, islemturu, "
                "aciklama, bosint2) "
                "SELECT 'F' || f.nr, f.adi || ' Tedarik', g.islem_tarihi, g.islem_tarihi, 'TL', 1, "
                "NULL, g.toplamtutar, 'ALIŞ FATURASI', g.aciklama, g.idi "
                "FROM isletgider g JOIN (SELECT masrafadi AS adi, ROW_NUMBER() OVER (ORDER BY "
                "masrafadi) AS nr FROM isletgider GROUP BY masrafadi) f ON f.adi = g.masrafadi "
                "UNION ALL "
                "SELECT 'F' || f.nr, f.adi || ' Tedarik', date(g.islem_tarihi, '+10 days'), "
                "date(g.islem_tarihi, '+10 days'), 'TL', 1, g.toplamtutar, NULL, 'ÖDEME', "
                "g.aciklama, NULL "
                "FROM isletgider g JOIN (SELECT masrafadi AS adi, ROW_NUMBER() OVER (ORDER BY "
                "masrafadi) AS nr FROM isletgider GROUP BY masrafadi) f ON f.adi = g.masrafadi "
                "WHERE g.idi % 4 <> 0 "
                "ORDER BY 3"));
        added = written.numRowsAffected();
    });
}

} // namespace dalvira::bench
