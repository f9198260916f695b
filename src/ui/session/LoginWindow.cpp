/*
 * Builds the login screen where the user types a site code and the program password. Leaving the
 * code field looks the code up in the site directory. Entering a site checks the password first,
 * then the code, then lets the open site's screens settle their edits before the session switches
 * sites and the main menu is shown. m_checkedCode holds the last code looked up so that leaving
 * the field again does not repeat the lookup. m_closing stops that lookup while the exit question
 * is up. A confirmed close hides the other top-level windows, closes storage and quits the
 * application.
 */
#include "session/LoginWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/Prompt.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "session/PasswordWindow.h"
#include "session/SiteDirectory.h"
#include "session/SiteInfoWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {
// Placeholder shown in the name label when no site name is known. enterSite compares against it so
// the placeholder is never passed on as a site name.
const QString kNoSite = QStringLiteral("..............................");
} // namespace

QString LoginWindow::unknownCodeQuestion()
{
    return QStringLiteral("Site Kodunu yalnış girdiniz!\n\rYeni site oluşturmak istermisiniz?");
}

QString LoginWindow::exitQuestion()
{
    return QStringLiteral("Programı kapatmak istediğinize eminmisiniz?");
}

// Lays out the fields and buttons and wires each button. It then fills the code and name from the
// session's last login. m_checkedCode starts as that code, so the prefilled value is not looked up
// again on the first focus-out.
LoginWindow::LoginWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(AppContext::kLogin);
    setWindowTitle(QStringLiteral("Tolvek Dalvira ve İşletme Defteri Programı Giriş"));

    auto *heading = new QLabel(QStringLiteral("Dalvira"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.8);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto *subHeading =
        new QLabel(QStringLiteral("Site / Apartman Yönetimi ve İşletme Defteri"), this);

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("siteCode"));
    m_code->setMaxLength(20);
    // The filter watches this field for focus-out, which starts the lookup, and for double-click,
    // which opens the site chooser.
    m_code->installEventFilter(this);
    m_name = new QLabel(kNoSite, this);
    m_name->setObjectName(QStringLiteral("siteName"));
    QFont nameFont = m_name->font();
    nameFont.setBold(true);
    m_name->setFont(nameFont);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(16);

    auto *box = new QGroupBox(QStringLiteral("Site / Apartman Girişi"), this);
    auto *grid = new QGridLayout(box);
    auto addLabel = [&](const QString &text, int row) {
        auto *label = new QLabel(text, box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, 0);
    };
    addLabel(QStringLiteral("Site Kodu"), 0);
    grid->addWidget(m_code, 0, 1);
    addLabel(QStringLiteral("Site Adı"), 1);
    grid->addWidget(m_name, 1, 1);
    addLabel(QStringLiteral("Şifre"), 2);
    grid->addWidget(m_password, 2, 1);
    grid->setColumnStretch(1, 1);

    auto makeButton = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        return b;
    };
    m_choose = makeButton(QStringLiteral("SİTE SEÇ"), "chooseSite");
    m_newSite = makeButton(QStringLiteral("YENİ SİTE EKLE"), "newSite");
    m_enter = makeButton(QStringLiteral("SİTE İŞLEMLERİNE GİR"), "enterSite");
    m_passwords = makeButton(QStringLiteral("ŞİFRE GİRİŞ"), "passwords");
    m_help = makeButton(QStringLiteral("YARDIM"), "help");
    m_choose->setEnabled(false); // until the site list is there

    auto *buttons = new QGridLayout;
    buttons->addWidget(m_choose, 0, 0);
    buttons->addWidget(m_newSite, 0, 1);
    buttons->addWidget(m_enter, 1, 0, 1, 2);
    buttons->addWidget(m_passwords, 2, 0);
    buttons->addWidget(m_help, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(subHeading);
    layout->addSpacing(8);
    layout->addWidget(box);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // The chooser is optional. The button stays disabled until setChooseSiteHandler supplies one,
    // and the check covers a handler that is cleared later.
    connect(m_choose, &QPushButton::clicked, this, [this] {
        if (m_chooseSite)
            m_chooseSite();
    });
    connect(m_newSite, &QPushButton::clicked, this, &LoginWindow::newSite);
    connect(m_enter, &QPushButton::clicked, this, [this] { enterSite(); });
    connect(m_passwords, &QPushButton::clicked, this, &LoginWindow::openPasswords);
    connect(m_help, &QPushButton::clicked, this,
            [this] { m_app.showHelp(QStringLiteral("ygiris")); });

    installEnterMovesFocus(this);

    // Starts from the session's last login, so a returning user only has to type the password.
    const Session::LastLogin last = Session::lastLogin();
    m_code->setText(last.code);
    m_name->setText(last.name.isEmpty() ? kNoSite : last.name);
    m_checkedCode = last.code;
}

