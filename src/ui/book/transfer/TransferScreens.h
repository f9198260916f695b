#pragma once

namespace dalvira {

class AppContext;
class PaymentTransferWindow;

// The payment transfer screen, its two firm picks and the menu item "Virman (Ödemeler Arası)".
void registerTransferScreens(AppContext &app);
PaymentTransferWindow *paymentTransferWindow(AppContext &app);

} // namespace dalvira
