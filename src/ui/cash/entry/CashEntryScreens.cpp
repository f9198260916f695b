/*
 * Registers the cash movement window with the app's screen registry and opens it. The window opens
 * blank for a new movement or loaded with a stored one, then is shown centred with the date field
 * focused.
 */
#include "cash/entry/CashEntryScreens.h"

#include "common/DateEdit.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"

namespace dalvira {

void registerCashEntryScreens(AppContext &app)
{
    // The factory captures app by reference, so the AppContext must outlive the registry's use of
    // it.
    app.screens().registerScreen(CashEntryWindow::kScreenName,
                                 [&app] { return new CashEntryWindow(app); });
}

CashEntryWindow *cashEntryWindow(AppContext &app)
{
    return app.screens().screen<CashEntryWindow>(CashEntryWindow::kScreenName);
}

void openCashEntry(AppContext &app, const CashEntryOpening &opening)
{
    if (opening.nid < 0)
        return;
    CashEntryWindow *window = cashEntryWindow(app);
    if (!window)
        return;
    if (opening.nid == 0)
        window->openNew(opening);
    else if (!window->openStored(opening.nid, opening.fromTwoDateTable))
        return;
    showCentred(window);
    window->dateField()->setFocus();
}

} // namespace dalvira