// Sizes and centres the window on the first show only. Later shows keep the place the user moved
// it to.
void LoginWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    adjustSize();
    centreOnScreen(this);
}

void LoginWindow::setChooseSiteHandler(std::function<void()> handler)
{
    m_chooseSite = std::move(handler);
    // An empty std::function disables the button, so passing {} turns the chooser off again.
    m_choose->setEnabled(bool(m_chooseSite));
}

// Marks the code as already checked so that leaving the field does not look it up again. An empty
// name shows the placeholder.
void LoginWindow::setSite(const QString &code, const QString &name)
{
    m_code->setText(code);
    m_name->setText(name.isEmpty() ? kNoSite : name);
    m_checkedCode = code;
}

// Acts on the code field's events but still passes every event on. The field keeps its own focus
// and click handling.
bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code) {
        if (event->type() == QEvent::FocusOut)
            codeLeft();
        else if (event->type() == QEvent::MouseButtonDblClick && m_chooseSite)
            m_chooseSite();
    }
    return QWidget::eventFilter(watched, event);
}

void LoginWindow::codeLeft()
{
    // A closing window or a code already checked asks nothing again.
    if (m_closing || m_code->text() == m_checkedCode || m_code->text().isEmpty())
        return;
    checkSiteCode();
}

// Looks the typed code up and returns true when a site is found. m_checkedCode is set before the
// lookup, so an unknown code or a storage error is not asked about again on focus-out until the
// text changes. A storage error is reported and counts as not found.
bool LoginWindow::checkSiteCode()
{
    const QString code = m_code->text();
    m_checkedCode = code;
    std::optional<SiteRecord> site;
    try {
        site = SiteDirectory(m_app.storage()).findByCode(code);
    } catch (const OperationError &e) {
        m_app.prompt().error(kCaption, e.message());
        return false;
    }
    if (site) {
        // "s1" finds S1: the field takes the listed spelling, which names the site's files.
        if (site->code() != code) {
            m_code->setText(site->code());
            m_checkedCode = site->code();
        }
        m_name->setText(site->name());
        // Keeps the site-info screen pointed at the found code when the screens registry gives
        // one.
        if (auto *info = m_app.screens().screen<SiteInfoWindow>(AppContext::kSiteInfo))
            info->setCurrentCode(site->code());
        return true;
    }
    // An unknown code offers to start a new site with that code. Whatever the answer, focus goes
    // back to the code field and the result is false.
    const Answer answer =
        m_app.prompt().question(kCaption, unknownCodeQuestion(), QuestionButtons::YesNoCancel);
    m_code->setFocus();
    if (answer == Answer::Yes) {
        if (auto *info = m_app.screens().screen<SiteInfoWindow>(AppContext::kSiteInfo))
            info->startNewSite(code);
    }
    return false;
}

// Clears the typed password. With WrongAskExit, close() runs closeEvent and its exit question
// before the error is shown; the error still appears if the user stays.
void LoginWindow::wrongPassword(const QString &message, bool askExit)
{
    m_password->clear();
    if (askExit)
        close();
    m_app.prompt().error(kCaption, message);
}

