#pragma once

#include <QString>

namespace dalvira {

// The refusal of a typed date that is no calendar day, quoting the date as the field shows it:
// "\"31.02.2024\" tarih girişiniz uygun değil!". Every date field and check gives this one text.
QString invalidDateMessage(const QString &shownDate);

} // namespace dalvira
