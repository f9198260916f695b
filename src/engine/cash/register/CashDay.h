#pragma once

#include "cash/register/CashRegister.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace dalvira {

// What the daily cash register shows for its selected day under its two filters.
struct CashDay
{
    QDate day; // invalid: no day selected (an empty cash book)
    CashRegisterFilter filter;
    QList<CashMovementRow> movements; // "KASA HAREKETLERİ", in order of entry
    // Per currency and payment method (the per-currency panel): every account with a movement
    // on or before the day, so a till that only carries a balance still shows it.
    QList<CashRegisterLine> lines;
    // Per currency, over the methods the filter lets through (the balance panel, the printouts
    // and the export). Currencies are kept apart: one entry for each.
    QList<CashDayTotal> totals;

    bool hasMovements() const { return !movements.isEmpty(); }
};

// The day with its movements and balances. An invalid day gives an empty CashDay.
ResultOf<CashDay> loadCashDay(const QSqlDatabase &db, const QDate &day,
                              const CashRegisterFilter &filter);

// The figures of the balance panel.
enum class CashFigure {
    Opening, // "GÜN BAŞI KASA MEVCUDU"
    In,      // "GİREN PARA"
    Out,     // "ÇIKAN PARA"
    Net,     // "GÜN BAKİYE"
    Closing  // "GÜN SONU KASA MEVCUDU"
};
Money cashFigure(const CashDayTotal &total, CashFigure figure);

// A figure as the balance panel shows it: with one currency (or none) the amount alone,
// "1.250,00" (the closing "#,###.00"); with several, one line per currency, "1.250,00 TL" over
// "300,00 USD", so amounts of different currencies are never added into one figure.
QString cashFigureText(const QList<CashDayTotal> &totals, CashFigure figure);

// The day list's text of a day: "05.03.2026 Per".
QString cashDayListText(const QDate &day);

// The movement list: "Belge No", "Açıklama", "Giren Para", "Çıkan Para", "PB", "Ödeme Şekli",
// "İşlem Türü", "Üye Adı Soyadı", "Firma Adı", "Kuru", "G"; amounts "#,###.00" and empty where
// the movement has none, the rate "#,##0.0000".
QStringList cashMovementCaptions();
QStringList cashMovementCells(const CashMovementRow &row);
// The columns of the list drawn right-aligned.
bool isCashMovementAmountColumn(int column);

// The per-currency panel: "Para Birimi", "Ödeme Şekli", "Gün Başı Kasa Mevcudu",
// "Kasaya Giren", "Kasadan Çıkan", "Gün Sonu Kasa Mevcudu".
QStringList cashAccountCaptions();
QStringList cashAccountCells(const CashRegisterLine &line);

// The list title: "KASA HAREKETLERİ ( 05.03.2026 Perşembe )", or "KASA HAREKETLERİ" alone.
QString cashMovementListTitle(const QDate &day);

// Messages of the register.
QString cashDayMissingMessage(); // "GİT" on a day without movements
QString cashDeleteQuestion();    // "SİL"

} // namespace dalvira
