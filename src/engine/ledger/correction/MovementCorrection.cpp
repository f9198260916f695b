/*
 * Corrects one stored ledger movement. load reads it, checkFlat and takeFlat bring a retyped flat
 * and its holder in from the register, and save writes it back together with its first linked
 * income line. Movements written from the cash book are refused before anything is written. Inside
 * the transaction the stored row is read again, so a deletion in the meantime aborts the save and
 * the old currency sets the income line's rate. The income amount is the new credit times the rate
 * the line was first written with.
 */
#include "ledger/correction/MovementCorrection.h"

#include "book/ChoiceEntries.h"
#include "flats/FlatListRow.h"
#include "flats/FlatRecord.h"
#include "flats/FlatRegister.h"
#include "ledger/LedgerAmounts.h"
#include "ledger/MovementWriter.h"
#include "ledger/SingleEntry.h"
#include "storage/NullableValues.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlQuery>

namespace dalvira {

namespace {

// A former holder without a first name stands for the current one.
QString formerOr(const FlatRecord &record, AccountHolder former, AccountHolder current)
{
    // Only the first name is tested, so a former holder with a first name but no surname still
    // counts as present.
    return record.text(holderFirstNameColumn(former)).isEmpty() ? holderName(record, current)
                                                                : holderName(record, former);
}

CorrectionFlat correctionFlat(const FlatRecord &record)
{
    CorrectionFlat flat;
    flat.hid = record.hid;
    flat.number = record.number();
    flat.owner = holderName(record, AccountHolder::Owner);
    flat.resident = holderName(record, AccountHolder::Resident);
    flat.formerOwner = formerOr(record, AccountHolder::FormerOwner, AccountHolder::Owner);
    flat.formerResident = formerOr(record, AccountHolder::FormerResident, AccountHolder::Resident);
    flat.block = record.text(QStringLiteral("blok"));
    flat.flat = record.text(QStringLiteral("dairesi"));
    flat.outerDoor = record.text(QStringLiteral("dis_kapi_numarasi"));
    flat.section = record.text(QStringLiteral("kisim"));
    return flat;
}

// The rate the income line was written with: the bank list's own rate when a list posted a
// payment in another currency, otherwise the ratio its writer left between the line and the
// movement's payment (1 for the single entry, which books the bare amount).
double incomeRate(const QSqlDatabase &db, qint64 incomeLine, const MovementFields &stored)
{
    // The LEFT JOIN keeps lines not posted by a bank list; their bosnumber comes back empty and
    // reads as 0.
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT g.toplamtutar, b.bosnumber FROM isletgelir g "
                                      "LEFT JOIN bankaaktar b ON b.bid = g.bankaid "
                                      "WHERE g.idi = ?"),
                       {incomeLine});
    // A missing income line books the bare amount.
    if (!q.next())
        return 1.0;
    const QString currency = stored.currency.trimmed();
    const bool foreign = !currency.isEmpty() && currency != kHomeCurrency;
    // Only a foreign currency uses the bank list's rate, and only when that rate is positive.
    if (foreign && q.value(1).toDouble() > 0)
        return q.value(1).toDouble();
    const Money written = Money::fromDouble(q.value(0).toDouble());
    if (!foreign || stored.credit <= Money() || written <= Money())
        return 1.0;
    // Example: a stored credit of 100 USD whose line holds 3050 gives 3050 / 100 = 30.5. A zero or
    // negative credit or line amount falls back to 1 rather than dividing.
    return written.toDouble() / stored.credit.toDouble();
}

} // namespace

MovementCorrection::MovementCorrection(const QSqlDatabase &db) : m_db(db) {}

