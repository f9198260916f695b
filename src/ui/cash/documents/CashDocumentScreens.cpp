/*
 * Registers the cash documents screen with a factory, looks it up by its name, and opens it on a
 * given cash movement.
 */
#include "cash/documents/CashDocumentScreens.h"

#include "cash/documents/CashDocumentsWindow.h"
#include "session/AppContext.h"

namespace dalvira {

void registerCashDocumentScreens(AppContext &app)
{
    app.screens().registerScreen(CashDocumentsWindow::kScreenName,
                                 [&app] { return new CashDocumentsWindow(app); });
}

CashDocumentsWindow *cashDocumentsWindow(AppContext &app)
{
    return app.screens().screen<CashDocumentsWindow>(CashDocumentsWindow::kScreenName);
}

void openCashDocuments(AppContext &app, qint64 nid)
{
    // An id not above zero never reaches the screen, and a screen missing from the registry is
    // skipped silently.
    if (nid <= 0)
        return;
    if (CashDocumentsWindow *w = cashDocumentsWindow(app))
        w->open(nid);
}

} // namespace dalvira
