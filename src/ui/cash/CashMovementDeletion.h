#pragma once

#include <QtGlobal>

class QWidget;

namespace dalvira {

class AppContext;

// Deletes a cash movement with its ledger movement and book line, as the register and the
// report details do: "Kaydı silmek istediğinize eminmisiniz?", then, when the movement has
// documents, whether they go too (Evet: deleted with it, Hayır: kept, İptal: nothing happens),
// all in one transaction. True when the movement was deleted; refusals and failures are shown.
bool deleteCashMovement(AppContext &app, QWidget *screen, qint64 nid);

} // namespace dalvira
