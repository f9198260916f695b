#pragma once

#include "book/entry/BookLine.h"

#include <QtGlobal>

namespace dalvira {

class AppContext;
class BookEntryWindow;
class ReceiptListWindow;

// Registers the income and expense entry screens "isletmeGelirF" and "isletmeGiderF" with their
// receipt lists, and enables the main-menu commands "Gelir Girişleri" and "Gider Girişleri".
void registerBookEntryScreens(AppContext &app);

// The entry screen and the receipt list of one side (made on first use; nullptr while they
// are not registered).
BookEntryWindow *bookEntryWindow(AppContext &app, BookSide side);
ReceiptListWindow *receiptListWindow(AppContext &app, BookSide side);

// Opens the entry screen maximised with this stored receipt loaded (the receipt lists and the
// detail reports).
void openBookReceipt(AppContext &app, BookSide side, qint64 receipt);
// "KAYITLI FİŞLER": the receipt list read again and shown maximised.
void openReceiptList(AppContext &app, BookSide side);

} // namespace dalvira
