/*
 * Moves a statement's movements from one holder name to another. renameCandidates offers the
 * flat's complete holder names, and the two text builders word the screen's heading and
 * confirmation. renameMovements rewrites the listed movements, with their linked income and cash
 * rows, in one transaction.
 */
#include "ledger/correction/MovementRename.h"

#include "flats/FlatRecord.h"
#include "flats/FlatRegister.h"
#include "storage/PreparedStatement.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

namespace dalvira {

ResultOf<std::optional<RenameCandidates>> renameCandidates(const QSqlDatabase &db, int flatNumber)
{
    return guardedRead([&]() -> std::optional<RenameCandidates> {
        // A movement or statement row without a flat number has no flat.
        const std::optional<FlatRecord> record =
            flatNumber > 0 ? FlatRegister(db).loadByNumber(flatNumber).value()
                           : std::optional<FlatRecord>();
        // A flat number of zero or less, or one the register lacks, gives nullopt rather than four
        // empty names.
        if (!record)
            return std::nullopt;
        RenameCandidates names;
        const AccountHolder holders[] = {AccountHolder::Owner, AccountHolder::Resident,
                                         AccountHolder::FormerOwner, AccountHolder::FormerResident};
        // The index follows holders, so names[i] stays in the screen's option order. A missing
        // surname leaves the slot empty, unlike formerOr in MovementCorrection, which checks only
        // the first name.
        for (int i = 0; i < 4; ++i) {
            const bool complete = !record->text(holderFirstNameColumn(holders[i])).isEmpty() &&
                                  !record->text(holderSurnameColumn(holders[i])).isEmpty();
            if (complete)
                names[i] = holderName(*record, holders[i]);
        }
        return names;
    });
}

QString renameHeading(const QString &oldName)
{
    return QStringLiteral("\"") + oldName + QStringLiteral("\" ADINI AŞAĞIDAKİ İSİMLE DEĞİŞTİRİN.");
}

QString renameQuestion(const QString &oldName, const QString &newName)
{
    // Lines are separated by "\n\r", with a blank line before the warning and before the question.
    return QStringLiteral("\"") + oldName + QStringLiteral("\" ismi,") + QStringLiteral("\n\r") +
           QStringLiteral("\"") + newName + QStringLiteral("\" isim olarak değiştirilecektir.") +
           QStringLiteral("\n\r\n\r") +
           QStringLiteral("Bu değişiklik sonrası işlem geri alınamayacaktır.") +
           QStringLiteral("\n\r\n\r") + QStringLiteral("DEVAM EDİLSİN Mİ?");
}

Result renameMovements(const QSqlDatabase &db, const QList<qint64> &listed, const QString &oldName,
                       const QString &newName, int *renamed)
{
    int changed = 0;
    const Result r = runInTransaction(db, [&] {
        // The count starts from zero inside the body, so it covers only rows this transaction
        // changed.
        changed = 0;
        PreparedStatement rename(db, QStringLiteral("UPDATE sicilcarihar SET adi_soyadi = ? "
                                                    "WHERE cid = ? AND adi_soyadi = ?"));
        // The income line and the cash row written with a movement name its payer too; they
        // follow it, so the books never name another person than the ledger.
        PreparedStatement income(db,
                                 QStringLiteral("UPDATE isletgelir SET uye_adi_soyadi = ? "
                                                "WHERE sicilhareketid = ? AND uye_adi_soyadi = ?"));
        PreparedStatement cash(db, QStringLiteral("UPDATE kasa.nakit SET uye_adi_soyadi = ? "
                                                  "WHERE aidat_id = ? AND uye_adi_soyadi = ?"));
        for (qint64 cid : listed) {
            // A cid whose name is no longer oldName is skipped, and its income and cash rows are
            // left alone. When newName differs from oldName, a cid listed twice is renamed and
            // counted once.
            if (rename.run({newName, cid, oldName}).numRowsAffected() == 0)
                continue;
            ++changed;
            income.run({newName, cid, oldName});
            cash.run({newName, cid, oldName});
        }
    });
    if (renamed)
        *renamed = r ? changed : 0;
    return r;
}

} // namespace dalvira
