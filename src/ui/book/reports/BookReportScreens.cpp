/*
 * Registers the report screen, the movements screen and the four detail lists, along with the main
 * menu's report command. The callbacks set here tie the screens together: the report pushes its
 * yearly choice to the entry screens, type detail lists open receipts, and every detail list
 * prepares the report again after a reassignment.
 */
#include "book/reports/BookReportScreens.h"

#include "book/entry/BookEntryScreens.h"
#include "book/entry/BookEntryWindow.h"
#include "book/reports/BookDetailWindow.h"
#include "book/reports/BookReportWindow.h"
#include "book/reports/MethodMovementsWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

#include <QCheckBox>

namespace dalvira {

void registerBookReportScreens(AppContext &app)
{
    // Each factory captures the context by reference, so the context must outlive every screen
    // built from it.
    app.screens().registerScreen(BookReportWindow::kName, [&app] {
        auto *window = new BookReportWindow(app);
        // "Raporu Hazırla" sets the entry screens' yearly carry boxes to its own choice.
        window->setEntryYearly = [&app](bool yearly) {
            // An entry screen that has not been created is skipped.
            for (const BookSide side : {BookSide::Income, BookSide::Expense})
                if (BookEntryWindow *entry = bookEntryWindow(app, side))
                    entry->yearlyBox()->setChecked(yearly);
        };
        return window;
    });
    app.screens().registerScreen(MethodMovementsWindow::kName,
                                 [&app] { return new MethodMovementsWindow(app); });
    for (const BookSide side : {BookSide::Income, BookSide::Expense}) {
        for (const auto by : {BookDetailRequest::By::Type, BookDetailRequest::By::Method}) {
            // Side and by are captured by value, so each of the four factories builds its own
            // pair, under the same name BookReportWindow::detailWindow looks up.
            app.screens().registerScreen(BookDetailWindow::screenName(side, by), [&app, side, by] {
                auto *window = new BookDetailWindow(app, side, by);
                if (by == BookDetailRequest::By::Type)
                    window->openReceipt = [&app](BookSide lineSide, qint64 receipt) {
                        openBookReceipt(app, lineSide, receipt);
                    };
                // A re-typing or re-assigning changes the summary: it is prepared again.
                window->linesChanged = [&app] {
                    // The report is prepared again from its current fields, not from the period
                    // the detail list was opened with.
                    if (BookReportWindow *report = bookReportWindow(app))
                        report->prepare();
                };
                return window;
            });
        }
    }
    app.setMenuCommand(QStringLiteral("Gelir ve Gider Raporu"), [&app] {
        BookReportWindow *window = bookReportWindow(app);
        // When the report screen is not available the menu command does nothing.
        if (!window)
            return;
        if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
            menu->addWorkingScreen(BookReportWindow::kName);
        window->openFromMenu();
    });
}

// The report screen is found by its registered name, and the result is null while no screen is
// registered under it.
BookReportWindow *bookReportWindow(AppContext &app)
{
    return app.screens().screen<BookReportWindow>(BookReportWindow::kName);
}

} // namespace dalvira
