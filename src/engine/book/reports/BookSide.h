#pragma once

// BookSide, the two halves of the operating book, is the entry lines' own: the reports and the
// entry screens share one enum.
#include "book/entry/BookLine.h"

#include <QString>

namespace dalvira {

// isletgelir or isletgider.
inline QString bookTable(BookSide side)
{
    return side == BookSide::Income ? QStringLiteral("isletgelir") : QStringLiteral("isletgider");
}

// The type column: geliradi or masrafadi.
inline QString bookTypeColumn(BookSide side)
{
    return side == BookSide::Income ? QStringLiteral("geliradi") : QStringLiteral("masrafadi");
}

} // namespace dalvira
