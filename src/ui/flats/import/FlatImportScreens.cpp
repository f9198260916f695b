/*
 * Registers the Excel import and quick flat entry screens and their menu commands, and links both
 * to the flat record screen. When the import stores flats, its callback reloads the record
 * screen's list, but only while that screen is visible. Quick entry's callback opens the record
 * screen as the menu would and then shows the flat it was given.
 */
#include "flats/import/FlatImportScreens.h"

#include "flats/FlatRecordWindow.h"
#include "flats/import/FlatImportWindow.h"
#include "flats/import/QuickFlatEntryWindow.h"
#include "session/AppContext.h"

namespace dalvira {

namespace {

// Checks registration first, so this gives null when the record screen is not registered.
FlatRecordWindow *flatRecordWindow(AppContext &app)
{
    if (!app.screens().isRegistered(FlatRecordWindow::kScreenName))
        return nullptr;
    return app.screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName);
}

} // namespace

FlatImportWindow *flatImportWindow(AppContext &app)
{
    return app.screens().screen<FlatImportWindow>(FlatImportWindow::kScreenName);
}

QuickFlatEntryWindow *quickFlatEntryWindow(AppContext &app)
{
    return app.screens().screen<QuickFlatEntryWindow>(QuickFlatEntryWindow::kScreenName);
}

void openFlatImport(AppContext &app)
{
    if (FlatImportWindow *w = flatImportWindow(app))
        w->open();
}

void openQuickFlatEntry(AppContext &app, qint64 currentHid)
{
    if (QuickFlatEntryWindow *w = quickFlatEntryWindow(app))
        w->open(currentHid);
}

void registerFlatImportScreens(AppContext &app)
{
    app.screens().registerScreen(FlatImportWindow::kScreenName, [&app] {
        auto *w = new FlatImportWindow(app);
        // The flat record's list shows the flats the transfer stored.
        w->flatsChanged = [&app] {
            // Only a visible record screen is refreshed; a hidden one reloads its list in
            // openFromMenu when it is next opened.
            QWidget *record = app.screens().existing(FlatRecordWindow::kScreenName);
            if (record && record->isVisible())
                static_cast<FlatRecordWindow *>(record)->refreshList();
        };
        return w;
    });
    app.screens().registerScreen(QuickFlatEntryWindow::kScreenName, [&app] {
        auto *w = new QuickFlatEntryWindow(app);
        w->openFlatRecord = [&app](qint64 hid) {
            FlatRecordWindow *record = flatRecordWindow(app);
            if (!record)
                return;
            // openFromMenu may already show the first flat; a positive hid then replaces it with
            // the chosen one.
            record->openFromMenu();
            if (hid > 0)
                record->showFlat(hid);
        };
        return w;
    });
    app.setMenuCommand(QStringLiteral("Excel'den Daire Aktarma"), [&app] { openFlatImport(app); });
    app.setMenuCommand(QStringLiteral("Hızlı Daire Girişi"), [&app] {
        // The grid starts on the flat the flat record shows; a change pending there is dropped
        // when that screen loses the focus, as always.
        QWidget *record = app.screens().existing(FlatRecordWindow::kScreenName);
        // Without a record screen the grid starts from hid 0.
        openQuickFlatEntry(app,
                           record ? static_cast<FlatRecordWindow *>(record)->currentFlat().hid : 0);
    });
}

} // namespace dalvira
