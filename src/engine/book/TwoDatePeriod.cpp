/*
 * Builds and checks the period the two-date dialog hands back. The filter accessors turn "Hepsi"
 * or an empty choice into no filter. check refuses a missing date or a first date after the last.
 */
#include "book/TwoDatePeriod.h"

namespace dalvira {

namespace {

std::optional<QString> filterOf(const QString &choice)
{
    // Any other text is passed on exactly as chosen, surrounding spaces included.
    if (choice.isEmpty() || choice == TwoDatePeriod::kAll)
        return std::nullopt;
    return choice;
}

} // namespace

TwoDatePeriod TwoDatePeriod::initial(const QDate &today)
{
    TwoDatePeriod p;
    // For example, today 15 March gives 1 January to 15 March of the same year.
    p.first = QDate(today.year(), 1, 1);
    p.last = today;
    return p;
}

std::optional<QString> TwoDatePeriod::currencyFilter() const
{
    return filterOf(currency);
}

std::optional<QString> TwoDatePeriod::methodFilter() const
{
    return filterOf(method);
}

QString TwoDatePeriod::missingDateMessage()
{
    return QStringLiteral("İlk tarih ve son tarih girilmelidir!");
}

QString TwoDatePeriod::reversedMessage()
{
    return QStringLiteral("İlk tarih son tarihten sonra olamaz!");
}

Result TwoDatePeriod::check() const
{
    // An invalid QDate stands for a date left empty.
    if (!first.isValid() || !last.isValid())
        return Result::failure(missingDateMessage());
    // A reversed period would silently give an empty report that looks like "nothing
    // happened in those days".
    if (first > last)
        return Result::failure(reversedMessage());
    return Result::success();
}

} // namespace dalvira
