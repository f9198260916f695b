/*
 * Fills a cash movement's member fields from the flat named by its flat number, or tells the
 * screen which holder to ask about. lookUpMember first reads the flat through SingleEntry, then
 * reads its section (kisim) from siciltablo by the flat's hid. It then either copies the flat into
 * the movement, marks the number as not found, or returns AskHolder with the flat and section kept
 * in the lookup. In that last case answerHolder finishes the fill from the kept flat. copyFlat is
 * the one place where flat data reaches the movement, so both paths fill the same fields.
 */
#include "cash/entry/CashMember.h"

#include "flats/FlatListRow.h"
#include "storage/Sql.h"

namespace dalvira {

namespace {

// Dereferences lookup.flat without a check, so lookup.flat must be set; lookUpMember sets it
// before calling, and answerHolder tests it first.
void copyFlat(CashMovement &m, const CashMemberLookup &lookup, const QString &name)
{
    m.memberName = name;
    m.flatRecord = lookup.flat->hid;
    m.block = lookup.flat->block;
    m.flat = lookup.flat->flat;
    m.section = lookup.section;
    m.outerDoor = lookup.flat->outerDoor;
}

} // namespace

void clearMember(CashMovement &m)
{
    m.clearFlat();
    m.memberName.clear();
}

ResultOf<CashMemberLookup> lookUpMember(const QSqlDatabase &db, CashMovement &m)
{
    CashMemberLookup lookup;
    // A flat number of 0 or below means none was typed; the result is Outcome None and the
    // movement is left untouched.
    if (m.flatNumber < 1)
        return lookup;
    const ResultOf<std::optional<SingleEntryFlat>> found = SingleEntry(db).findFlat(m.flatNumber);
    if (!found)
        return ResultOf<CashMemberLookup>::failure(found.message());
    if (!*found) {
        // The number is taken before clearMember, so the message keeps the number that was typed:
        // 57 gives "57 KAYIT BULUNAMADI".
        const int number = m.flatNumber;
        clearMember(m);
        m.memberName = QString::number(number) + QStringLiteral(" KAYIT BULUNAMADI");
        lookup.outcome = CashMemberLookup::Outcome::NotFound;
        return lookup;
    }
    lookup.flat = **found;
    const ResultOf<QString> section = guardedRead([&] {
        return scalar(db, QStringLiteral("SELECT kisim FROM siciltablo WHERE hid = ?"),
                      {lookup.flat->hid})
            .toString();
    });
    // A failed section read returns the failure before anything has been copied into the movement.
    if (!section)
        return ResultOf<CashMemberLookup>::failure(section.message());
    lookup.section = *section;

    const SingleEntryFlat &flat = *lookup.flat;
    // A former holder that is blank or only spaces falls back to the current one, so a flat with
    // no former owner still matches on its owner.
    const QString formerOwner =
        flat.formerOwner.trimmed().isEmpty() ? flat.owner : flat.formerOwner;
    const QString formerResident =
        flat.formerResident.trimmed().isEmpty() ? flat.resident : flat.formerResident;
    const QString typed = m.memberName;
    // A typed name is kept only on an exact match with one of the four holders; case and spaces
    // count.
    if (!typed.isEmpty() && (typed == flat.owner || typed == flat.resident ||
                             typed == formerOwner || typed == formerResident)) {
        copyFlat(m, lookup, typed);
    } else if (flat.owner != flat.resident) {
        lookup.outcome = CashMemberLookup::Outcome::AskHolder;
        lookup.question = flatPickQuestion(FlatPickNames{flat.owner, flat.resident});
        return lookup;
    } else {
        copyFlat(m, lookup, flat.owner);
    }
    lookup.outcome = CashMemberLookup::Outcome::Filled;
    return lookup;
}

void answerHolder(CashMovement &m, const CashMemberLookup &lookup, bool owner)
{
    // With no flat kept (Outcome None or NotFound) the movement stays as it is.
    if (!lookup.flat)
        return;
    copyFlat(m, lookup, owner ? lookup.flat->owner : lookup.flat->resident);
}

} // namespace dalvira
