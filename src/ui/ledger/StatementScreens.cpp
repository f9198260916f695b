/*
 * Wires the account statement screen into the application: it registers the screen's factory,
 * gives the flat list and the flat record a handler that turns their statement requests into a
 * StatementOpening, and offers open helpers for other screens. Every helper ends in openStatement
 * with a StatementOpening, which gets the window, adds it to the main menu's working screens and
 * calls its open(), which refreshes and shows it.
 */
#include "ledger/StatementScreens.h"

#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "flats/FlatRecordWindow.h"
#include "ledger/StatementMail.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

namespace dalvira {

void registerStatementScreens(AppContext &app)
{
    // The mail client has had the whole of the last run to read the attachment.
    removeStatementMailAttachment();
    // The factory captures app by reference, so the AppContext must outlive the screen registry
    // that calls it.
    app.screens().registerScreen(StatementWindow::kScreenName,
                                 [&app] { return new StatementWindow(app); });
    const auto handler = [&app](const FlatStatementRequest &request) {
        StatementOpening opening;
        // The request carries the flat number as text, converted here with toInt.
        opening.selection = request.wholeFlat
                                ? StatementSelection::wholeFlat(request.flatNumber.toInt())
                                : StatementSelection::ofHolder(request.holder);
        // With allTypesAndCurrencies both filters become kAllChoice; otherwise they stay empty and
        // open() keeps the window's current currency and type.
        if (request.allTypesAndCurrencies)
            opening.currency = opening.type = QString::fromLatin1(kAllChoice);
        openStatement(app, opening);
    };
    // Each target screen gets the handler only when it is registered, so it must be registered
    // before this call.
    if (app.screens().isRegistered(FlatListWindow::kScreenName)) {
        if (FlatListWindow *list = flatListWindow(app))
            list->setStatementHandler(handler);
    }
    if (app.screens().isRegistered(FlatRecordWindow::kScreenName)) {
        if (auto *record = app.screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName))
            record->setStatementHandler(handler);
    }
}

StatementWindow *statementWindow(AppContext &app)
{
    return app.screens().screen<StatementWindow>(StatementWindow::kScreenName);
}

void openStatement(AppContext &app, const StatementOpening &opening)
{
    StatementWindow *window = statementWindow(app);
    // Without a window nothing opens and nothing is reported.
    if (!window)
        return;
    if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
        menu->addWorkingScreen(StatementWindow::kScreenName);
    window->open(opening);
}

void openFlatStatement(AppContext &app, int flatNumber)
{
    // The three empty members leave report date, currency and type empty, so open() keeps the
    // window's current values for them.
    openStatement(app, {StatementSelection::wholeFlat(flatNumber), {}, {}, {}});
}

void openHolderStatement(AppContext &app, const QString &holder)
{
    openStatement(app, {StatementSelection::ofHolder(holder), {}, {}, {}});
}

void openHolderInFlatStatement(AppContext &app, const QString &holder, int flatNumber)
{
    openStatement(app, {StatementSelection::holderInFlat(holder, flatNumber), {}, {}, {}});
}

void openStatement(AppContext &app, const StatementRequest &request)
{
    StatementOpening opening;
    switch (request.scope) {
    case StatementScope::WholeFlat:
        opening.selection = StatementSelection::wholeFlat(request.flatNumber);
        break;
    case StatementScope::HolderEverywhere:
        opening.selection = StatementSelection::ofHolder(request.holder);
        break;
    case StatementScope::HolderInFlat:
        opening.selection = StatementSelection::holderInFlat(request.holder, request.flatNumber);
        break;
    }
    // Unlike the short helpers, this one copies every field, empty ones included.
    opening.selection.caption = request.caption;
    opening.reportDate = request.reportDate;
    opening.currency = request.currency;
    opening.type = request.type;
    openStatement(app, opening);
}

} // namespace dalvira
