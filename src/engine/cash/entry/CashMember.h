#pragma once

#include "cash/entry/CashEntry.h"
#include "ledger/SingleEntry.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira {

// The member lookup of the cash entry (leaving "Üye Kayıt No"): what the screen must do next.
struct CashMemberLookup
{
    enum class Outcome {
        None,     // no flat number: nothing looked up
        NotFound, // the member fields were emptied and the name tells the number was not found
        Filled,   // the member fields were filled
        AskHolder // ask question; Yes answers the owner, No the resident (answerHolder)
    };
    Outcome outcome = Outcome::None;
    QString question;

    // The flat found, kept for the answer.
    std::optional<SingleEntryFlat> flat;
    QString section; // kisim
};

// Looks up the flat of movement.flatNumber and fills the movement's member fields: a name the
// field holds already stays when it is one of the flat's four holders (owner, resident, former
// owner or owner, former resident or resident); otherwise the owner is taken, or asked about
// when the resident is someone else. A number without a flat empties the member fields, so no
// ledger movement is written for it.
ResultOf<CashMemberLookup> lookUpMember(const QSqlDatabase &db, CashMovement &movement);

// The answer to the lookup's question: the owner (Yes) or the resident (No).
void answerHolder(CashMovement &movement, const CashMemberLookup &lookup, bool owner);

// Empties every member field ("Üye Sil").
void clearMember(CashMovement &movement);

} // namespace dalvira
