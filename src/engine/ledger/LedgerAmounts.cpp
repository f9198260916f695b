/*
 * Builds the SQL text that names a ledger amount column or wraps it in kKurusFunction, and turns a
 * value read back into Money.
 */
#include "ledger/LedgerAmounts.h"

#include "storage/MoneyFunctions.h"

namespace dalvira {

QString ledgerColumn(LedgerAmount amount, const QString &alias)
{
    const QString column =
        amount == LedgerAmount::Debit ? QStringLiteral("borc") : QStringLiteral("alacak");
    return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
}

QString ledgerKurus(LedgerAmount amount, const QString &alias)
{
    // For example, Credit with alias h gives kKurusFunction applied to h.alacak.
    return QLatin1String(kKurusFunction) + QLatin1Char('(') + ledgerColumn(amount, alias) +
           QLatin1Char(')');
}

Money kurusValue(const QVariant &value)
{
    // A NULL, which SUM returns when it finds no rows, counts as zero kuruş.
    return Money::fromKurus(value.isNull() ? 0 : value.toLongLong());
}

} // namespace dalvira
