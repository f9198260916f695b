#pragma once

#include "balances/sms/SmsList.h"

#include <QString>

namespace dalvira {

// The SMS list as CSV: the columns of the "Genel Daire Raporu" list, then "Mesaj", one line per
// flat that gets a message.
QString smsListCsv(const SmsList &list);

} // namespace dalvira
