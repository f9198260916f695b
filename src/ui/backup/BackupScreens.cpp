/*
 * Supplies the menu commands for switching sites, compacting the database, deleting records and
 * copying flats to another site, plus the backups run when the program ends. Every command that
 * changes what the site screens show first calls leaveScreens, and stops if the user keeps an open
 * edit. The site list window is taken from the screen registry, whose factory
 * registerBackupScreens installs together with the menu commands and the login window's handler.
 * deleteRecords ends with maintainSite, so a deletion is followed by a silent compaction and a
 * return to site selection.
 */
#include "backup/BackupScreens.h"

#include "backup/Backup.h"
#include "backup/SiteListWindow.h"
#include "common/Prompt.h"
#include "common/WaitWindow.h"
#include "maintenance/FlatCopy.h"
#include "maintenance/SiteMaintenance.h"
#include "session/AppContext.h"
#include "session/LoginWindow.h"
#include "session/MainMenu.h"

#include <QCoreApplication>
#include <QDateTime>

namespace dalvira {

namespace {

SiteListWindow *siteList(AppContext &app)
{
    // The registry builds the window with the factory set in registerBackupScreens.
    return app.screens().screen<SiteListWindow>(kSiteListScreen);
}

MainMenu *existingMenu(AppContext &app)
{
    // existing gives null when the main menu has not been built, and the cast gives null for any
    // other type.
    return qobject_cast<MainMenu *>(app.screens().existing(AppContext::kMainMenu));
}

bool leaveScreens(AppContext &app)
{
    MainMenu *menu = existingMenu(app);
    // Without a menu the application context closes the site screens itself; false means the user
    // chose to stay.
    return menu ? menu->hideWorkingScreens() : app.leaveSiteScreens();
}

// Three confirmations guard the deletion: the first needs Yes, the final warning needs No, and
// leaving the screens may still stop it.
void deleteRecords(AppContext &app, maintenance::DeletionMode mode)
{
    Prompt &prompt = app.prompt();
    if (prompt.question(kProgramCaption, maintenance::deletionQuestion(mode),
                        QuestionButtons::YesNoCancel) != Answer::Yes)
        return;
    // The final warning asks whether to stop: only No goes on.
    if (prompt.question(kProgramCaption, maintenance::finalWarning(), QuestionButtons::YesNo,
                        Answer::Yes, MessageKind::Warning) != Answer::No)
        return;
    // The screens showing the site's records go first; an edit the user keeps stops here.
    if (!leaveScreens(app))
        return;
    if (Result r = maintenance::deleteRecords(app.storage(), mode); !r) {
        prompt.error(kProgramCaption, r.message());
        return;
    }
    // Compaction runs without its own message so that the deletion message comes first and a
    // compaction failure follows as a warning.
    const Result compacted = backupcommands::maintainSite(app, false);
    prompt.information(kProgramCaption, maintenance::deletedMessage());
    if (!compacted)
        prompt.warning(kProgramCaption, compacted.message());
}

} // namespace

namespace backupcommands {

void changeSite(AppContext &app)
{
    if (!leaveScreens(app))
        return;
    MainMenu *menu = existingMenu(app);
    // The menu carries "H" only while it is hidden for the site list, and "E" again afterwards for
    // every later hide.
    if (menu)
        menu->showLoginOnHide = QStringLiteral("H");
    siteList(app)->openForChoosing();
    if (menu) {
        menu->hide();
        menu->showLoginOnHide = QStringLiteral("E");
    }
}

void chooseSiteForLogin(AppContext &app)
{
    if (!leaveScreens(app))
        return;
    // Unlike changeSite, the menu is hidden with its flag as it stands.
    if (MainMenu *menu = existingMenu(app))
        menu->hide();
    siteList(app)->openForChoosing();
}

Result maintainSite(AppContext &app, bool showMessage)
{
    // The open site's code is read before the screens are left; with no open site nothing is
    // closed and a failure is returned.
    const QString code = app.storage().siteCode();
    if (code.isEmpty())
        return Result::failure(QStringLiteral("Açık bir site yok."));
    // The user goes back to site selection and enters the site again afterwards.
    if (!leaveScreens(app))
        return Result::cancelled();
    SiteListWindow *list = siteList(app);
    list->openForChoosing();
    if (MainMenu *menu = existingMenu(app))
        menu->hide();
    // The list is raised above the other windows before the compaction starts, so the user sees
    // site selection while it runs.
    list->raise();
    const Result r = maintenance::compactSite(app.storage(), code);
    // deleteRecords passes false and reports the result itself.
    if (showMessage) {
        if (r)
            app.prompt().information(kProgramCaption, maintenance::compactedMessage());
        else
            app.prompt().warning(kProgramCaption, r.message());
    }
    return r;
}

void deleteAllRecords(AppContext &app)
{
    deleteRecords(app, maintenance::DeletionMode::All);
}

void deleteAllButFlats(AppContext &app)
{
    deleteRecords(app, maintenance::DeletionMode::KeepFlats);
}

void copyFlatsToAnotherSite(AppContext &app)
{
    if (app.prompt().question(kProgramCaption, flatcopy::firstQuestion(),
                              QuestionButtons::YesNoCancel) != Answer::Yes)
        return;
    // The callback runs only when the user picks a site in the list's flat-copy mode; closing the
    // list drops it without a call.
    siteList(app)->openForFlatCopy([&app](const QString &target) {
        Prompt &prompt = app.prompt();
        if (prompt.question(kProgramCaption,
                            flatcopy::targetQuestion(app.session().siteCode, target),
                            QuestionButtons::YesNoCancel) != Answer::Yes)
            return;
        flatcopy::Outcome outcome;
        if (Result r = flatcopy::copyFlats(app.storage(), target, &outcome); !r) {
            prompt.warning(kProgramCaption, r.message());
            return;
        }
        // Each flat skipped as a duplicate gets its own message before the final one.
        for (const QVariant &number : outcome.skipped)
            prompt.information(kProgramCaption, flatcopy::duplicateMessage(number));
        prompt.information(kProgramCaption, flatcopy::doneMessage());
    });
}

} // namespace backupcommands

void registerBackupScreens(AppContext &app)
{
    // The window is created on first request and reused after that.
    app.screens().registerScreen(kSiteListScreen, [&app] { return new SiteListWindow(app); });
    app.setMenuCommand(QStringLiteral("Site/Kasa Değiştir-Yedek Al"),
                       [&app] { backupcommands::changeSite(app); });
    app.setMenuCommand(QStringLiteral("Veritabanı'na Bakım Yap"),
                       // It shows its outcome itself.
                       [&app] { (void)backupcommands::maintainSite(app, true); });
    app.setMenuCommand(QStringLiteral("Tüm Kayıtları Sil"),
                       [&app] { backupcommands::deleteAllRecords(app); });
    app.setMenuCommand(QStringLiteral("Üyeler Dışındaki Har. Sil"),
                       [&app] { backupcommands::deleteAllButFlats(app); });
    app.setMenuCommand(QStringLiteral("Başka Siteye Üyeleri Aktar"),
                       [&app] { backupcommands::copyFlatsToAnotherSite(app); });
    // The chooser is attached only when the login window exists at this point.
    if (auto *login = app.screens().screen<LoginWindow>(AppContext::kLogin))
        login->setChooseSiteHandler([&app] { backupcommands::chooseSiteForLogin(app); });
}

void runAutomaticBackups(AppContext &app)
{
    // The closing question is repainted away first; the archives, which take seconds on a large
    // site, are written behind the wait window, so the program never looks stuck and is not
    // killed halfway through a backup.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Each returned message is one failure and is shown as a separate error.
    const QStringList messages =
        backup::runProgramEndBackups(QDateTime::currentDateTime(), app.wait());
    for (const QString &message : messages)
        app.prompt().error(kProgramCaption, message);
}

} // namespace dalvira
