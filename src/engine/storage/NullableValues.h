#pragma once

#include "common/Money.h"

#include <QString>
#include <QVariant>

namespace dalvira {

// Values bound to optional columns: what is not there is stored as NULL, so "not written" and
// "written empty" cannot differ.
inline QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A key (a link to another row) above 0, or NULL.
inline QVariant keyOrNull(qint64 key)
{
    return key > 0 ? QVariant(key) : QVariant();
}

// An amount above 0, or NULL.
inline QVariant amountOrNull(Money amount)
{
    return amount > Money() ? QVariant(amount.toDouble()) : QVariant();
}

} // namespace dalvira
