#pragma once

namespace dalvira {

class AppContext;
class SupplierLedgerWindow;
class SupplierMovementWindow;

// Registers the supplier ledger "firmacarihareketF", its movement entry "firmacarihareketDF"
// and the main menu's "Firma Cari Hareket Raporu", and connects the two screens.
void registerSupplierLedgerScreens(AppContext &app);

// The screens of the program (nullptr while they are not registered).
SupplierLedgerWindow *supplierLedgerWindow(AppContext &app);
SupplierMovementWindow *supplierMovementWindow(AppContext &app);

// "Firma Cari Hareket Raporu": the ledger refreshed and shown maximised.
void openSupplierLedger(AppContext &app);

} // namespace dalvira
