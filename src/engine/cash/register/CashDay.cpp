/*
 * Loads one day of the cash register and turns it into the texts the register screen shows.
 * loadCashDay joins the day's movement rows from loadCashMovements with the lines and totals of
 * buildCashRegister over that single day. cashFigure and cashFigureText give the balance panel's
 * values per currency. The caption and cell functions come in pairs that must keep the same column
 * order, and isCashMovementAmountColumn depends on that order.
 */
#include "cash/register/CashDay.h"

#include "cash/register/CashCalendar.h"
#include "common/Formats.h"

#include <QLocale>

namespace dalvira {

namespace {

// A zero amount gives an empty cell, so only the side that moved shows a figure.
QString amountOrEmpty(Money amount)
{
    return amount.isZero() ? QString() : formatAmount(amount.toDouble(), kAmountFormatNoZero);
}

// Only the closing figure uses the no-zero format; the others use kAmountFormat.
const char *figureFormat(CashFigure figure)
{
    return figure == CashFigure::Closing ? kAmountFormatNoZero : kAmountFormat;
}

} // namespace

ResultOf<CashDay> loadCashDay(const QSqlDatabase &db, const QDate &day,
                              const CashRegisterFilter &filter)
{
    CashDay result;
    result.filter = filter;
    // An invalid day returns only the filter, with no query made.
    if (!day.isValid())
        return result;
    result.day = day;
    ResultOf<QList<CashMovementRow>> movements = loadCashMovements(db, day, filter);
    // Either read failing returns a failure, with no partial CashDay.
    if (!movements)
        return ResultOf<CashDay>::failure(movements.message());
    // The register is built for the range day to day, and the totals are taken for that day.
    ResultOf<CashRegister> reg = buildCashRegister(db, day, day, filter);
    if (!reg)
        return ResultOf<CashDay>::failure(reg.message());
    result.movements = movements.value();
    result.lines = reg.value().lines;
    result.totals = reg.value().dayTotals(day);
    return result;
}

Money cashFigure(const CashDayTotal &total, CashFigure figure)
{
    switch (figure) {
    case CashFigure::Opening:
        return total.opening;
    case CashFigure::In:
        return total.in;
    case CashFigure::Out:
        return total.out;
    case CashFigure::Net:
        return total.net();
    case CashFigure::Closing:
        return total.closing();
    }
    // Reached only for a value outside the enumerators; it gives zero.
    return Money();
}

QString cashFigureText(const QList<CashDayTotal> &totals, CashFigure figure)
{
    const char *format = figureFormat(figure);
    // No totals prints 0 in the figure's format; one total prints the bare amount; several print
    // one line each, followed by the currency code.
    if (totals.isEmpty())
        return formatAmount(0, format);
    if (totals.size() == 1)
        return formatAmount(cashFigure(totals.first(), figure).toDouble(), format);
    QStringList lines;
    for (const CashDayTotal &total : totals)
        lines << formatAmount(cashFigure(total, figure).toDouble(), format) + QLatin1Char(' ') +
                     total.currency;
    return lines.join(QLatin1Char('\n'));
}

QString cashDayListText(const QDate &day)
{
    // The Turkish locale makes "ddd" print the Turkish short weekday name.
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(day, QStringLiteral("dd.MM.yyyy ddd"));
}

QStringList cashMovementCaptions()
{
    return {QStringLiteral("Belge No"),   QStringLiteral("Açıklama"),
            QStringLiteral("Giren Para"), QStringLiteral("Çıkan Para"),
            QStringLiteral("PB"),         QStringLiteral("Ödeme Şekli"),
            QStringLiteral("İşlem Türü"), QStringLiteral("Üye Adı Soyadı"),
            QStringLiteral("Firma Adı"),  QStringLiteral("Kuru"),
            QStringLiteral("G")};
}

QStringList cashMovementCells(const CashMovementRow &row)
{
    // The order must match cashMovementCaptions. The rate is always printed with four decimals,
    // even when it is zero.
    return {row.documentNumber,
            row.description,
            amountOrEmpty(row.in),
            amountOrEmpty(row.out),
            row.currency,
            row.method,
            row.type,
            row.memberName,
            row.firmName,
            formatAmount(row.rate, "#,##0.0000"),
            row.inBook};
}

bool isCashMovementAmountColumn(int column)
{
    // Columns 2, 3 and 9 are Giren Para, Çıkan Para and Kuru in cashMovementCaptions; change these
    // together if the columns move.
    return column == 2 || column == 3 || column == 9;
}

QStringList cashAccountCaptions()
{
    return {QStringLiteral("Para Birimi"),           QStringLiteral("Ödeme Şekli"),
            QStringLiteral("Gün Başı Kasa Mevcudu"), QStringLiteral("Kasaya Giren"),
            QStringLiteral("Kasadan Çıkan"),         QStringLiteral("Gün Sonu Kasa Mevcudu")};
}

QStringList cashAccountCells(const CashRegisterLine &line)
{
    // Unlike the movement cells, these amounts are printed through toText even when zero.
    return {line.currency,    line.method,       line.opening.toText(),
            line.in.toText(), line.out.toText(), line.closing().toText()};
}

QString cashMovementListTitle(const QDate &day)
{
    const QString title = QStringLiteral("KASA HAREKETLERİ");
    if (!day.isValid())
        return title;
    return title + QStringLiteral(" ( ") + formatDate(day) + QLatin1Char(' ') +
           turkishWeekdayName(day) + QStringLiteral(" )");
}

QString cashDayMissingMessage()
{
    return QStringLiteral("Bu tarihe ait kasa kaydı mevcut değildir!");
}

QString cashDeleteQuestion()
{
    return QStringLiteral("Kaydı silmek istediğinize eminmisiniz?");
}

} // namespace dalvira
