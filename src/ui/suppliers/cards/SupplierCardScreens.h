#pragma once

#include "suppliers/cards/SupplierCardWindow.h"

#include <QString>

namespace dalvira {

class AppContext;

// The supplier cards screen and the menu item "Satıcı Firmalar Girişi".
void registerSupplierCardScreens(AppContext &app);
SupplierCardWindow *supplierCardWindow(AppContext &app);

// The firm picker. A screen registers what it does with a pick under its caller tag, once:
//     setSupplierPickTarget(app, "KasaGiris", {[this](const SupplierChoice &card, int) {
//         setFirm(card.code, card.name); return Result::success(); }});
// and opens the picker with showSupplierPicker(app, "KasaGiris"), or with a grid row and a
// search text that is put into the search field and searched once:
//     showSupplierPicker(app, "isletmeGider", firmName, row);
// "SEÇ" hands the current card to the target, clears the tag (except "firmacarihareketD",
// which stays for the ledger entry's next movement) and hides the screen. With no tag, or one
// nobody registered, choosing does nothing and the screen stays.
void setSupplierPickTarget(AppContext &app, const QString &callerTag, SupplierPickTarget target);
void showSupplierPicker(AppContext &app, const QString &callerTag, const QString &searchText = {},
                        int row = -1);
// From the main menu: no pick is pending, whatever a caller left behind.
void showSupplierCards(AppContext &app);

} // namespace dalvira
