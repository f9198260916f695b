#pragma once

#include "cash/CashScreenLinks.h"
#include "cash/entry/CashEntryWindow.h"

namespace dalvira {

class AppContext;

// Registers the cash movement screen "kasaF". It has no main-menu item of its own: the daily
// register and the cash reports open it with openCashEntry.
void registerCashEntryScreens(AppContext &app);

// The screen (made on first use); nullptr while it is not registered.
CashEntryWindow *cashEntryWindow(AppContext &app);

// Shows the screen, without blocking and centred, on a new movement (nid 0) or on the stored
// movement nid. A negative nid opens nothing.
void openCashEntry(AppContext &app, const CashEntryOpening &opening);

} // namespace dalvira
