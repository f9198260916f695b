#pragma once

#include "common/Money.h"
#include "common/Result.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace dalvira {

class BatchProgress;

// The four layouts of the twelve-month dues report, in the order the screen offers them.
enum class TwelveMonthKind {
    GeneralDetail = 1, // "Genel Detay Raporu": flat, holder, currency
    TypedDetail = 2,   // "Gelir Türlü Detay Raporu": flat, holder, currency, type
    GeneralFlat = 3,   // "Genel Daire Raporu": flat, currency
    TypedFlat = 4,     // "Gelir Türlü Daire Raporu": flat, currency, type
};

inline constexpr TwelveMonthKind kAllTwelveMonthKinds[] = {
    TwelveMonthKind::GeneralDetail, TwelveMonthKind::TypedDetail, TwelveMonthKind::GeneralFlat,
    TwelveMonthKind::TypedFlat};

QString twelveMonthKindCaption(TwelveMonthKind kind);
// The title the export's fourth row ends with (" Aylık Aidat ve Ödeme Raporu ", ...).
QString twelveMonthKindTitle(TwelveMonthKind kind);
// A kind by its number (1 to 4) or its caption (case and Turkish letters aside).
std::optional<TwelveMonthKind> twelveMonthKindFrom(const QString &text);
// Kinds of one row per holder name; the others list the flat's owner and resident.
bool isTwelveMonthHolderKind(TwelveMonthKind kind);
bool isTwelveMonthTypedKind(TwelveMonthKind kind);

// The twelve whole months up to and including the report date's month.
struct TwelveMonthPeriod
{
    QDate reportDate;    // as given
    QDate accountDate;   // "Hesap Tarihi": the last day of the report date's month
    QDate firstDay;      // the first day of month 1, eleven months before the report's month
    QDate carryOverDate; // "Devir Tarihi": the day before firstDay

    // The first day of month i (0 to 11).
    QDate monthStart(int i) const { return firstDay.addMonths(i); }
    // "Devir-31.03.2024".
    QString carryOverCaption() const;
    // "Nis.24 Aidat" (debit) or "Nis.24 Ödeme" (credit) for month i (0 to 11).
    QString monthCaption(int i, bool debit) const;
};

TwelveMonthPeriod twelveMonthPeriod(const QDate &reportDate);

struct TwelveMonthSettings
{
    QDate reportDate;
    TwelveMonthKind kind = TwelveMonthKind::GeneralFlat;
    QString currency; // only this currency when not empty (the balance list's "PB Kısıtla")
};

struct TwelveMonthRow
{
    int flatNumber = 0; // sicil_kodu
    QString holder;     // adi_soyadi (holder kinds)
    QString owner;      // owner's name (flat kinds)
    QString resident;   // resident's name (flat kinds)
    QString currency;   // para_cinsi
    QString type;       // aidat_turu (typed kinds)
    Money carryDebit;   // "Devir Borç": debits before the window
    Money carryCredit;  // "Devir Alacak"
    std::array<Money, 12> debits;
    std::array<Money, 12> credits;

    Money carryOver() const { return carryDebit - carryCredit; } // "Devir"
    Money balance() const;                                       // "Bakiye"
    // The name the row's label shows: the holder, or the owner for the flat kinds.
    QString name() const { return holder.isEmpty() ? owner : holder; }
};

// Sums of one currency over the rows.
struct TwelveMonthTotals
{
    QString currency;
    Money carryDebit;
    Money carryCredit;
    std::array<Money, 12> debits;
    std::array<Money, 12> credits;
    Money carryOver() const { return carryDebit - carryCredit; }
    Money balance() const;
};

struct TwelveMonthReport
{
    TwelveMonthKind kind = TwelveMonthKind::GeneralFlat;
    TwelveMonthPeriod window;
    QString currency; // the restriction it was built with; empty for every currency
    QList<TwelveMonthRow> rows;

    // One entry per currency of the rows, in the order of first appearance; never a sum over
    // currencies.
    QList<TwelveMonthTotals> totals() const;
};

// Builds the report on the open site's data file with one grouped query: the ledger's movements
// (taken to their kuruş) summed per account and per month of the window, the earlier ones as
// the carry-over, joined to the flat register for the flat kinds. Movements after the window
// are not counted; accounts are listed in flat-number order. Progress gets two steps
// ("Bekleyin güncelleniyor...", "Yapılan güncelleme :" n "/2", "Güncelleme bitti.").
Result buildTwelveMonthReport(const QSqlDatabase &db, const TwelveMonthSettings &settings,
                              TwelveMonthReport &report, BatchProgress *progress = nullptr);

// The report's columns, as the grid, the CSV and the export show them.
enum class TwelveMonthField {
    Number,
    Holder,
    Owner,
    Resident,
    Currency,
    Type,
    CarryDebit,
    CarryCredit,
    CarryOver,
    MonthDebit,
    MonthCredit,
    Balance
};

struct TwelveMonthColumn
{
    QString caption;
    TwelveMonthField field = TwelveMonthField::Number;
    int month = -1; // 0 to 11 for the month columns
};

QList<TwelveMonthColumn> twelveMonthColumns(TwelveMonthKind kind, const TwelveMonthPeriod &window);
bool isTwelveMonthAmount(TwelveMonthField field);
Money twelveMonthAmount(const TwelveMonthRow &row, const TwelveMonthColumn &column);
// The cell as the grid shows it: amounts "#,##0.00".
QString twelveMonthCellText(const TwelveMonthRow &row, const TwelveMonthColumn &column);

// The background of column `position` of the grid: light blue for the carry-over debit, teal
// for the carry-over credit, light green for the odd positions after it; invalid elsewhere (the
// row's own colour).
QColor twelveMonthColumnColor(const QList<TwelveMonthColumn> &columns, int position);

// "Ara": the next row after `current` whose name (the holder, or the owner or the resident)
// holds text, compared through turkishLower; the walk wraps to the first row and visits each
// row at most once more. -1 when none matches or the text is empty.
int findTwelveMonthRow(const TwelveMonthReport &report, const QString &text, int current);

// The report as CSV: the captions, then one line per row.
QString twelveMonthCsv(const TwelveMonthReport &report);

} // namespace dalvira
