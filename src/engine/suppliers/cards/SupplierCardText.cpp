/*
 * Holds the text rules of the supplier card screen. Phone, fax and tax numbers are reduced to
 * their ASCII digits and laid out. The card search walks the list as a ring, matching a
 * lower-cased text made of each card's name and code.
 */
#include "suppliers/cards/SupplierCardText.h"

#include "common/TextHelpers.h"

namespace dalvira {

namespace {

QString digitsOf(const QString &text, int most)
{
    QString digits;
    for (const QChar ch : text) {
        // Only ASCII 0-9 count, and digits beyond most are skipped: "0 (212) 555" keeps 0212555.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9') && digits.size() < most)
            digits.append(ch);
    }
    return digits;
}

} // namespace

QString phoneMaskText(const QString &text)
{
    const QString digits = digitsOf(text, 10);
    if (digits.isEmpty())
        return {};
    QString masked = QStringLiteral("(999) 999 99 99");
    int next = 0;
    for (QChar &ch : masked) {
        if (ch == QLatin1Char('9'))
            ch = next < digits.size() ? digits.at(next++) : QLatin1Char(' ');
    }
    return masked;
}

QString taxNumberDigits(const QString &text)
{
    return digitsOf(text, 11);
}

QString cardSearchText(const SupplierCard &card)
{
    return turkishLower(card.name + QLatin1Char(' ') + card.code);
}

std::optional<int> findNextCard(const QList<SupplierCard> &cards, int current,
                                const QString &searched)
{
    const int count = int(cards.size());
    if (count == 0)
        return std::nullopt;
    const QString wanted = turkishLower(searched);
    int index = current;
    for (int visit = 0; visit <= count; ++visit) {
        // With current -1 the first visit is index 0; for three cards and current 2 the visits are
        // 0, 1, 2, 0.
        index = (index + 1) % count;
        // Guards a current below -1, for which % can give a negative index.
        if (index < 0)
            index = 0;
        // An empty searched text is contained in every card's text, so the search simply moves on
        // to the next card.
        if (cardSearchText(cards.at(index)).contains(wanted))
            return index;
    }
    return std::nullopt;
}

} // namespace dalvira
