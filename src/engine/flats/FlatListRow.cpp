/*
 * Builds the texts a flat list row shows and hands on: holder names joined as first name, one
 * blank, surname, the block/flat/section column and the flat number text. From those names
 * flatPickNames chooses the two holders a pick offers, and flatPickQuestion turns them into the
 * Yes/No question. The two flatStatementRequest overloads turn a list row or a flat record into
 * the account statement to open. Only the record overload decides whether the statement starts on
 * every type and currency.
 */
#include "flats/FlatListRow.h"

namespace dalvira {

namespace {

QString fullName(const QString &first, const QString &last)
{
    // The blank is always inserted, so an empty first name and surname give " " rather than an
    // empty text; shownName covers that for display. For example, "Ali" and "Can" give "Ali Can".
    return first + QLatin1Char(' ') + last;
}

} // namespace

QString FlatListRow::ownerName() const
{
    return fullName(ownerFirst, ownerLast);
}

QString FlatListRow::residentName() const
{
    return fullName(residentFirst, residentLast);
}

QString FlatListRow::formerOwnerName() const
{
    return fullName(formerOwnerFirst, formerOwnerLast);
}

QString FlatListRow::formerResidentName() const
{
    return fullName(formerResidentFirst, formerResidentLast);
}

QString FlatListRow::blockFlatSection() const
{
    return block + QLatin1Char(' ') + flat + QLatin1Char(' ') + section;
}

QString FlatListRow::flatNumberText() const
{
    // A null sicil_kodu gives a null text; otherwise the value is printed as a whole number, so 12
    // gives "12".
    return flatNumber.isNull() ? QString() : QString::number(flatNumber.toLongLong());
}

QString shownName(const QString &holderName)
{
    // Only the emptiness test trims; a name with content is returned untouched, so it still equals
    // the ledger's holder text.
    return holderName.trimmed().isEmpty() ? QString() : holderName;
}

FlatPickNames flatPickNames(const FlatListRow &row, FlatPickMode mode)
{
    FlatPickNames names;
    // Former mode looks only at the former holder's first name: a former holder with a surname but
    // no first name falls back to the current holder.
    if (mode == FlatPickMode::FormerHolders) {
        names.owner = row.formerOwnerFirst.isEmpty() ? row.ownerName() : row.formerOwnerName();
        names.resident =
            row.formerResidentFirst.isEmpty() ? row.residentName() : row.formerResidentName();
    } else {
        names.owner = row.ownerName();
        names.resident = row.residentName();
    }
    return names;
}

QString flatPickQuestion(const FlatPickNames &names)
{
    // The owner's line comes first because Yes picks the owner and No the resident.
    return QStringLiteral("Daire Sahibi ") + names.owner +
           QStringLiteral(" adına işlem yapılacaksa EVET (YES)") + QStringLiteral("\n\r") +
           QStringLiteral("Dairede oturan ") + names.resident +
           QStringLiteral(" adına işlem yapılacaksa HAYIR (NO) tuşunu tıklayın.");
}

FlatStatementRequest flatStatementRequest(const FlatListRow &row, FlatStatementRequest::Kind kind)
{
    FlatStatementRequest request;
    request.kind = kind;
    // This overload never sets allTypesAndCurrencies, so every kind keeps the statement's filters.
    switch (kind) {
    case FlatStatementRequest::Kind::Owner:
        request.holder = row.ownerName();
        break;
    case FlatStatementRequest::Kind::Resident:
        request.holder = row.residentName();
        break;
    case FlatStatementRequest::Kind::FormerOwner:
        request.holder = row.formerOwnerName();
        break;
    case FlatStatementRequest::Kind::FormerResident:
        request.holder = row.formerResidentName();
        break;
    case FlatStatementRequest::Kind::WholeFlat:
        request.wholeFlat = true;
        request.flatNumber = row.flatNumber;
        request.title = QStringLiteral("Tüm Daireye Ait Hareketler");
        // Returns early so the shared title line below does not overwrite this title with the
        // empty holder text.
        return request;
    }
    request.title = request.holder;
    return request;
}

FlatStatementRequest flatStatementRequest(const FlatRecord &flat, FlatStatementRequest::Kind kind)
{
    using Kind = FlatStatementRequest::Kind;
    FlatStatementRequest request;
    request.kind = kind;
    // Former-holder kinds leave this false and keep the statement's filters.
    request.allTypesAndCurrencies =
        kind == Kind::Owner || kind == Kind::Resident || kind == Kind::WholeFlat;
    if (kind == Kind::WholeFlat) {
        request.wholeFlat = true;
        // number() gives 0 for an empty sicil_kodu, whereas the row overload passes on a QVariant
        // that may be null.
        request.flatNumber = flat.number();
        request.title = QStringLiteral("Tüm Daireye Ait Hareketler");
        return request;
    }
    // WholeFlat has already returned, so any kind that is not Owner, Resident or FormerOwner maps
    // to FormerResident.
    const AccountHolder holder = kind == Kind::Owner         ? AccountHolder::Owner
                                 : kind == Kind::Resident    ? AccountHolder::Resident
                                 : kind == Kind::FormerOwner ? AccountHolder::FormerOwner
                                                             : AccountHolder::FormerResident;
    request.holder = holderName(flat, holder);
    request.title = request.holder;
    return request;
}

} // namespace dalvira
