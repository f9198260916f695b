#pragma once

namespace dalvira {

class AppContext;
class BankImportWindow;
class BankListWindow;

// Registers the bank list import screen "bankaaktaryeni" and the list screen
// "bankaaktarliste", with the main-menu commands "Excel/Banka Listesi Aktar" and
// "Excel/Banka Aktarılmış Listeler".
void registerBankScreens(AppContext &app);

// The screens (made on first use); nullptr while they are not registered.
BankImportWindow *bankImportWindow(AppContext &app);
BankListWindow *bankListWindow(AppContext &app);

void openBankImport(AppContext &app);
void openBankList(AppContext &app);

} // namespace dalvira
