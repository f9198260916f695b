/*
 * Turkish display and storage text for amounts, plain numbers and dates. formatAmount turns its
 * pattern into an AmountPattern through readPattern, takes the rounded digits from
 * roundedDecimalText, and rebuilds them with '.' between digit groups and ',' before the decimals.
 * Dates show as dd.MM.yyyy and are stored as yyyy-MM-dd; parseDisplayDate accepts exactly the form
 * formatDate writes.
 */
#include "common/Formats.h"

#include "common/Rounding.h"

#include <algorithm>
#include <cstring>

namespace dalvira {

namespace {

// What a "#,##0.00"-style pattern asks for: digit groups, a 0 before the point (or nothing
// when the integer part is zero), and how many decimals are always shown.
struct AmountPattern
{
    bool grouped = true;
    bool zeroInteger = true;
    int decimals = 2;
};

// A null or empty pattern means kAmountFormat. Traces: "#,###.00" gives grouped, no zero integer,
// 2 decimals; "#,##0.00000" gives 5 decimals; a pattern without a point gives none.
AmountPattern readPattern(const char *pattern)
{
    if (!pattern || !*pattern)
        pattern = kAmountFormat;
    AmountPattern p;
    const char *point = std::strchr(pattern, '.');
    const char *integerEnd = point ? point : pattern + std::strlen(pattern);
    p.grouped = std::find(pattern, integerEnd, ',') != integerEnd;
    p.zeroInteger = integerEnd > pattern && integerEnd[-1] == '0';
    p.decimals = point ? int(std::strlen(point + 1)) : 0;
    return p;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatAmount(double value, const char *pattern)
{
    const AmountPattern p = readPattern(pattern);
    // Rounded on the decimal digits the user sees; the text never reads "-0,00".
    const QString plain = roundedDecimalText(value, p.decimals);
    if (plain.isEmpty())
        return {}; // NaN or infinity: no amount to show
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(plain).mid(negative ? 1 : 0);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QStringView integer = point < 0 ? digits : digits.left(point);
    const QStringView fraction = point < 0 ? QStringView() : digits.mid(point + 1);

    QString out;
    if (negative)
        out += QLatin1Char('-');
    // With "#,###.00" a zero integer part is dropped: 0.5 gives ",50" and -0.5 gives "-,50".
    if (integer != u"0" || p.zeroInteger) {
        for (qsizetype i = 0; i < integer.size(); ++i) {
            // A dot goes before every digit with a multiple of three digits after it: "1234567"
            // gives "1.234.567".
            if (p.grouped && i > 0 && (integer.size() - i) % 3 == 0)
                out += QLatin1Char('.');
            out += integer.at(i);
        }
    }
    if (p.decimals > 0) {
        out += QLatin1Char(',');
        out += fraction;
    }
    return out;
}

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) + QLatin1Char('.') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDisplayDate(const QString &text)
{
    const QString t = text.trimmed();
    // Only the exact ten-character shape passes after trimming; "1.3.2024" fails on length.
    if (t.size() != 10 || t.at(2) != QLatin1Char('.') || t.at(5) != QLatin1Char('.'))
        return {};
    // Checking every digit position keeps signs and spaces, which toInt would accept, out of the
    // fields.
    for (qsizetype i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return {};
    }
    const QDate date(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt());
    // A shape-valid day outside the calendar, such as 31.02.2024, fails here.
    return date.isValid() ? date : QDate();
}

QString isoDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + QLatin1Char('-') +
           twoDigits(date.month()) + QLatin1Char('-') + twoDigits(date.day());
}

QString plainNumber(double value, int decimals)
{
    // QString::number writes '.' whatever the locale, and the comma replaces it only at the end.
    QString text = QString::number(value, 'f', decimals);
    // Trailing zeros go only after a point: 32.50 with 2 decimals gives "32,5", while decimals 0
    // keeps the zeros of "100".
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace dalvira
