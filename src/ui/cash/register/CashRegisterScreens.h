#pragma once

namespace dalvira {

class AppContext;
class CashRegisterWindow;

// The daily cash register "kasaRF" and the main menu's "Kasa İşlemleri".
void registerCashRegisterScreens(AppContext &app);

// The register of the program (nullptr while it is not registered).
CashRegisterWindow *cashRegisterWindow(AppContext &app);

// "Kasa İşlemleri": the register loaded from the open site and shown maximised.
void openCashRegister(AppContext &app);

} // namespace dalvira
