#pragma once

#include <QString>

namespace dalvira {

// The two halves of the operating book.
enum class BookSide { Income, Expense };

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
