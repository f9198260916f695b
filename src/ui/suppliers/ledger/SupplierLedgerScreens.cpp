/*
 * Registers the supplier ledger screen and its movement entry screen with the app's screen
 * registry, and binds the main menu command that opens the ledger. It then connects the two
 * screens through their callback members: the ledger's requests for a new or a stored movement go
 * to the entry screen, and a saved movement makes the ledger reload its movements. Opening from
 * the menu also lists the ledger among the main menu's working screens before showing it.
 */
#include "suppliers/ledger/SupplierLedgerScreens.h"

#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "suppliers/ledger/SupplierLedgerWindow.h"
#include "suppliers/ledger/SupplierMovementWindow.h"

namespace dalvira {

void registerSupplierLedgerScreens(AppContext &app)
{
    app.screens().registerScreen(SupplierLedgerWindow::kScreenName,
                                 [&app] { return new SupplierLedgerWindow(app); });
    app.screens().registerScreen(SupplierMovementWindow::kScreenName,
                                 [&app] { return new SupplierMovementWindow(app); });
    app.setMenuCommand(QStringLiteral("Firma Cari Hareket Raporu"),
                       [&app] { openSupplierLedger(app); });

    SupplierLedgerWindow *ledger = supplierLedgerWindow(app);
    SupplierMovementWindow *entry = supplierMovementWindow(app);
    // The connection needs both instances; if either lookup gives nullptr, the screens stay
    // registered but are left unconnected.
    if (!ledger || !entry)
        return;
    ledger->openNewMovement = [entry](const SupplierChoice &firm) { entry->openNew(firm); };
    ledger->openMovement = [entry](qint64 chid) { entry->openStored(chid); };
    entry->movementSaved = [ledger](const SupplierMovement &) { ledger->movementsChanged(); };
}

SupplierLedgerWindow *supplierLedgerWindow(AppContext &app)
{
    return app.screens().screen<SupplierLedgerWindow>(SupplierLedgerWindow::kScreenName);
}

SupplierMovementWindow *supplierMovementWindow(AppContext &app)
{
    return app.screens().screen<SupplierMovementWindow>(SupplierMovementWindow::kScreenName);
}

void openSupplierLedger(AppContext &app)
{
    SupplierLedgerWindow *window = supplierLedgerWindow(app);
    if (!window)
        return;
    if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
        menu->addWorkingScreen(SupplierLedgerWindow::kScreenName);
    window->openFromMenu();
}

} // namespace dalvira
