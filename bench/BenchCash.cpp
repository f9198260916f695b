/*
 * Copies the operating book's till lines into an empty cash book with one INSERT ... SELECT inside
 * a transaction. The inner query unions income lines (side 0, money in, with the ledger movement
 * they point at) and expense lines (side 1, money out, with the firm) whose method is "Kasa" or
 * whose name is "Virman". Each side is numbered on its own by ROW_NUMBER in day and then idi
 * order. Two income lines and one expense line on the same day therefore get document numbers 1, 2
 * and 1. Each row keeps the book line's idi in isletme_id and is marked with isletme_var 'E'.
 */
#include "BenchCash.h"

#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlQuery>

namespace dalvira::bench {

Result addCashBook(const QSqlDatabase &db, int &added)
{
    added = 0;
    return runInTransaction(db, [&] {
        // Any movement already present ends the work, so a second run never duplicates the cash
        // book.
        if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")).toLongLong() > 0)
            return;
        // The book's lines of the till, both sides in the order of the days; each movement
        // links the line and, for a member's payment, the ledger payment the line points at.
        const QSqlQuery written = exec(
            db,
            QStringLiteral(
                "INSERT INTO kasa.nakit (islem_tarihi, neden, fatura_no, borc_tutar, "
                "alacak_tutar, doviz_cinsi, doviz_kuru, doviz_borc, doviz_alacak, bankaadi, "
                "aciklama, uye_kodu, uye_kayit_no, uye_adi_soyadi, dairesi, blok, kisim, "
                "dis_kapi_no, firmakodu, firmaadi, isletme_var, aidat_id, isletme_id) "
                "SELECT islem_tarihi, neden, CAST(ROW_NUMBER() OVER (PARTITION BY side ORDER BY "
                "islem_tarihi, idi) AS TEXT), giren, cikan, 'TL', 1, giren, cikan, yontem, "
                "aciklama, uye, uye_kayit, uye_adi, dairesi, blok, kisim, dis_kapi_no, cari_kodu, "
                "cari_adi, 'E', hareket, idi FROM ("
                "SELECT 0 AS side, idi, islem_tarihi, geliradi AS neden, toplamtutar AS giren, "
                "NULL AS cikan, islemturu AS yontem, aciklama, uye_sicil_kodu AS uye, "
                "uye_kayit_sicil_no AS uye_kayit, uye_adi_soyadi AS uye_adi, dairesi, blok, "
                "kisim, dis_kapi_no, NULL AS cari_kodu, NULL AS cari_adi, sicilhareketid AS "
                "hareket FROM isletgelir WHERE islemturu = ? OR geliradi = ? "
                "UNION ALL "
                "SELECT 1, idi, islem_tarihi, masrafadi, NULL, toplamtutar, islemturu, aciklama, "
                "uye_no, uye_id, uye_adi_soyadi, dairesi, blok, kisim, dis_kapi_no, cari_kodu, "
                "cari_adi, NULL FROM isletgider WHERE islemturu = ? OR masrafadi = ?) "
                "ORDER BY islem_tarihi, side, idi"),
            {QStringLiteral("Kasa"), QStringLiteral("Virman"), QStringLiteral("Kasa"),
             QStringLiteral("Virman")});
        // The INSERT's affected-row count is the number of movements written.
        added = written.numRowsAffected();
    });
}

} // namespace dalvira::bench
