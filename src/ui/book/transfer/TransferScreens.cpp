/*
 * Registers the payment transfer screen under kName with a factory that builds it on the given
 * AppContext, and binds its main-menu command to opening that screen through the registry lookup
 * below.
 */
#include "book/transfer/TransferScreens.h"

#include "book/transfer/PaymentTransferWindow.h"
#include "session/AppContext.h"

namespace dalvira {

void registerTransferScreens(AppContext &app)
{
    app.screens().registerScreen(PaymentTransferWindow::kName,
                                 [&app] { return new PaymentTransferWindow(app); });
    app.setMenuCommand(QStringLiteral("Virman (Ödemeler Arası)"), [&app] {
        // A null screen leaves the menu command doing nothing.
        if (PaymentTransferWindow *w = paymentTransferWindow(app))
            w->open();
    });
}

PaymentTransferWindow *paymentTransferWindow(AppContext &app)
{
    return app.screens().screen<PaymentTransferWindow>(PaymentTransferWindow::kName);
}

} // namespace dalvira
