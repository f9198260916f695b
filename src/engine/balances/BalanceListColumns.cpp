/*
 * Describes the balance list's columns per kind and turns a row and column into cell text or an
 * amount. balanceColumns fixes each kind's column order and captions; the pivot kinds add one
 * TypeBalance column per type, whose typeIndex points into BalanceList::types and
 * BalanceRow::typeBalances alike. balanceCellText and balanceCellAmount then read any row through
 * a column's field, so a view can render every cell from these two calls.
 */
#include "balances/BalanceListColumns.h"

namespace dalvira {

QList<BalanceColumn> balanceColumns(BalanceListKind kind, const QStringList &types)
{
    using F = BalanceField;
    // Every fixed column has typeIndex -1; only the type columns set an index.
    const auto col = [](F field, const char *caption) {
        return BalanceColumn{field, QString::fromUtf8(caption), -1};
    };
    QList<BalanceColumn> c;
    switch (kind) {
    case BalanceListKind::GeneralDetail:
    case BalanceListKind::TypedDetail:
        // Kinds 1 and 2 share these columns and differ only in their tail: identities for kind 1,
        // the type for kind 2.
        c << col(F::Number, "No") << col(F::OuterDoor, "Dış Kapı") << col(F::Block, "Blok")
          << col(F::Flat, "Daire") << col(F::Holder, "Adı Soyadı") << col(F::Debit, "Borcu")
          << col(F::Credit, "Ödemesi") << col(F::Remaining, "Kalan Borcu")
          << col(F::Currency, "PB");
        if (kind == BalanceListKind::GeneralDetail)
            c << col(F::OwnerIdentity, "SahibiTCKimlik")
              << col(F::ResidentIdentity, "OturanTCKimlik");
        else
            c << col(F::Type, "Gelir Türü");
        break;
    case BalanceListKind::TypedFlat:
    case BalanceListKind::GeneralFlat:
        c << col(F::Number, "No") << col(F::OuterDoor, "Dış Kapı") << col(F::Block, "Blok")
          << col(F::Flat, "Daire") << col(F::Owner, "Daire Sahibi")
          << col(F::Resident, "Dairede Oturan") << col(F::Debit, "Borcu")
          << col(F::Credit, "Ödemesi") << col(F::Remaining, "Kalan Borcu")
          << col(F::Currency, "PB");
        if (kind == BalanceListKind::TypedFlat)
            c << col(F::Type, "Gelir Türü");
        // The phone columns come last for both flat kinds, after the type column in kind 3.
        c << col(F::OwnerPhone, "Sahibi Telefon") << col(F::ResidentPhone, "Oturan Telefon");
        break;
    case BalanceListKind::TypedDetailSummary:
    case BalanceListKind::TypedFlatSummary:
        c << col(F::Number, "Kodu") << col(F::OuterDoor, "D.Kapı") << col(F::Block, "Blok")
          << col(F::Flat, "Daire");
        if (kind == BalanceListKind::TypedDetailSummary)
            c << col(F::Holder, "Adı Soyadı");
        else
            c << col(F::Owner, "Daire Sahibi") << col(F::Resident, "Dairede Oturan");
        // Column i carries index i, so types {"Aidat", "Yakıt"} give TypeBalance columns 0 and 1
        // between the names and "PB".
        for (int i = 0; i < types.size(); ++i)
            c << BalanceColumn{F::TypeBalance, types.at(i), i};
        c << col(F::Currency, "PB");
        break;
    }
    return c;
}

bool isAmountField(BalanceField field)
{
    return field == BalanceField::Debit || field == BalanceField::Credit ||
           field == BalanceField::Remaining || field == BalanceField::TypeBalance;
}

Money balanceCellAmount(const BalanceRow &row, const BalanceColumn &column)
{
    switch (column.field) {
    case BalanceField::Debit:
        return row.debit;
    case BalanceField::Credit:
        return row.credit;
    case BalanceField::Remaining:
        return row.remaining();
    case BalanceField::TypeBalance:
        // QList::value returns a zero Money for an index out of range, including -1.
        return row.typeBalances.value(column.typeIndex);
    default:
        return {};
    }
}

QString balanceCellText(BalanceListKind kind, const BalanceRow &row, const BalanceColumn &column)
{
    // Only kinds 1 to 4 have total rows. Each puts "Toplam" in a column that a total row leaves
    // empty.
    if (row.total) {
        const bool totalColumn =
            (kind == BalanceListKind::GeneralDetail &&
             column.field == BalanceField::OwnerIdentity) ||
            (kind == BalanceListKind::TypedDetail && column.field == BalanceField::Holder) ||
            ((kind == BalanceListKind::TypedFlat || kind == BalanceListKind::GeneralFlat) &&
             column.field == BalanceField::Resident);
        if (totalColumn)
            return QStringLiteral("Toplam");
    }
    switch (column.field) {
    case BalanceField::Number:
        // A total row's flat number is 0 and shows as an empty cell.
        return row.flatNumber > 0 ? QString::number(row.flatNumber) : QString();
    case BalanceField::OuterDoor:
        return row.outerDoor;
    case BalanceField::Block:
        return row.block;
    case BalanceField::Flat:
        return row.flat;
    case BalanceField::Holder:
        return row.holder;
    case BalanceField::Owner:
        return row.owner;
    case BalanceField::Resident:
        return row.resident;
    case BalanceField::Debit:
    case BalanceField::Credit:
    case BalanceField::Remaining:
    case BalanceField::TypeBalance:
        return balanceCellAmount(row, column).toText();
    case BalanceField::Currency:
        return row.currency;
    case BalanceField::Type:
        return row.type;
    case BalanceField::OwnerIdentity:
        return row.ownerIdentity;
    case BalanceField::ResidentIdentity:
        return row.residentIdentity;
    case BalanceField::OwnerPhone:
        return row.ownerPhone;
    case BalanceField::ResidentPhone:
        return row.residentPhone;
    }
    // Reached only for a field outside the enumerators.
    return {};
}

} // namespace dalvira
