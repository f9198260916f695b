#pragma once

#include <QtGlobal>

namespace dalvira {

class AppContext;
class FlatImportWindow;
class QuickFlatEntryWindow;

// Registers the flat import "excelaktarF" and the quick flat entry "pershizliF", enables the
// main menu's "Excel'den Daire Aktarma" and "Hızlı Daire Girişi", and connects the quick
// entry's "Detaylı Giriş" and the import's refresh to the flat record screen.
void registerFlatImportScreens(AppContext &app);

// The screens (made on first use); nullptr when not registered.
FlatImportWindow *flatImportWindow(AppContext &app);
QuickFlatEntryWindow *quickFlatEntryWindow(AppContext &app);

// Opening from the main menu or the flat record screen: shown maximised; the import loads its
// column settings the first time in a run, the quick entry rereads the flats.
void openFlatImport(AppContext &app);
void openQuickFlatEntry(AppContext &app, qint64 currentHid = 0);

} // namespace dalvira
