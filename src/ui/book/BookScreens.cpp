/*
 * Registers the stock types screen and the two-date dialog under their names and adds the stock
 * types menu command. It then hands on to the report and entry screen registrations.
 */
#include "book/BookScreens.h"

#include "book/StockTypesWindow.h"
#include "book/TwoDateDialog.h"
#include "book/entry/BookEntryScreens.h"
#include "book/reports/BookReportScreens.h"
#include "session/AppContext.h"

namespace dalvira {

void registerBookScreens(AppContext &app)
{
    app.screens().registerScreen(StockTypesWindow::kName,
                                 [&app] { return new StockTypesWindow(app); });
    app.screens().registerScreen(TwoDateDialog::kName, [&app] { return new TwoDateDialog(app); });

    app.setMenuCommand(QStringLiteral("Stok Türleri Girişi"), [&app] { showStockTypes(app); });
    registerBookReportScreens(app);
    registerBookEntryScreens(app);
}

} // namespace dalvira
