#pragma once

#include "interest/InterestScreenLinks.h"

#include <functional>

namespace dalvira {

class AppContext;
class InterestPaymentWindow;

// Registers "Üye Anapara/Faiz Ödeme Girişi". It has no main-menu item: the monthly interest
// table's "Tahsilat Ekle" opens it for the selected flat.
void registerInterestPaymentScreens(AppContext &app);

// Fills and shows the screen for the table's selected flat: the income types refilled with the
// first selected, the fields cleared, the flat's number, block, flat, street door and four names
// from the flat register; centred, the type list focused. afterSave runs after every payment
// the screen books (the table refreshes itself with it).
void openInterestPayment(AppContext &app, const InterestPaymentOpening &opening,
                         std::function<void()> afterSave = {});

// The screen (made on first use); nullptr while it is not registered.
InterestPaymentWindow *interestPaymentWindow(AppContext &app);

} // namespace dalvira
