/*
 * Wraps the shown date in quotes before the fixed Turkish refusal.
 */
#include "common/DateText.h"

namespace dalvira {

QString invalidDateMessage(const QString &shownDate)
{
    return QLatin1Char('"') + shownDate + QStringLiteral("\" tarih girişiniz uygun değil!");
}

} // namespace dalvira
