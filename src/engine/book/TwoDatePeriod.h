#pragma once

#include "common/Result.h"

#include <QDate>
#include <QString>
#include <optional>

namespace dalvira {

// What the two-date dialog hands to the screen that opened it: a period, both days included,
// and the currency and payment-method filters, where "Hepsi" means no filter.
struct TwoDatePeriod
{
    static inline const QString kAll = QStringLiteral("Hepsi");

    QDate first;
    QDate last;
    QString currency = QStringLiteral("TL");
    QString method = QStringLiteral("Kasa");

    // The period the dialog starts with: 1 January of today's year to today.
    static TwoDatePeriod initial(const QDate &today);

    // None for "Hepsi" (or nothing chosen), otherwise the chosen text.
    std::optional<QString> currencyFilter() const;
    std::optional<QString> methodFilter() const;

    // Both dates given and the first not after the last; otherwise the message to show.
    Result check() const;

    static QString missingDateMessage();
    static QString reversedMessage();

    bool operator==(const TwoDatePeriod &) const = default;
};

} // namespace dalvira
