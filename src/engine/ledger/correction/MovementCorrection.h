#pragma once

#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira {

// One movement of a flat's ledger as the correction screen edits it.
struct MovementFields
{
    qint64 cid = 0;
    int flatNumber = 0;    // sicil_kodu
    qint64 flatRecord = 0; // sicil_kayitno_id (the flat's hid)
    QString holder;        // adi_soyadi
    QDate date;            // islem_tarihi
    QString block;         // blok
    QString flat;          // dairesi
    QString outerDoor;     // dis_kapi_numarasi
    QString section;       // kisim
    QString description;   // aciklama
    Money debit;           // borc
    Money credit;          // alacak
    QString currency;      // para_cinsi
    QString type;          // aidat_turu
    bool interest = false; // faiz_id = 2

    bool operator==(const MovementFields &) const = default;
};

// The flat of a movement as the register holds it now, with its four holder names. A former
// holder without a first name stands for the current one.
struct CorrectionFlat
{
    qint64 hid = 0;
    int number = 0;
    QString owner;
    QString resident;
    QString formerOwner;
    QString formerResident;
    QString block;
    QString flat;
    QString outerDoor;
    QString section;
};

// What leaving the number or the name field (or a pick from the flat list) does to the
// movement's holder.
struct HolderDecision
{
    enum class Outcome {
        NotFound, // no flat of that number: every pending change is dropped, with message
        Keep,     // the name stays
        Owner,    // the name becomes the owner's, no question
        Ask,      // the owner-or-resident question decides (question holds it)
    };
    Outcome outcome = Outcome::Keep;
    QString message;  // NotFound
    QString question; // Ask
    CorrectionFlat flat;
};

// The correction of one movement ("Cari Hareket Değişiklik"). The screen loads the movement,
// lets the user edit its fields and hands the result to save(), which writes it with its
// linked income line in one transaction.
class MovementCorrection
{
public:
    explicit MovementCorrection(const QSqlDatabase &db);

    // The stored movement; nullopt when it is gone.
    ResultOf<std::optional<MovementFields>> load(qint64 cid) const;

    // The cash book row (kasa.nakit) that wrote the movement, 0 when none did. Such a movement
    // is corrected in the cash entry, so the cash book and the ledger never disagree.
    ResultOf<qint64> cashRowOf(qint64 cid) const;

    // The flat check on leaving the number or the name field: the flat numbered flatNumber
    // and what happens to holder. keepFormerHolder is "Eski Malik Var". When the owner and the
    // resident are the same person nobody is asked: the owner's name is written.
    ResultOf<HolderDecision> checkFlat(int flatNumber, const QString &holder,
                                       bool keepFormerHolder) const;

    // Copies the flat's number, record, block, door, street door and section into fields.
    static void takeFlat(MovementFields &fields, const CorrectionFlat &flat);

    // "Değişiklikleri Kaydet": checks fields, then writes the movement and, with alsoIncome
    // ("İşletme Gelir'i de Değiştir"), the first income line linked to it, all or nothing.
    // Refused with its message: a movement written by the cash entry, a charge and a payment
    // together, a negative amount, no date, a movement deleted meanwhile.
    Result save(const MovementFields &fields, bool alsoIncome) const;

    static QString notFoundMessage(int flatNumber);
    static QString cashMovementMessage();
    static QString vanishedMessage();

private:
    QSqlDatabase m_db;
};

} // namespace dalvira
