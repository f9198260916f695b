/*
 * Registers the supplier card screen and its menu command, and gives other screens a way to reach
 * its picker. Each helper finds the window by its registered name and does nothing when it is
 * absent. A pick target is stored under a caller tag, and opening the picker sets the tag that
 * "SEÇ" uses later.
 */
#include "suppliers/cards/SupplierCardScreens.h"

#include "session/AppContext.h"

namespace dalvira {

// The window is built by the screen registry's factory on request.
void registerSupplierCardScreens(AppContext &app)
{
    app.screens().registerScreen(SupplierCardWindow::kName,
                                 [&app] { return new SupplierCardWindow(app); });
    app.setMenuCommand(QStringLiteral("Satıcı Firmalar Girişi"),
                       [&app] { showSupplierCards(app); });
}

SupplierCardWindow *supplierCardWindow(AppContext &app)
{
    return app.screens().screen<SupplierCardWindow>(SupplierCardWindow::kName);
}

void setSupplierPickTarget(AppContext &app, const QString &callerTag, SupplierPickTarget target)
{
    if (SupplierCardWindow *w = supplierCardWindow(app))
        w->setPickTarget(callerTag, std::move(target));
}

void showSupplierPicker(AppContext &app, const QString &callerTag, const QString &searchText,
                        int row)
{
    if (SupplierCardWindow *w = supplierCardWindow(app))
        w->openPicker(callerTag, searchText, row);
}

// An empty tag clears any pending caller, so "SEÇ" does nothing from the menu.
void showSupplierCards(AppContext &app)
{
    showSupplierPicker(app, QString());
}

} // namespace dalvira
