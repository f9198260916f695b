/*
 * Turns report rows into interest accruals. singleInterestAccrual fills the single entry screen
 * for one row, interestAccrualHolder picks which holder of the flat it charges, and
 * interestAccrualSheet builds a batch sheet with one charge line per qualifying account. Both
 * paths book the row's remaining interest and share the bookable test and the home-currency
 * fallback. lastInterestAccrualDate reads the last accrual's date from the site's settings file.
 */
#include "interest/report/InterestReportAccrual.h"

#include "book/ChoiceEntries.h"
#include "common/Formats.h"
#include "ledger/SingleEntry.h"
#include "storage/IniFile.h"

namespace dalvira {

namespace {

// Movements written before currencies were kept carry none: they are the home currency's.
QString currencyOf(const QString &stored)
{
    // A blank stored currency falls back to kHomeCurrency, so rows with no currency match a
    // home-currency sheet.
    const QString trimmed = stored.trimmed();
    return trimmed.isEmpty() ? kHomeCurrency : trimmed;
}

bool bookable(const InterestReportRow &row)
{
    // Accepts only account rows with a flat number and interest still to book. Total rows and rows
    // with zero or negative remaining interest are skipped.
    return !row.total && row.flatNumber > 0 && row.remainingInterest > Money();
}

} // namespace

QString interestAccrualDescription(const QDate &calculationDate)
{
    return formatDate(calculationDate) + QStringLiteral(" Tarihli Faiz Tahakkuku");
}

std::optional<SingleInterestAccrual> singleInterestAccrual(const InterestReportRow &row,
                                                           const QDate &calculationDate)
{
    if (!bookable(row))
        return std::nullopt;
    SingleInterestAccrual accrual;
    accrual.flatNumber = row.flatNumber;
    accrual.holder = row.holder;
    accrual.amount = row.remainingInterest;
    accrual.date = calculationDate;
    accrual.description = QStringLiteral("FAİZ TAHAKKUKU");
    accrual.currency = currencyOf(row.currency);
    return accrual;
}

AccountHolder interestAccrualHolder(const SingleEntryFlat &flat, const QString &rowHolder)
{
    // Holders are checked in this order, so when two holders carry the same name the resident
    // wins. An empty name skips the search.
    for (AccountHolder h : {AccountHolder::Resident, AccountHolder::Owner,
                            AccountHolder::FormerResident, AccountHolder::FormerOwner}) {
        if (!rowHolder.isEmpty() && flat.holderName(h) == rowHolder)
            return h;
    }
    // A name that no holder carries goes to the owner, unless it equals the resident field.
    return rowHolder == flat.resident ? AccountHolder::Resident : AccountHolder::Owner;
}

ResultOf<SheetFill> interestAccrualSheet(const QSqlDatabase &db, const InterestReport &report,
                                         const QString &currency, const QString &type)
{
    const QDate date = report.settings.calculationDate;
    SheetFill fill;
    fill.date = date;
    fill.description = interestAccrualDescription(date);
    fill.currency = currencyOf(currency);
    fill.type = type;
    fill.interest = true;
    fill.fromInterestAccrual = true;

    const SingleEntry flats(db);
    for (const InterestReportRow &row : report.rows) {
        // Currencies are compared after the blank fallback, so a blank row currency matches a
        // home-currency sheet.
        if (!bookable(row) || currencyOf(row.currency) != fill.currency)
            continue;
        SheetLine line;
        const ResultOf<std::optional<SingleEntryFlat>> found = flats.findFlat(row.flatNumber);
        // A lookup error aborts the whole sheet, while a flat that is not found only leaves block,
        // door, outer door and record empty.
        if (!found)
            return ResultOf<SheetFill>::failure(found.message());
        if (const std::optional<SingleEntryFlat> &flat = *found) {
            line.block = flat->block;
            line.flat = flat->flat;
            line.outerDoor = flat->outerDoor;
            line.flatRecord = flat->hid;
        }
        line.flatNumberText = QString::number(row.flatNumber);
        line.holder = row.holder;
        line.dateText = formatDate(date);
        line.debitText = formatAmount(row.remainingInterest.toDouble(), kAmountFormatNoZero);
        line.description = fill.description;
        fill.lines << line;
    }
    // The sheet always ends in an empty line to type on.
    fill.lines << SheetLine{};
    return fill;
}

std::optional<QDate> lastInterestAccrualDate(const QString &settingsPath,
                                             const QString &siteSection)
{
    IniFile settings(settingsPath);
    if (siteSection.isEmpty() || !settings.load())
        return std::nullopt;
    int parts[3] = {};
    const QString keys[3] = {QStringLiteral("Yil"), QStringLiteral("Ay"), QStringLiteral("Gun")};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // A missing or non-numeric key fails toInt, so any one bad key gives nothing.
        parts[i] = settings.value(siteSection, keys[i]).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QDate date(parts[0], parts[1], parts[2]);
    // Numbers that make no calendar day, such as month 13, give nothing.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace dalvira
