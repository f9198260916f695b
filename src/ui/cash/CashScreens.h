#pragma once

namespace dalvira {

class AppContext;

// Registers the cash book's screens (the register, the movement entry, the reports and the
// documents) and connects them: each opens the others through the hooks it offers.
void registerCashScreens(AppContext &app);

} // namespace dalvira
