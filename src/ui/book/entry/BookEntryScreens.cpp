/*
 * Registers an entry window and a receipt list window for both the income and expense sides, and
 * binds the Gelir Girişleri and Gider Girişleri menu commands to opening a new entry. The lookup
 * and open helpers find the windows by the same names and do nothing when the registry returns
 * none.
 */
#include "book/entry/BookEntryScreens.h"

#include "book/entry/BookEntryWindow.h"
#include "book/entry/ReceiptListWindow.h"
#include "session/AppContext.h"

namespace dalvira {

void registerBookEntryScreens(AppContext &app)
{
    for (const BookSide side : {BookSide::Income, BookSide::Expense}) {
        // The factories capture app by reference and side by value, so the AppContext must outlive
        // the registry that calls them.
        app.screens().registerScreen(side == BookSide::Income ? BookEntryWindow::kIncomeName
                                                              : BookEntryWindow::kExpenseName,
                                     [&app, side] { return new BookEntryWindow(app, side); });
        app.screens().registerScreen(ReceiptListWindow::screenName(side),
                                     [&app, side] { return new ReceiptListWindow(app, side); });
    }
    // The window is looked up when the command runs, not when it is bound.
    app.setMenuCommand(QStringLiteral("Gelir Girişleri"), [&app] {
        if (BookEntryWindow *w = bookEntryWindow(app, BookSide::Income))
            w->openNew();
    });
    app.setMenuCommand(QStringLiteral("Gider Girişleri"), [&app] {
        if (BookEntryWindow *w = bookEntryWindow(app, BookSide::Expense))
            w->openNew();
    });
}

BookEntryWindow *bookEntryWindow(AppContext &app, BookSide side)
{
    return app.screens().screen<BookEntryWindow>(
        side == BookSide::Income ? BookEntryWindow::kIncomeName : BookEntryWindow::kExpenseName);
}

ReceiptListWindow *receiptListWindow(AppContext &app, BookSide side)
{
    return app.screens().screen<ReceiptListWindow>(ReceiptListWindow::screenName(side));
}

void openBookReceipt(AppContext &app, BookSide side, qint64 receipt)
{
    if (BookEntryWindow *w = bookEntryWindow(app, side))
        w->openReceipt(receipt);
}

void openReceiptList(AppContext &app, BookSide side)
{
    if (ReceiptListWindow *w = receiptListWindow(app, side))
        w->open();
}

} // namespace dalvira
