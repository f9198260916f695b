#pragma once

#include <QtGlobal>

namespace dalvira {

class AppContext;
class CashDocumentsWindow;

// Registers "resimkasaF", the documents of a cash movement. It has no main-menu item: the
// daily cash register ("BELGE EKLE", "Evraklarına Bak/Ekle") and the cash reports open it for
// a movement.
void registerCashDocumentScreens(AppContext &app);

// The screen (made on first use); nullptr while it is not registered.
CashDocumentsWindow *cashDocumentsWindow(AppContext &app);

// Shows the documents of the cash movement nid; a nid not above 0 opens nothing.
void openCashDocuments(AppContext &app, qint64 nid);

} // namespace dalvira
