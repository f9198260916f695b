#pragma once

#include "interest/InterestTable.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace dalvira {

// The two grids of the monthly interest table as the screen shows them, cell by cell; the
// printed detail and the spreadsheet exports are made from the same rows.

// One grid row: its cells as shown ("#,###.00" amounts, so a zero shows ",00") and the
// numbers behind the amount (and day) cells, by column.
struct InterestGridRow
{
    enum class Kind { Account, Blank, Total };
    Kind kind = Kind::Account;
    int account = -1; // index into the table's accounts (summary rows of an account)
    QStringList cells;
    QMap<int, double> numbers;
};

// Summary columns: "SN", "No", "PB", "Dış Kapı", "Blok", "Daire", "Sahibi", "Oturan",
// "Aidat Ücreti", "Faizi", "Toplam", "Sahibi TC", "Oturan TC", "Sahibi Cep Tel",
// "Oturan Cep Tel". "PB" carries each row's currency: the accounts are walked in their own.
namespace SummaryColumn {
enum : int {
    Number,
    Flat,
    Currency,
    OuterDoor,
    Block,
    FlatName,
    Owner,
    Resident,
    Principal,
    Interest,
    Total,
    OwnerIdentity,
    ResidentIdentity,
    OwnerPhone,
    ResidentPhone,
    Count
};
}

// Detail columns: the screen's detail captions and the three kept out of sight, "Dönemi"
// (yyyyMM), "Kayıt No" (the movement's cid) and "Sırala" (yyyyMMdd).
namespace DetailColumn {
enum : int {
    Number,
    Period,
    Principal,
    Days,
    Interest,
    Total,
    PrincipalSum,
    InterestSum,
    GrandSum,
    Date,
    PeriodKey,
    Cid,
    SortKey,
    Count
};
}

QStringList interestSummaryGridCaptions();
QStringList interestDetailGridCaptions();
// Columns the grids keep hidden.
QList<int> interestSummaryHiddenColumns();
QList<int> interestDetailHiddenColumns();

// One row per listed account, then a blank row and one "Toplam" row per currency (an empty
// table has neither).
QList<InterestGridRow> interestSummaryRows(const InterestTable &table);
// The account's unpaid debits, oldest first with running sums, then a blank row and the
// "Toplam" row.
QList<InterestGridRow> interestDetailRows(const InterestAccount &account);

// The detail's title: the resident, with the account's currency ("Ayşe Kaya (TL)").
QString interestDetailTitle(const InterestAccount &account);
// "Rapor Tarihi:31.05.2024 - Faiz Oranı: 2".
QString interestTableHeading(const InterestSettings &settings);

// "ARA": the next account after `current` (an account index, -1 for none) whose resident
// contains the text, both trimmed and lower-cased the Turkish way; after the last account the
// search goes on from the first. -1 when none matches.
int findInterestAccount(const InterestTable &table, const QString &text, int current);

// "Yuvarla": the decimals of every single interest. A field that cannot be read as a number
// of at least 0 keeps 2; more than 2 decimals are not offered.
int interestRoundingDecimals(const QString &fieldText);
// "AY": the minimum debt count; an empty or unreadable field counts as 0.
int interestMinimumCount(const QString &fieldText);

} // namespace dalvira
