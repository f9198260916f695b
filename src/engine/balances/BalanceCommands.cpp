/*
 * Turns a row of a balance list into follow-up actions: a wrapping text search over the rows, a
 * statement request and a payment entry request. Both requests pass through flatRow, so only real
 * flat rows yield one. isHolderKind decides whether the holder or the owner stands for a row.
 */
#include "balances/BalanceCommands.h"

#include "common/TextHelpers.h"

namespace dalvira {

namespace {

// Gives null for a row out of range, a total row, or a row without a positive flat number, so both
// requests refuse these rows.
const BalanceRow *flatRow(const BalanceList &list, int row)
{
    if (row < 0 || row >= list.rows.size())
        return nullptr;
    const BalanceRow &r = list.rows.at(row);
    return r.total || r.flatNumber <= 0 ? nullptr : &r;
}

// The holder a row stands for: the account holder, or the owner on the lists per flat.
QString rowHolder(BalanceListKind kind, const BalanceRow &r)
{
    return isHolderKind(kind) ? r.holder : r.owner;
}

} // namespace

int findBalanceRow(const BalanceList &list, const QString &text, int currentRow)
{
    const int count = int(list.rows.size());
    if (count == 0)
        return -1;
    // Both sides are folded by turkishLower. An empty text matches the first row checked.
    const QString needle = turkishLower(text);
    const bool holderKind = isHolderKind(list.kind);
    int row = currentRow;
    for (int visited = 0; visited <= count; ++visited) {
        // Starts after currentRow and wraps. With count 3, currentRow 2 or -1 moves to row 0, and
        // any value below -1 also restarts at 0. Taking count + 1 steps means the starting row
        // itself is checked last.
        row = (row + 1 >= count || row < -1) ? 0 : row + 1;
        const BalanceRow &r = list.rows.at(row);
        // Holder lists search the holder and the flat number as text; the other lists search the
        // owner and the resident.
        const QString first = holderKind ? r.holder : r.owner;
        const QString second = holderKind
                                   ? (r.flatNumber > 0 ? QString::number(r.flatNumber) : QString())
                                   : r.resident;
        if (turkishLower(first).contains(needle) || turkishLower(second).contains(needle))
            return row;
    }
    return -1;
}

std::optional<StatementRequest> statementRequest(const BalanceList &list, int row,
                                                 StatementScope scope)
{
    const BalanceRow *r = flatRow(list, row);
    if (!r)
        return std::nullopt;
    StatementRequest req;
    req.scope = scope;
    req.reportDate = list.reportDate;
    req.currency = r->currency;
    // "Hepsi" stays unless a typed list supplies the row's own type.
    req.type = QStringLiteral("Hepsi");
    const QString holder = rowHolder(list.kind, *r);
    switch (scope) {
    case StatementScope::HolderInFlat:
        req.flatNumber = r->flatNumber;
        req.holder = holder;
        if (list.kind == BalanceListKind::TypedDetail || list.kind == BalanceListKind::TypedFlat)
            req.type = r->type;
        // Per-flat lists caption the statement "owner - resident"; the others use the holder.
        if (list.kind == BalanceListKind::TypedFlat || list.kind == BalanceListKind::GeneralFlat)
            req.caption = r->owner + QStringLiteral(" - ") + r->resident;
        else
            req.caption = holder;
        break;
    case StatementScope::WholeFlat:
        req.flatNumber = r->flatNumber;
        req.caption = QStringLiteral("Tüm Daireye Ait Hareketler");
        break;
    case StatementScope::HolderEverywhere:
        req.holder = holder;
        req.caption = holder;
        break;
    }
    return req;
}

std::optional<PaymentEntryRequest> paymentEntryRequest(const BalanceList &list, int row)
{
    const BalanceRow *r = flatRow(list, row);
    if (!r)
        return std::nullopt;
    PaymentEntryRequest req;
    req.flatNumber = r->flatNumber;
    // Only typed lists carry a type over; otherwise the request keeps its default type.
    if (list.kind == BalanceListKind::TypedDetail || list.kind == BalanceListKind::TypedFlat)
        req.type = r->type;
    return req;
}

} // namespace dalvira
