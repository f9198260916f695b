/*
 * Registers the movement correction and rename screens by name and connects them to the account
 * statement in both directions. Each screen's saved or renamed callback refreshes the statement
 * and the balance list when they are visible. The statement's correctMovement and moveMovements
 * callbacks open the screens, which are looked up by name through the registry. These statement
 * hooks are set only if statementWindow returns a window when registration runs.
 */
#include "ledger/correction/CorrectionScreens.h"

#include "balances/BalanceListWindow.h"
#include "ledger/StatementScreens.h"
#include "ledger/StatementWindow.h"
#include "ledger/correction/MovementCorrectionWindow.h"
#include "ledger/correction/MovementRenameWindow.h"
#include "session/AppContext.h"

namespace dalvira {

namespace {

// The ledger changed under the statement: it and a balance list on screen show it at once.
void ledgerChanged(AppContext &app)
{
    // Only visible windows are refreshed; a hidden statement or balance list is left as it is.
    if (StatementWindow *statement = statementWindow(app); statement && statement->isVisible())
        statement->refresh();
    auto *balances =
        dynamic_cast<BalanceListWindow *>(app.screens().existing(BalanceListWindow::kScreenName));
    if (balances && balances->isVisible())
        balances->refresh();
}

} // namespace

void registerCorrectionScreens(AppContext &app)
{
    // The factories and callbacks capture app by reference, so app must outlive the screen
    // registry and the statement window.
    app.screens().registerScreen(MovementCorrectionWindow::kScreenName, [&app] {
        auto *window = new MovementCorrectionWindow(app);
        window->saved = [&app] { ledgerChanged(app); };
        return window;
    });
    app.screens().registerScreen(MovementRenameWindow::kScreenName, [&app] {
        auto *window = new MovementRenameWindow(app);
        window->renamed = [&app] { ledgerChanged(app); };
        return window;
    });
    StatementWindow *statement = statementWindow(app);
    // Without a statement window the screens are still registered, but nothing opens them from a
    // statement.
    if (!statement)
        return;
    statement->correctMovement = [&app](qint64 cid) {
        if (MovementCorrectionWindow *window = movementCorrectionWindow(app))
            window->open(cid);
    };
    // Only the current line's flat number and holder, plus the ids listed, are handed to the
    // rename screen.
    statement->moveMovements = [&app](const StatementLine &current, const QList<qint64> &listed) {
        if (MovementRenameWindow *window = movementRenameWindow(app))
            window->open(current.flatNumber, current.holder, listed);
    };
}

MovementCorrectionWindow *movementCorrectionWindow(AppContext &app)
{
    return app.screens().screen<MovementCorrectionWindow>(MovementCorrectionWindow::kScreenName);
}

MovementRenameWindow *movementRenameWindow(AppContext &app)
{
    return app.screens().screen<MovementRenameWindow>(MovementRenameWindow::kScreenName);
}

} // namespace dalvira