// Steps run in a fixed order: program password, non-empty code, lookup, leaving the old site's
// screens, then the session switch. The first step that fails returns false and leaves the current
// site open.
bool LoginWindow::enterSite()
{
    Session &session = m_app.session();
    const Session::PasswordOutcome outcome = session.checkProgramPassword(m_password->text());
    if (outcome != Session::PasswordOutcome::Accepted) {
        wrongPassword(Session::wrongProgramPasswordMessage(),
                      outcome == Session::PasswordOutcome::WrongAskExit);
        return false;
    }
    if (m_code->text().isEmpty()) {
        m_app.prompt().warning(kCaption, Session::emptyCodeMessage());
        return false;
    }
    if (!checkSiteCode())
        return false;
    const QString code = m_code->text(); // as the check spelt it

    // The screens of the previous site go away first, each settling its pending edit.
    if (!m_app.leaveSiteScreens())
        return false;
    auto *menu = m_app.screens().screen<MainMenu>(AppContext::kMainMenu);
    // The placeholder name is sent as an empty string, so the session never receives the dots.
    const Result r =
        session.enterSite(code, m_name->text() == kNoSite ? QString() : m_name->text());
    // Nothing a screen read before this point belongs to the site now open.
    m_app.dropSiteScreens();
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The menu is shown and the siteEntered handlers run only after the session has accepted the
    // new site.
    if (menu)
        menu->showForOpenSite();
    for (const auto &handler : m_app.siteEntered)
        handler();
    return true;
}

// Gates the password screen behind the master password, with the same clearing and exit handling
// as a wrong program password.
void LoginWindow::openPasswords()
{
    const Session::PasswordOutcome outcome =
        m_app.session().checkMasterPassword(m_password->text());
    if (outcome != Session::PasswordOutcome::Accepted) {
        wrongPassword(Session::wrongMasterPasswordMessage(),
                      outcome == Session::PasswordOutcome::WrongAskExit);
        return;
    }
    if (auto *passwords = m_app.screens().screen<PasswordWindow>(AppContext::kPasswords))
        passwords->open();
}

void LoginWindow::newSite()
{
    if (auto *info = m_app.screens().screen<SiteInfoWindow>(AppContext::kSiteInfo))
        info->showCurrent();
}

bool LoginWindow::requestClose()
{
    // m_closing is true only while the exit question is open. A focus-out from the code field
    // caused by the question box therefore starts no site lookup.
    m_closing = true;
    const Answer answer =
        m_app.prompt().question(kProgramCaption, exitQuestion(), QuestionButtons::YesNoCancel);
    m_closing = false;
    if (answer != Answer::Yes)
        return false;
    // Pending edits are stored or dropped while the connections are still open; an answer
    // that keeps one keeps the whole program as it was.
    if (!m_app.leaveSiteScreens())
        return false;
    // The other windows go before the connections close, so none of them reads or writes
    // afterwards, and the main menu's hiding does not bring this screen back.
    if (auto *menu = qobject_cast<MainMenu *>(m_app.screens().existing(AppContext::kMainMenu)))
        menu->showLoginOnHide = QStringLiteral("H");
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w != this && w->isVisible())
            w->hide();
    }
    // Storage closes only after every other window is hidden and the site screens have settled
    // their edits.
    m_app.storage().close();
    if (m_app.onProgramEnd)
        m_app.onProgramEnd();
    return true;
}

void LoginWindow::closeEvent(QCloseEvent *event)
{
    // m_confirmedClose makes any later close event accept at once without asking the exit question
    // again.
    if (m_confirmedClose || requestClose()) {
        m_confirmedClose = true;
        event->accept();
        QApplication::quit();
    } else {
        event->ignore();
    }
}

} // namespace dalvira
