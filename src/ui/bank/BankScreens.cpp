/*
 * Wires the two bank screens into the application. Each screen is registered under its name with a
 * factory, and the factories link the screens through callbacks that look the other screen up when
 * called. The menu commands and the open helpers all go through the screen registry; while a
 * screen is unregistered the lookup yields nullptr and opening it does nothing.
 */
#include "bank/BankScreens.h"

#include "bank/BankImportWindow.h"
#include "bank/BankListWindow.h"
#include "session/AppContext.h"

namespace dalvira {

void registerBankScreens(AppContext &app)
{
    app.screens().registerScreen(BankImportWindow::kName, [&app] {
        auto *window = new BankImportWindow(app);
        // The lookup runs on each call, so the import window keeps no pointer to the list window.
        window->listScreen = [&app] { return bankListWindow(app); };
        return window;
    });
    app.screens().registerScreen(BankListWindow::kName, [&app] {
        auto *window = new BankListWindow(app);
        window->openImport = [&app] { openBankImport(app); };
        return window;
    });
    app.setMenuCommand(QStringLiteral("Excel/Banka Listesi Aktar"),
                       [&app] { openBankImport(app); });
    app.setMenuCommand(QStringLiteral("Excel/Banka Aktarılmış Listeler"),
                       [&app] { openBankList(app); });
}

BankImportWindow *bankImportWindow(AppContext &app)
{
    return app.screens().screen<BankImportWindow>(BankImportWindow::kName);
}

BankListWindow *bankListWindow(AppContext &app)
{
    return app.screens().screen<BankListWindow>(BankListWindow::kName);
}

void openBankImport(AppContext &app)
{
    if (BankImportWindow *window = bankImportWindow(app))
        window->open();
}

void openBankList(AppContext &app)
{
    if (BankListWindow *window = bankListWindow(app))
        window->open();
}

} // namespace dalvira
