/*
 * Reads the statement commands' --currency and --type options into a StatementFilter. Each value
 * is checked against the list the screen offers and is stored in that list's own spelling. Each
 * function returns kExitOk to go on, kExitFailed when its list cannot be read, and a usage code
 * for a value that is not in the list. Without its option, the filter field stays as it was.
 */
#include "StatementOptions.h"

#include "book/ChoiceEntries.h"
#include "book/TransactionTypes.h"
#include "book/TypeChoices.h"
#include "cash/ReferenceList.h"
#include "common/TextHelpers.h"

namespace dalvira::cli {

int readCurrencyChoice(const Options &options, CurrencyListKind kind, StatementFilter &filter)
{
    if (!options.has(QStringLiteral("--currency")))
        return kExitOk;
    // The currency list is loaded only when --currency was given, so a run without it never fails
    // on an unreadable list.
    ReferenceList currencies(ReferenceList::Kind::Currencies);
    if (Result r = currencies.load(); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    const QStringList known = currencyChoices(currencies.entries(), kind);
    const QString typed = options.value(QStringLiteral("--currency"));
    const auto currency = findChoice(known, typed);
    if (!currency)
        return usage(unknownChoiceMessage(QStringLiteral("para birimi"), typed, known));
    filter.currency = *currency;
    return kExitOk;
}

int readTypeChoice(const Options &options, const QSqlDatabase &db, StatementFilter &filter)
{
    if (!options.has(QStringLiteral("--type")))
        return kExitOk;
    QStringList names;
    try {
        names = TransactionTypes(db).names();
    } catch (const OperationError &e) {
        printMessage(e.message());
        return kExitFailed;
    }
    QStringList known = {kAllEntry};
    known += names;
    known.removeDuplicates();
    // The screen offers the names cut short; a name typed as the screen shows it is known.
    QStringList choices = known;
    choices += typeChoices(names, TypeListKind::ShortWithAll);
    choices.removeDuplicates();
    const QString typed = options.value(QStringLiteral("--type"));
    const auto type = findChoice(choices, typed);
    if (!type)
        return usage(unknownChoiceMessage(QStringLiteral("gelir türü"), typed, known));
    filter.type = *type;
    return kExitOk;
}

} // namespace dalvira::cli
