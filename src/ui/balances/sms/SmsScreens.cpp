/*
 * Registers the SMS list screen and hooks it, and four data repairs, into the balance list window.
 * registerSmsScreens needs the balance list to exist already: without it, only the screen factory
 * is registered, and the "SMS RAPORU" command and the popup entries stay unhooked. Each repair
 * goes through runRepair. runRepair asks first where the repair has a question, runs one
 * BalanceMaintenance call with the wait window, and on success switches the balance list to a
 * detail kind and rebuilds it.
 */
#include "balances/sms/SmsScreens.h"

#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "balances/maintenance/BalanceMaintenance.h"
#include "balances/sms/SmsListWindow.h"
#include "common/Prompt.h"
#include "common/WaitWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

#include <QAction>
#include <QRadioButton>

namespace dalvira {

namespace {

// Each value is bound below to one popup caption of the balance list.
enum class Repair { MissingCurrency, AllToTl, NonInterest, NameBlanks };

// Runs one repair over every movement of the open site, after its question where it has one,
// then shows the list again per holder: by type when the typed detail list is chosen, else
// the general detail list.
void runRepair(AppContext &app, BalanceListWindow *balances, Repair repair)
{
    BalanceMaintenance maintenance(app.storage().ana());
    // The currency comes from the balance list's current settings; only MissingCurrency uses it.
    const QString currency = balances->settings().currency.text;
    QString question;
    if (repair == Repair::MissingCurrency) {
        // A blank or whitespace-only currency warns and returns before any question is asked.
        if (currency.trimmed().isEmpty()) {
            app.prompt().warning(kCaption, BalanceMaintenance::emptyCurrencyMessage());
            return;
        }
        question = BalanceMaintenance::missingCurrencyQuestion(currency);
    } else if (repair == Repair::AllToTl) {
        question = BalanceMaintenance::allCurrenciesToTlQuestion();
    }
    // Only MissingCurrency and AllToTl set a question; NonInterest and NameBlanks run without
    // asking. No and Cancel both stop.
    if (!question.isEmpty() &&
        app.prompt().question(kCaption, question, QuestionButtons::YesNoCancel) != Answer::Yes)
        return;

    // Starts as a failure with an empty message so it has a value; each of the four switch cases
    // overwrites it.
    ResultOf<int> done = ResultOf<int>::failure(QString());
    switch (repair) {
    case Repair::MissingCurrency:
        done = maintenance.fillMissingCurrency(currency, app.wait());
        break;
    case Repair::AllToTl:
        done = maintenance.setAllCurrenciesToTl(app.wait());
        break;
    case Repair::NonInterest:
        done = maintenance.markNonInterest(app.wait());
        break;
    case Repair::NameBlanks:
        done = maintenance.tidyNameBlanks(app.wait());
        break;
    }
    if (!done) {
        app.prompt().error(kCaption, done.message());
        return;
    }
    // Any kind other than TypedDetail becomes GeneralDetail. The radio is set before the rebuild,
    // which reads settings() again.
    const BalanceListKind kind = balances->settings().kind == BalanceListKind::TypedDetail
                                     ? BalanceListKind::TypedDetail
                                     : BalanceListKind::GeneralDetail;
    balances->kindChoice(kind)->setChecked(true);
    balances->rebuild(balances->settings());
}

} // namespace

void registerSmsScreens(AppContext &app)
{
    // The factory keeps app by reference, so app must outlive every window it creates.
    app.screens().registerScreen(SmsListWindow::kScreenName,
                                 [&app] { return new SmsListWindow(app); });
    BalanceListWindow *balances = balanceListWindow(app);
    if (!balances)
        return;
    // The command marks the SMS screen as a working screen in the main menu, when there is one,
    // before opening it.
    balances->setCommandHandler(QStringLiteral("SMS RAPORU"), [&app] {
        if (SmsListWindow *window = smsListWindow(app)) {
            if (auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu))
                menu->addWorkingScreen(SmsListWindow::kScreenName);
            window->open();
        }
    });
    // The handlers keep the balances pointer and run runRepair for their own Repair value.
    const auto repair = [&app, balances](const QString &caption, Repair which) {
        balances->setPopupHandler(caption,
                                  [&app, balances, which] { runRepair(app, balances, which); });
    };
    repair(QStringLiteral("Eksik Para Birimi Aktar"), Repair::MissingCurrency);
    repair(QStringLiteral("Fazla Boşluk Sil"), Repair::NameBlanks);
    repair(QStringLiteral("Faiz Olmayanları Ayarla"), Repair::NonInterest);
    repair(QStringLiteral("Hareketlerin Para Birimini TL Olarak Aktar"), Repair::AllToTl);
    // The shortcut is given only to the missing-currency entry. It fires only while focus is in
    // the widget holding the action or in one of its children.
    if (QAction *missing = balances->popupAction(QStringLiteral("Eksik Para Birimi Aktar"))) {
        missing->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
        missing->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
}

SmsListWindow *smsListWindow(AppContext &app)
{
    // Looked up under kScreenName, the same name used for the factory above.
    return app.screens().screen<SmsListWindow>(SmsListWindow::kScreenName);
}

} // namespace dalvira
