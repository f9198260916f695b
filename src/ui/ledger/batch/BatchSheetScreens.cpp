/*
 * Registers the sheet screen and its import screen with factories that build each on first use,
 * and binds the main-menu command to openBatchSheet. Each open function looks up its screen, marks
 * it as working in the main menu, and then opens it. When a screen is not registered, it does
 * nothing and openFilledBatchSheet returns false.
 */
#include "ledger/batch/BatchSheetScreens.h"

#include "ledger/batch/BatchSheetImportWindow.h"
#include "ledger/batch/BatchSheetWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

namespace dalvira {

namespace {

// Without a main menu screen, nothing is marked and the caller goes on.
void markWorking(AppContext &app, const QString &name = BatchSheetWindow::kScreenName)
{
    if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
        menu->addWorkingScreen(name);
}

} // namespace

// The factories capture app by reference, so the AppContext must outlive its screen registry.
void registerBatchSheetScreens(AppContext &app)
{
    app.screens().registerScreen(BatchSheetWindow::kScreenName,
                                 [&app] { return new BatchSheetWindow(app); });
    app.screens().registerScreen(BatchSheetImportWindow::kScreenName,
                                 [&app] { return new BatchSheetImportWindow(app); });
    // The menu command goes through openBatchSheet, so the screen is marked working before it
    // opens.
    app.setMenuCommand(QStringLiteral("Borç Alacak Girişi"), [&app] { openBatchSheet(app); });
}

BatchSheetWindow *batchSheetWindow(AppContext &app)
{
    return app.screens().screen<BatchSheetWindow>(BatchSheetWindow::kScreenName);
}

void openBatchSheet(AppContext &app)
{
    BatchSheetWindow *window = batchSheetWindow(app);
    if (!window)
        return;
    markWorking(app);
    window->open();
}

void openBatchSheetImport(AppContext &app)
{
    auto *window =
        app.screens().screen<BatchSheetImportWindow>(BatchSheetImportWindow::kScreenName);
    if (!window)
        return;
    markWorking(app, BatchSheetImportWindow::kScreenName);
    window->open();
}

bool openFilledBatchSheet(AppContext &app, const SheetFill &fill)
{
    BatchSheetWindow *window = batchSheetWindow(app);
    if (!window)
        return false;
    markWorking(app);
    // The result is the window's: false when the user keeps the typed lines.
    return window->openFilled(fill);
}

} // namespace dalvira