ResultOf<std::optional<MovementFields>> MovementCorrection::load(qint64 cid) const
{
    return guardedRead([&]() -> std::optional<MovementFields> {
        QSqlQuery q = exec(m_db,
                           QStringLiteral("SELECT sicil_kodu, sicil_kayitno_id, adi_soyadi, "
                                          "islem_tarihi, blok, dairesi, dis_kapi_numarasi, kisim, "
                                          "aciklama, kurus(borc), kurus(alacak), para_cinsi, "
                                          "aidat_turu, faiz_id FROM sicilcarihar WHERE cid = ?"),
                           {cid});
        // No row gives nullopt, which save reports as a vanished movement.
        if (!q.next())
            return std::nullopt;
        MovementFields f;
        f.cid = cid;
        f.flatNumber = q.value(0).toInt();
        f.flatRecord = q.value(1).toLongLong();
        f.holder = q.value(2).toString();
        // Only the first ten characters are parsed, so a stored time part is dropped; an
        // unparsable date comes back invalid.
        f.date = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
        f.block = q.value(4).toString();
        f.flat = q.value(5).toString();
        f.outerDoor = q.value(6).toString();
        f.section = q.value(7).toString();
        f.description = q.value(8).toString();
        f.debit = kurusValue(q.value(9));
        f.credit = kurusValue(q.value(10));
        f.currency = q.value(11).toString();
        f.type = q.value(12).toString();
        // Any faiz_id other than 2, NULL included, reads as no interest.
        f.interest = q.value(13).toInt() == 2;
        return f;
    });
}

ResultOf<qint64> MovementCorrection::cashRowOf(qint64 cid) const
{
    return guardedRead([&] {
        // MIN picks the smallest linked cash row; with none it is NULL, which converts to 0.
        return scalar(m_db, QStringLiteral("SELECT MIN(nid) FROM kasa.nakit WHERE aidat_id = ?"),
                      {cid})
            .toLongLong();
    });
}

ResultOf<HolderDecision> MovementCorrection::checkFlat(int flatNumber, const QString &holder,
                                                       bool keepFormerHolder) const
{
    return guardedRead([&] {
        HolderDecision d;
        // A movement or statement row without a flat number has no flat.
        const std::optional<FlatRecord> record =
            flatNumber > 0 ? FlatRegister(m_db).loadByNumber(flatNumber).value()
                           : std::optional<FlatRecord>();
        // A flat number of zero or less skips the register and is NotFound, like an unknown
        // number.
        if (!record) {
            d.outcome = HolderDecision::Outcome::NotFound;
            d.message = notFoundMessage(flatNumber);
            return d;
        }
        d.flat = correctionFlat(*record);
        const CorrectionFlat &f = d.flat;
        const bool current = holder == f.owner || holder == f.resident;
        const bool former = holder == f.formerOwner || holder == f.formerResident;
        // A current name, or a former one with keepFormerHolder, is kept. Otherwise
        // keepFormerHolder or equal owner and resident give Owner, and only then Ask. Example: a
        // former owner's name, with the box unticked and a different owner and resident, is asked
        // about.
        if (current || (former && keepFormerHolder))
            d.outcome = HolderDecision::Outcome::Keep;
        else if (keepFormerHolder || f.owner == f.resident)
            d.outcome = HolderDecision::Outcome::Owner;
        else
            d.outcome = HolderDecision::Outcome::Ask;
        if (d.outcome == HolderDecision::Outcome::Ask)
            d.question = flatPickQuestion(FlatPickNames{f.owner, f.resident});
        return d;
    });
}

// The holder name is left as it is.
void MovementCorrection::takeFlat(MovementFields &fields, const CorrectionFlat &flat)
{
    fields.flatNumber = flat.number;
    fields.flatRecord = flat.hid;
    fields.block = flat.block;
    fields.flat = flat.flat;
    fields.outerDoor = flat.outerDoor;
    fields.section = flat.section;
}

