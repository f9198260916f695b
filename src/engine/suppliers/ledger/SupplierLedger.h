#pragma once

#include "common/Money.h"
#include "common/Result.h"
#include "flats/FlatListQuery.h" // SortDirection

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace dalvira {

// The supplier ledger: the movements of the firms' current accounts in "carihareket" of the
// site's cash file (attached as "kasa" on the site connection). Every balance is debit minus
// credit in whole kuruş; amounts of different currencies are never added together.

// Debit and credit sums of one currency.
struct SupplierSums
{
    QString currency;
    Money debit;
    Money credit;

    Money balance() const { return debit - credit; }
};

// "B" when the balance is above zero (the firm is in debit), "A" below zero, "" at zero.
QString supplierSideMark(Money balance);

// One row of the firm list: a firm's balance in one currency.
struct SupplierBalanceRow
{
    QString code; // cari_kodu
    QString name; // cari_hesap_adi
    SupplierSums sums;
};

enum class SupplierSortColumn { Name, Currency };

// The firm list of the report date: every movement up to and including it.
struct SupplierBalanceQuery
{
    QDate reportDate;
    QString currency; // empty or "Hepsi": every currency
    SupplierSortColumn sortColumn = SupplierSortColumn::Name;
    SortDirection direction = SortDirection::Ascending;
};

struct SupplierBalances
{
    SupplierBalanceQuery query;
    QList<SupplierBalanceRow> rows; // one per code, currency and name
    QList<SupplierSums> totals;     // one per currency, in the list's direction
};

ResultOf<SupplierBalances> loadSupplierBalances(const QSqlDatabase &db,
                                                const SupplierBalanceQuery &query);

// The next row after `after` (wrapping to the first) whose name contains text, both sides
// compared after turkishLower; -1 when none does.
int findNextSupplier(const QList<SupplierBalanceRow> &rows, int after, const QString &text);

// One movement of the movement panel.
struct SupplierMovementRow
{
    qint64 chid = 0;
    QDate date;
    QString type;     // islemturu
    QString document; // fatura_no
    QString description;
    QString currency;
    Money debit;
    Money credit;
    // The carry-over of the row's currency plus debit minus credit of the listed rows of that
    // currency up to this one.
    Money balance;
};

struct SupplierPanelQuery
{
    QString code;
    QDate from;
    QDate to;
    QString currency; // empty or "Hepsi": every currency
};

// The movements of one firm in a period, both bounds included.
struct SupplierPanel
{
    SupplierPanelQuery query;
    QString name; // the firm's name on its latest movement; empty without movements
    // Per currency: before the first date, up to and including the last date, within the
    // period. A currency with movements only after the last date is not listed.
    QList<SupplierSums> carryOver;
    QList<SupplierSums> totals;
    QList<SupplierSums> periodTotals;
    QList<SupplierMovementRow> movements; // by date, then by entry

    // The sums of one currency in one of the lists (zero sums when it is not there).
    static SupplierSums sumsOf(const QList<SupplierSums> &list, const QString &currency);
};

ResultOf<SupplierPanel> loadSupplierPanel(const QSqlDatabase &db, const SupplierPanelQuery &query);

// A figure of the panel as the screen shows it: with one currency (or none) the amount alone,
// "1.250,00"; with several one line per currency, "1.250,00 TL".
enum class SupplierFigure { Debit, Credit, Balance };
QString supplierFigureText(const QList<SupplierSums> &sums, SupplierFigure figure);

// One movement as the entry screen edits it.
struct SupplierMovement
{
    qint64 chid = 0; // 0: a new movement
    QString code;
    QString name;
    QDate date;
    QDate dueDate;
    QString currency;
    QString type;
    QString document;
    QString description;
    Money debit;
    Money credit;
    double typedRate = 0; // "Döviz Kuru" as typed (stored in bostutar1)
};

// The rate the converted amounts use: the typed one, except 1 for "TL" and for an empty or
// zero rate.
double supplierRate(const SupplierMovement &movement);

// Checks and stores the movement (insert when chid is 0, otherwise update of that row) in one
// transaction; on success chid is set and the movement holds what was stored (type "DİĞER"
// when empty, the due date not before the date). A refusal carries the message to show.
Result saveSupplierMovement(const QSqlDatabase &db, SupplierMovement &movement);

// The stored movement chid; nullopt when there is no such row.
ResultOf<std::optional<SupplierMovement>> loadSupplierMovement(const QSqlDatabase &db, qint64 chid);

Result deleteSupplierMovement(const QSqlDatabase &db, qint64 chid);

// The kinds of movement offered on the entry screen, sorted.
QStringList supplierMovementTypes();

// Messages of the ledger.
QString supplierMissingFirmMessage();      // "Cari hesap kodu ve adı girmelisiniz."
QString supplierNoAmountMessage();         // "Borç veya alacak tutarı girmelisiniz."
QString supplierBothAmountsMessage();      // "Aynı anda hem borç ve alacak ..."
QString supplierNegativeAmountMessage();   // a minus amount
QString supplierMissingCurrencyMessage();  // no currency (or "Hepsi") chosen
QString supplierMissingDateMessage();      // no movement date
QString supplierSavedMessage();            // "İşlem başarıyla kayıt edildi"
QString supplierMovementNotFoundMessage(); // the row went away meanwhile
QString supplierNothingToDeleteMessage();  // "Silinecek kayıt yok!"
QString supplierDeleteQuestion();          // "Kaydı Silmek istediğinizden eminmisiniz?"
QString supplierDeleteSecondQuestion();    // "Silme sonrası ... kesmek istermisiniz?"

} // namespace dalvira
