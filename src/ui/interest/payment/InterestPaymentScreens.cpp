/*
 * Registers a factory so the interest payment window is made on first use, looks it up through the
 * app's screen registry, and opens it with the table's data; nothing happens while the screen is
 * not registered.
 */
#include "interest/payment/InterestPaymentScreens.h"

#include "interest/payment/InterestPaymentWindow.h"
#include "session/AppContext.h"

namespace dalvira {

void registerInterestPaymentScreens(AppContext &app)
{
    app.screens().registerScreen(InterestPaymentWindow::kScreenName,
                                 [&app] { return new InterestPaymentWindow(app); });
}

InterestPaymentWindow *interestPaymentWindow(AppContext &app)
{
    return app.screens().screen<InterestPaymentWindow>(InterestPaymentWindow::kScreenName);
}

void openInterestPayment(AppContext &app, const InterestPaymentOpening &opening,
                         std::function<void()> afterSave)
{
    if (InterestPaymentWindow *w = interestPaymentWindow(app))
        w->open(opening, std::move(afterSave));
}

} // namespace dalvira