Result MovementCorrection::save(const MovementFields &fields, bool alsoIncome) const
{
    // These checks run in order before any transaction, so the first broken rule gives the only
    // message; zero in both amounts passes.
    if (fields.debit > Money() && fields.credit > Money())
        return Result::failure(SingleEntry::bothAmountsMessage());
    if (fields.debit < Money() || fields.credit < Money())
        return Result::failure(SingleEntry::negativeAmountMessage());
    if (!fields.date.isValid())
        return Result::failure(SingleEntry::dateMissingMessage());
    // The cash link is checked outside the transaction. A failed read is reported as it is, and
    // any linked cash row refuses the save.
    const ResultOf<qint64> cash = cashRowOf(fields.cid);
    if (!cash)
        return Result::failure(cash.message());
    if (cash.value() > 0)
        return Result::failure(cashMovementMessage());

    return runInTransaction(m_db, [&] {
        // The row is read again inside the transaction because it may have been deleted since the
        // screen loaded it. Its stored currency and credit also fix the income rate below.
        const ResultOf<std::optional<MovementFields>> loaded = load(fields.cid);
        if (!loaded)
            throw OperationError(loaded.message());
        if (!loaded.value())
            throw OperationError(vanishedMessage());
        const MovementFields &stored = *loaded.value();

        LedgerMovement m;
        m.flatNumber = fields.flatNumber;
        m.flatRecord = fields.flatRecord;
        m.holder = fields.holder;
        m.date = fields.date;
        m.debit = fields.debit;
        m.credit = fields.credit;
        m.currency = fields.currency;
        m.type = fields.type;
        m.description = fields.description;
        m.interest = fields.interest;
        // Ticking the interest box makes the movement its own last interest; unticking it
        // clears that with the flag, as every writer of the ledger does.
        static const QStringList kColumns = {
            QStringLiteral("sicil_kodu"),     QStringLiteral("sicil_kayitno_id"),
            QStringLiteral("adi_soyadi"),     QStringLiteral("islem_tarihi"),
            QStringLiteral("borc"),           QStringLiteral("alacak"),
            QStringLiteral("para_cinsi"),     QStringLiteral("aidat_turu"),
            QStringLiteral("aciklama"),       QStringLiteral("faiz_id"),
            QStringLiteral("son_faiz_tarih"), QStringLiteral("son_faiz")};
        // A false return from rewriteMovement is treated as the row having vanished between the
        // read and the write.
        if (!rewriteMovement(m_db, fields.cid, m, kColumns))
            throw OperationError(vanishedMessage());
        // The flat's copies follow the flat, empty ones included.
        exec(m_db,
             QStringLiteral("UPDATE sicilcarihar SET blok = ?, dairesi = ?, "
                            "dis_kapi_numarasi = ?, kisim = ? WHERE cid = ?"),
             {textOrNull(fields.block), textOrNull(fields.flat), textOrNull(fields.outerDoor),
              textOrNull(fields.section), fields.cid});

        if (!alsoIncome)
            return;
        // Only the lowest-numbered income line linked to the movement is changed; with none, the
        // movement alone is committed.
        const qint64 line =
            scalar(m_db, QStringLiteral("SELECT MIN(idi) FROM isletgelir WHERE sicilhareketid = ?"),
                   {fields.cid})
                .toLongLong();
        if (line <= 0)
            return;
        // The line keeps the rate it was written with: a USD payment booked at 30,50 stays
        // booked in TL at that rate. A payment moved into another currency has no known rate
        // and is booked as it stands.
        const double rate = fields.currency.trimmed() == stored.currency.trimmed()
                                ? incomeRate(m_db, line, stored)
                                : 1.0;
        const Money amount = Money::fromDouble(fields.credit.toDouble() * rate);
        const QString currency = fields.currency.trimmed();
        // An empty currency is written as kHomeCurrency.
        exec(m_db,
             QStringLiteral("UPDATE isletgelir SET uye_sicil_kodu = ?, uye_kayit_sicil_no = ?, "
                            "uye_adi_soyadi = ?, islem_tarihi = ?, geliradi = ?, toplamtutar = ?, "
                            "aciklama = ?, doviz_cinsi = ? WHERE idi = ?"),
             {keyOrNull(fields.flatNumber), keyOrNull(fields.flatRecord), fields.holder,
              fields.date.toString(QStringLiteral("yyyy-MM-dd")), textOrNull(fields.type),
              amount.toDouble(), textOrNull(fields.description),
              currency.isEmpty() ? kHomeCurrency : currency, line});
    });
}

QString MovementCorrection::notFoundMessage(int flatNumber)
{
    // The number is quoted as given, so a movement without a flat shows 0.
    return QStringLiteral("\"") + QString::number(flatNumber) +
           QStringLiteral("\" Numaralı Kayıt bulunamadı!");
}

QString MovementCorrection::cashMovementMessage()
{
    return QStringLiteral("Bu hareket kasa hareketinden yazılmıştır. Değişikliği Kasa Hareket "
                          "İşlemi ekranından yapın; böylece kasa defteri ile üye hesabı aynı "
                          "kalır.");
}

QString MovementCorrection::vanishedMessage()
{
    return QStringLiteral("Hareket bulunamadı! Başka bir ekrandan silinmiş olabilir; liste "
                          "yenilendi.");
}

} // namespace dalvira
