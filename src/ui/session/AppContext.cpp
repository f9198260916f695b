/*
 * Holds what the screens of one run share and coordinates leaving an open site. Site-bound screens
 * carry a stamp of the site opening that showed them. Leaving asks each matching screen to settle
 * its edit, then hides all of them and drops their state, and checkSiteWrite refuses writes from a
 * screen stamped with another opening. Main-menu commands are stored as they are set and replayed
 * when the menu screen is built, so subsystems can register before or after it exists.
 */
#include "session/AppContext.h"

#include "common/FileOpener.h"
#include "common/HelpWindow.h"
#include "common/MessageBoxPrompt.h"
#include "common/Prompt.h"
#include "common/WaitWindow.h"
#include "session/LoginWindow.h"
#include "session/MainMenu.h"
#include "session/PasswordWindow.h"
#include "session/SiteInfoWindow.h"
#include "storage/ProgramFolder.h"

#include <QFileInfo>

namespace dalvira {

// Members are built in declaration order, so the storage exists before the session that is given
// it. The registry asks back for the open-site stamp and the site label through these callbacks.
AppContext::AppContext(Prompt *prompt, const QString &connectionSuffix)
    : m_storage(connectionSuffix), m_session(m_storage), m_prompt(prompt)
{
    m_screens.setOpenSite([this] { return openSite(); });
    m_screens.setSiteLabel([this] { return m_session.siteLabel; });
}

AppContext::~AppContext() = default;

Prompt &AppContext::prompt()
{
    // When no prompt was given at construction, the application-wide prompt is used.
    return m_prompt ? *m_prompt : appPrompt();
}

HelpWindow *AppContext::help()
{
    return m_screens.screen<HelpWindow>(kHelp);
}

WaitWindow *AppContext::wait()
{
    return m_screens.screen<WaitWindow>(kWait);
}

void AppContext::showHelp(const QString &topicFile)
{
    if (HelpWindow *window = help())
        window->showTopic(topicFile);
}

SiteStamp AppContext::openSite() const
{
    // The stamp pairs the storage's site code with the session's entry and is compared whole
    // against a screen's bound site in leaveSiteScreens and checkSiteWrite.
    return {m_storage.siteCode(), m_session.siteEntry};
}

bool AppContext::leaveSiteScreens()
{
    const auto screens = m_screens.siteBoundScreens();
    for (const auto &[name, screen] : screens) {
        // An edit made for another opening of a site cannot be stored: it is only dropped.
        const SiteBound *bound = ScreenRegistry::siteBound(screen);
        // Screens bound to another opening are skipped rather than asked; unbound screens are
        // asked like matching ones.
        if (bound->boundSite() && *bound->boundSite() != openSite())
            continue;
        // The first screen whose edit stays unsettled is brought to the front, and the method
        // stops with every screen still visible and nothing dropped.
        if (!ScreenRegistry::siteBound(screen)->settlePendingEdit()) {
            if (screen->isMinimized())
                screen->showNormal();
            screen->show();
            screen->raise();
            screen->activateWindow();
            return false;
        }
    }
    // All are hidden before any drops: a screen's hiding may still hand its choice to another.
    for (const auto &[name, screen] : screens)
        screen->hide();
    dropSiteScreens();
    return true;
}

void AppContext::dropSiteScreens()
{
    for (const auto &[name, screen] : m_screens.siteBoundScreens()) {
        SiteBound *bound = ScreenRegistry::siteBound(screen);
        // Each screen drops its state before its binding is removed. The picker callers, rows and
        // flat pick mode are reset once all screens are done.
        bound->dropSiteState();
        bound->unbindSite();
    }
    m_session.flatPickerCaller.clear();
    m_session.flatPickerRow = -1;
    m_session.flatPickMode = FlatPickMode::None;
    m_session.typePickerCaller.clear();
    m_session.typePickerRow = -1;
    m_session.methodPickerCaller.clear();
    m_session.firmPickerCaller.clear();
    m_session.stockPickerCaller.clear();
    m_session.stockPickerRow = -1;
}

QString AppContext::foreignSiteMessage(const QString &shownCode)
{
    const QString tail = QStringLiteral("Kayıt yapılmadı. Ekranı kapatıp yeniden açınız.");
    // Without a shown code the message cannot name the site, so it falls back to a general
    // wording.
    if (shownCode.isEmpty())
        return QStringLiteral("Bu ekrandaki bilgiler açık olan siteye ait değildir. ") + tail;
    return QStringLiteral("Bu ekrandaki bilgiler \"%1\" kodlu sitenin önceki bir açılışından "
                          "kalmıştır, açık olan siteye ait değildir. ")
               .arg(shownCode) +
           tail;
}

bool AppContext::checkSiteWrite(const QWidget *screen)
{
    const SiteBound *bound = nullptr;
    // Walks up from the widget itself to the first site-bound ancestor, so a child editor is
    // checked against the screen that holds it.
    for (const QWidget *w = screen; w && !bound; w = w->parentWidget())
        bound = dynamic_cast<const SiteBound *>(w);
    // A screen not shown since it was dropped holds nothing read from another site.
    if (!bound || !bound->boundSite() || *bound->boundSite() == openSite())
        return true;
    prompt().error(kCaption, foreignSiteMessage(bound->boundSite()->code));
    return false;
}

void AppContext::openDocument(const QString &fileName)
{
    const QString path = GetPathPath() + fileName;
    // A missing file gets its own message before the desktop hand-off is tried.
    if (!QFileInfo::exists(path)) {
        prompt().warning(
            kCaption,
            QStringLiteral("\"%1\" dosyası program klasöründe bulunamadı.").arg(fileName));
        return;
    }
    if (const FileOpener::HandOff handOff = FileOpener::open(path); !handOff.ok())
        prompt().warning(kCaption, fileOpenFailure(handOff, path));
}

void AppContext::setMenuCommand(const QString &caption, std::function<void()> handler)
{
    // The command is stored even when the menu already exists, because the registry factory
    // replays this list whenever it builds a menu.
    m_menuCommands.append({caption, handler});
    if (auto *menu = qobject_cast<MainMenu *>(m_screens.existing(kMainMenu)))
        menu->setCommand(caption, std::move(handler));
}

void AppContext::registerSessionScreens()
{
    m_screens.registerScreen(kLogin, [this] { return new LoginWindow(*this); });
    m_screens.registerScreen(kHelp, [] { return new HelpWindow; });
    m_screens.registerScreen(kWait, [] { return new WaitWindow; });
    m_screens.registerScreen(kSiteInfo, [this] { return new SiteInfoWindow(*this); });
    m_screens.registerScreen(kPasswords, [this] { return new PasswordWindow(*this); });
    m_screens.registerScreen(kMainMenu, [this] {
        auto *menu = new MainMenu(*this);
        menu->setCommand(QStringLiteral("Site Bilgileri Girişi"),
                         [this] { m_screens.screen<SiteInfoWindow>(kSiteInfo)->showCurrent(); });
        menu->setCommand(QStringLiteral("Programı Kapat"), [this] {
            if (QWidget *login = m_screens.screen(kLogin))
                login->close();
        });
        menu->setCommand(QStringLiteral("Genel Yardım"),
                         [this] { showHelp(QStringLiteral("yanamenu")); });
        // The documents are offered when the program folder has them.
        const auto document = [this, menu](const QString &caption, const QString &file) {
            // The check runs when the menu is built, so a document added to the folder later is
            // not offered until a new menu is made.
            if (QFileInfo::exists(GetPathPath() + file))
                menu->setCommand(caption, [this, file] { openDocument(file); });
        };
        document(QStringLiteral("Kullanım Kılavuzu"), QStringLiteral("Dalvira_Kullanim.pdf"));
        document(QStringLiteral("Kat Mülkiyeti Kanunu"),
                 QStringLiteral("Kat_Mulkiyeti_Kanunu.pdf"));
        // Stored commands are applied last, after the built-in commands and documents.
        for (const auto &[caption, handler] : m_menuCommands)
            menu->setCommand(caption, handler);
        return menu;
    });
}

} // namespace dalvira
