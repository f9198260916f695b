#pragma once

#include "cash/register/CashRegister.h"

#include <QString>
#include <QStringList>

namespace dalvira {

// "Tarih", "Para Birimi", "Ödeme Şekli", "Gün Başı Kasa Mevcudu", "Kasaya Giren",
// "Kasadan Çıkan", "Gün Sonu Kasa Mevcudu".
QStringList cashRegisterCaptions();

// The captions, then one line per day, currency and payment method: the date "dd.MM.yyyy",
// the currency, the method and the four amounts "#,##0.00".
QString cashRegisterCsv(const CashRegister &reg);

} // namespace dalvira
