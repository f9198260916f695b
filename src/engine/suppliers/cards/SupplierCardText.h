#pragma once

#include "suppliers/cards/SupplierCard.h"

#include <QList>
#include <QString>
#include <optional>

namespace dalvira {

// A phone or fax number as it is stored: the digits of text fill "(999) 999 99 99" from the
// left; positions without a digit stay blank. No digit at all gives an empty text, and digits
// beyond the tenth are dropped. "5321234567" gives "(532) 123 45 67".
QString phoneMaskText(const QString &text);

// A tax number as it is stored: its digits only, at most eleven.
QString taxNumberDigits(const QString &text);

// The text a card is searched by: turkishLower of its name, a blank and its code.
QString cardSearchText(const SupplierCard &card);

// The card search: from the card after current (current -1: from the first), wrapping from the
// last card to the first, the first card whose search text contains the turkishLower of the
// searched text, visiting at most the number of cards plus one (so the current card itself is
// found last). nullopt when none matches.
std::optional<int> findNextCard(const QList<SupplierCard> &cards, int current,
                                const QString &searched);

} // namespace dalvira
