// The login, the main menu, the site information and the password screens, driven like a user
// would, with scripted answers to the questions.
#include "TestSupport.h"
#include "common/AmountEdit.h"
#include "common/ScriptedPrompt.h"
#include "session/AppContext.h"
#include "session/LoginWindow.h"
#include "session/MainMenu.h"
#include "session/PasswordWindow.h"
#include "session/Passwords.h"
#include "session/SiteDirectory.h"
#include "session/SiteInfoWindow.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// QTest::keyClicks cannot type Turkish letters.
void typeText(QWidget *w, const QString &text)
{
    // Each character is sent as a key click with Key_unknown and the character as its text. The
    // widget thus receives it as typed input and its input rules still apply, which the B2-x case
    // below relies on.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QString iniValue(const QString &section, const QString &key)
{
    // Loads SiteAyar.ini from disk on every call, so it sees whatever the program wrote since the
    // last read.
    IniFile ini(GetPathPath() + QStringLiteral("SiteAyar.ini"));
    ini.load();
    return ini.value(section, key);
}

} // namespace

class LoginTest : public QObject
{
    Q_OBJECT

private:
    // A fresh temporary program folder for every test; resetting it removes the files the test
    // wrote.
    std::unique_ptr<test::TempProgramFolder> m_folder;
    // Shared by every AppContext a test starts, so queued answers and shown messages carry across
    // a restart within one test.
    ScriptedPrompt m_prompt;

    std::unique_ptr<AppContext> start()
    {
        // Returns null when storage cannot be opened. Otherwise the session screens are registered
        // and all created, so the lookups below find them.
        auto app = std::make_unique<AppContext>(&m_prompt);
        if (!app->storage().open())
            return nullptr;
        app->registerSessionScreens();
        app->screens().createAll();
        return app;
    }
    static LoginWindow *login(AppContext &app)
    {
        // Each lookup returns the screen instance that start created under that AppContext key.
        return app.screens().screen<LoginWindow>(AppContext::kLogin);
    }
    static MainMenu *menu(AppContext &app)
    {
        return app.screens().screen<MainMenu>(AppContext::kMainMenu);
    }
    static SiteInfoWindow *siteInfo(AppContext &app)
    {
        return app.screens().screen<SiteInfoWindow>(AppContext::kSiteInfo);
    }

private slots:
    void init()
    {
        // setProgramFolder points the program at the new folder before any AppContext is made.
        m_folder = std::make_unique<test::TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        setProgramFolder(m_folder->path());
        // Drops answers and messages left over from the previous test.
        m_prompt.clear();
    }
    void cleanup()
    {
        // Unexpected questions are checked before the folder, and with it the written files, is
        // removed.
        QVERIFY2(!m_prompt.unexpected(), qPrintable(m_prompt.problems()));
        m_folder.reset();
    }

    void firstStartToMainMenuAndBack()
    {
        {
            // This app is destroyed when the inner block ends, before again starts, so the second
            // start sees only what was stored.
            auto app = start();
            QVERIFY(app);
            // Only the program password is set; std::nullopt leaves the master password out.
            QVERIFY(savePasswords(app->storage().genel(), QStringLiteral("Gizli1"), std::nullopt));
            LoginWindow *w = login(*app);
            w->show();
            QVERIFY(!w->chooseButton()->isEnabled());

            // Three wrong passwords: each clears the field, counts, and says so.
            typeText(w->codeField(), QStringLiteral("YENI1"));
            // wrongPasswordCount reads 1, 2, 3 over the attempts, and every attempt shows the same
            // message with the program caption.
            for (int i = 1; i <= 3; ++i) {
                typeText(w->passwordField(), QStringLiteral("yanlış"));
                QVERIFY(!w->enterSite());
                QVERIFY(w->passwordField()->text().isEmpty());
                QCOMPARE(app->session().wrongPasswordCount, i);
                const ScriptedPrompt::Shown *last = m_prompt.lastShown();
                QVERIFY2(last, "no message was shown");
                QCOMPARE(last->text,
                         QStringLiteral(
                             "Şifreyi yalnış girdiniz!\n\rŞifre belirlemediyseniz boş geçin!"));
                QCOMPARE(last->caption, QStringLiteral("Tolvek Dalvira"));
            }

            // The right password with an unknown code: make a new site.
            typeText(w->passwordField(), QStringLiteral("Gizli1"));
            // The password is right but YENI1 is not a known site. Yes to the code question opens
            // the site screen in Insert mode, with the typed code filled in and editable.
            m_prompt.enqueue(Answer::Yes, QStringLiteral("Site Kodunu yalnış girdiniz!"));
            QVERIFY(!w->enterSite());
            SiteInfoWindow *info = siteInfo(*app);
            QVERIFY(info->isVisible());
            QCOMPARE(info->state(), SiteInfoWindow::State::Insert);
            QCOMPARE(info->field(QStringLiteral("firma_kodu"))->text(), QStringLiteral("YENI1"));
            QVERIFY(!info->field(QStringLiteral("firma_kodu"))->isReadOnly());
            typeText(info->field(QStringLiteral("firma_unvani_1")),
                     QStringLiteral("Güneşli Bahçe Sitesi"));
            typeText(info->field(QStringLiteral("adres_sehir")), QStringLiteral("İstanbul"));
            // Saving writes the site data file, switches to Browse with the code locked, and
            // passes the name to the login's label.
            m_prompt.enqueue(Answer::Yes, SiteInfoWindow::saveQuestion());
            QVERIFY(info->save());
            QCOMPARE(info->state(), SiteInfoWindow::State::Browse);
            QVERIFY(info->field(QStringLiteral("firma_kodu"))->isReadOnly());
            QVERIFY(QFile::exists(Storage::siteDataPath(QStringLiteral("YENI1"))));
            QCOMPARE(w->nameLabel()->text(), QStringLiteral("Güneşli Bahçe Sitesi"));
            info->hide();

            // Now the site is entered and the main menu shows it (the password is still typed).
            QCOMPARE(w->passwordField()->text(), QStringLiteral("Gizli1"));
            // The password typed earlier is still in the field. This second enterSite therefore
            // opens the main menu for YENI1, creates the cash file and writes code and name under
            // Giris in SiteAyar.ini.
            QVERIFY(w->enterSite());
            MainMenu *m = menu(*app);
            QVERIFY(m->isVisible());
            QCOMPARE(m->codeLabel()->text(), QStringLiteral("YENI1"));
            QCOMPARE(m->nameLabel()->text(), QStringLiteral("Güneşli Bahçe Sitesi"));
            QCOMPARE(m->siteStatus()->text(), QStringLiteral("  YENI1 - Güneşli Bahçe Sitesi"));
            QCOMPARE(app->session().siteCode, QStringLiteral("YENI1"));
            QVERIFY(QFile::exists(Storage::siteCashPath(QStringLiteral("YENI1"))));
            QCOMPARE(iniValue(QStringLiteral("Giris"), QStringLiteral("Kodu")),
                     QStringLiteral("YENI1"));
            QCOMPARE(iniValue(QStringLiteral("Giris"), QStringLiteral("Adi")),
                     QStringLiteral("Güneşli Bahçe Sitesi"));

            // Hiding the menu brings the login back.
            w->hide();
            // The login is hidden first, so hiding the menu is what shows it again.
            m->hide();
            QVERIFY(w->isVisible());
        }
        // The next start shows the last site.
        auto again = start();
        QVERIFY(again);
        // The new start fills the login from the Giris entries written above.
        QCOMPARE(login(*again)->codeField()->text(), QStringLiteral("YENI1"));
        QCOMPARE(login(*again)->nameLabel()->text(), QStringLiteral("Güneşli Bahçe Sitesi"));
    }

    void codeTypedInOtherCaseEntersTheListedSite()
    {
        auto app = start();
        QVERIFY(app);
        SiteRecord site;
        site.set("firma_kodu", QStringLiteral("S1"));
        site.set("firma_unvani_1", QStringLiteral("Çamlık Sitesi"));
        QVERIFY(SiteDirectory(app->storage()).createSite(site));
        LoginWindow *w = login(*app);
        w->show();
        // Clears whatever the login filled in before the lower-case code is typed.
        w->codeField()->clear();
        typeText(w->codeField(), QStringLiteral("s1"));
        QVERIFY(w->enterSite());
        // The listed spelling names the files and the session; no "s1" file is looked for.
        QCOMPARE(w->codeField()->text(), QStringLiteral("S1"));
        QCOMPARE(app->session().siteCode, QStringLiteral("S1"));
        QCOMPARE(app->session().siteName, QStringLiteral("Çamlık Sitesi"));
        QVERIFY(!QFile::exists(Storage::siteCashPath(QStringLiteral("s1"))));
    }

    void masterPasswordGuardsThePasswordScreen()
    {
        auto app = start();
        QVERIFY(app);
        LoginWindow *w = login(*app);
        auto *passwords = app->screens().screen<PasswordWindow>(AppContext::kPasswords);

        // No master password yet: the screen opens; the first SAKLA makes the rows.
        w->openPasswords();
        QVERIFY(passwords->isVisible());
        typeText(passwords->programField(), QStringLiteral("Giriş"));
        typeText(passwords->masterField(), QStringLiteral("Usta"));
        // store returns true and saves both the program and the master password.
        QVERIFY(passwords->store());
        passwords->hide();
        QCOMPARE(storedProgramPassword(app->storage().genel()), QStringLiteral("Giriş"));
        QCOMPARE(storedMasterPassword(app->storage().genel()), QStringLiteral("Usta"));

        // Typing without SAKLA is thrown away when the screen goes.
        w->passwordField()->setText(QStringLiteral("Usta"));
        // The login's password field is checked against the master password: Usta matches the
        // stored one, so the screen opens.
        w->openPasswords();
        passwords->programField()->clear();
        typeText(passwords->programField(), QStringLiteral("unutulacak"));
        // Hiding without store discards the edit, and the field shows the stored Giriş again.
        passwords->hide();
        QCOMPARE(storedProgramPassword(app->storage().genel()), QStringLiteral("Giriş"));
        QCOMPARE(passwords->programField()->text(), QStringLiteral("Giriş"));

        // Wrong master passwords: three messages, the fourth asks to close the program.
        for (int i = 0; i < 3; ++i) {
            // The check is case-sensitive, so usta does not match Usta.
            w->passwordField()->setText(QStringLiteral("usta"));
            w->openPasswords();
            const ScriptedPrompt::Shown *last = m_prompt.lastShown();
            QVERIFY2(last, "no message was shown");
            QCOMPARE(last->text, QStringLiteral("Master şifreyi yalnış girdiniz!\n\rMaster şifre "
                                                "belirlemediyseniz boş geçin!"));
        }
        w->show();
        // The fourth wrong attempt asks exitQuestion. pendingAnswers 0 shows it was asked, No
        // keeps the login visible, and the count reaches 4.
        m_prompt.enqueue(Answer::No, LoginWindow::exitQuestion());
        w->passwordField()->setText(QStringLiteral("usta"));
        w->openPasswords();
        QCOMPARE(m_prompt.pendingAnswers(), 0);
        QVERIFY(w->isVisible()); // No keeps the program running
        QCOMPARE(app->session().wrongPasswordCount, 4);

        // The stored program password now lets the user in.
        SiteRecord site;
        site.set("firma_kodu", QStringLiteral("S1"));
        site.set("firma_unvani_1", QStringLiteral("Deneme"));
        QVERIFY(SiteDirectory(app->storage()).createSite(site));
        // enterSite succeeds because the login password field matches the stored program password
        // Giriş.
        w->setSite(QStringLiteral("S1"), QStringLiteral("Deneme"));
        w->passwordField()->setText(QStringLiteral("Giriş"));
        QVERIFY(w->enterSite());
    }

    void largeButtonsToggleIsStored()
    {
        auto app = start();
        QVERIFY(app);
        MainMenu *m = menu(*app);
        // A fresh folder starts at state 2: the panel is hidden and the button reads TUŞLARI
        // GÖSTER.
        QCOMPARE(m->buttonPanelState(), 2);
        QCOMPARE(m->toggleButton()->text(), QStringLiteral("TUŞLARI GÖSTER"));
        QVERIFY(m->buttonPanel()->isHidden());
        // Each toggle switches the state between 1 and 2 and writes it at once to Tuslar under
        // Anamenu.
        m->toggleButtonPanel();
        QCOMPARE(iniValue(QStringLiteral("Anamenu"), QStringLiteral("Tuslar")),
                 QStringLiteral("1"));
        QCOMPARE(m->toggleButton()->text(), QStringLiteral("TUŞLARI GİZLE"));
        QVERIFY(!m->buttonPanel()->isHidden());
        m->toggleButtonPanel();
        QCOMPARE(iniValue(QStringLiteral("Anamenu"), QStringLiteral("Tuslar")),
                 QStringLiteral("2"));
        // The third toggle goes from 2 to 1 before the app is destroyed, so the next start reads 1
        // and shows the TUŞLARI GİZLE label.
        m->toggleButtonPanel();
        app.reset();
        auto again = start();
        QCOMPARE(menu(*again)->buttonPanelState(), 1);
        QCOMPARE(menu(*again)->toggleButton()->text(), QStringLiteral("TUŞLARI GİZLE"));
    }

    void menuGroupsAndCommands()
    {
        auto app = start();
        QVERIFY(app);
        MainMenu *m = menu(*app);
        // Five groups, of which Genel İşlemler and Ek İşlemler start expanded.
        QCOMPARE(m->menuTree()->topLevelItemCount(), 5);
        QVERIFY(m->groupItem(QStringLiteral("Genel İşlemler"))->isExpanded());
        QVERIFY(m->groupItem(QStringLiteral("Ek İşlemler"))->isExpanded());
        QVERIFY(!m->groupItem(QStringLiteral("Veri Aktarım İşlemleri"))->isExpanded());
        QVERIFY(!m->groupItem(QStringLiteral("Diğer İşlemler"))->isExpanded());
        // Expanding Diğer İşlemler folds Ek İşlemler and Veri Aktarım İşlemleri. Folding it again
        // expands both, including Veri Aktarım İşlemleri, which started folded.
        m->groupItem(QStringLiteral("Diğer İşlemler"))->setExpanded(true);
        QVERIFY(!m->groupItem(QStringLiteral("Ek İşlemler"))->isExpanded());
        QVERIFY(!m->groupItem(QStringLiteral("Veri Aktarım İşlemleri"))->isExpanded());
        m->groupItem(QStringLiteral("Diğer İşlemler"))->setExpanded(false);
        QVERIFY(m->groupItem(QStringLiteral("Ek İşlemler"))->isExpanded());
        QVERIFY(m->groupItem(QStringLiteral("Veri Aktarım İşlemleri"))->isExpanded());

        // Commands without their screen are disabled; registering one enables it.
        QVERIFY(!m->isCommandEnabled(QStringLiteral("Gelir Girişleri")));
        QVERIFY(!m->bigButton(QStringLiteral("Gelir Girişleri"))->isEnabled());
        QVERIFY(m->isCommandEnabled(QStringLiteral("Site Bilgileri Girişi")));
        int runs = 0;
        // Registering a handler enables the big button at once, and one click runs the handler
        // once.
        app->setMenuCommand(QStringLiteral("Gelir Girişleri"), [&runs] { ++runs; });
        QVERIFY(m->bigButton(QStringLiteral("Gelir Girişleri"))->isEnabled());
        m->bigButton(QStringLiteral("Gelir Girişleri"))->click();
        QCOMPARE(runs, 1);

        m_prompt.enqueue(Answer::No, MainMenu::updateQuestion());
        m->updateProgram();
        // Only the update question was shown; No ends the update there.
        QCOMPARE(m_prompt.shown().size(), 1);
    }

    // Pictures of the screens as a user sees them, written where DALVIRA_SCREENSHOTS points.
    void screensRenderCompletely()
    {
        auto app = start();
        QVERIFY(app);
        SiteRecord site;
        site.set("firma_kodu", QStringLiteral("GOR"));
        site.set("firma_unvani_1", QStringLiteral("Işıklar Sitesi Yönetimi"));
        site.set("telefon1_no", QStringLiteral("(232) 444 55 66"));
        // Site GOR is created and entered, so the menu and the site screen show real data.
        QVERIFY(SiteDirectory(app->storage()).createSite(site));
        LoginWindow *w = login(*app);
        w->setSite(QStringLiteral("GOR"), QStringLiteral("Işıklar Sitesi Yönetimi"));
        w->show();
        QVERIFY(w->enterSite());
        MainMenu *m = menu(*app);
        m->toggleButtonPanel();
        // The menu is grabbed at this size with its button panel toggled.
        m->resize(1366, 740);
        SiteInfoWindow *info = siteInfo(*app);
        info->showCurrent();
        const QString folder = qEnvironmentVariable("DALVIRA_SCREENSHOTS");
        for (QWidget *screen :
             {static_cast<QWidget *>(w), static_cast<QWidget *>(m), static_cast<QWidget *>(info)}) {
            const QImage shot = screen->grab().toImage();
            QVERIFY(!shot.isNull());
            // Every field fits: no widget reaches past the window's edge.
            for (QWidget *child : screen->findChildren<QWidget *>()) {
                // Only visible children that are not windows of their own are checked. Each one's
                // bottom-right corner, mapped into the screen, must lie inside the screen's rect,
                // and a failure names the child's objectName.
                if (child->isVisible() && child->isWindow() == false)
                    QVERIFY2(
                        screen->rect().contains(child->mapTo(screen, child->rect().bottomRight())),
                        qPrintable(child->objectName()));
            }
            // Pictures are written only when DALVIRA_SCREENSHOTS is set, one PNG per screen named
            // after its objectName.
            if (!folder.isEmpty())
                shot.save(folder + QLatin1Char('/') + screen->objectName() +
                          QStringLiteral(".png"));
        }
        // Toggles the panel back, which writes Tuslar again.
        m->toggleButtonPanel();
    }

    void editingTheOpenSiteUpdatesTheSession()
    {
        auto app = start();
        QVERIFY(app);
        SiteDirectory directory(app->storage());
        SiteRecord site;
        site.set("firma_kodu", QStringLiteral("A1"));
        site.set("firma_unvani_1", QStringLiteral("Eski Ad"));
        QVERIFY(directory.createSite(site));
        LoginWindow *w = login(*app);
        w->setSite(QStringLiteral("A1"), QStringLiteral("Eski Ad"));
        // Enters A1 with the password field left empty.
        QVERIFY(w->enterSite());

        SiteInfoWindow *info = siteInfo(*app);
        // The menu command opens the site screen on the current site. Replacing the name then
        // moves the screen into Edit.
        QVERIFY(menu(*app)->runCommand(QStringLiteral("Site Bilgileri Girişi")));
        QVERIFY(info->isVisible());
        QCOMPARE(info->field(QStringLiteral("firma_kodu"))->text(), QStringLiteral("A1"));
        QLineEdit *name = info->field(QStringLiteral("firma_unvani_1"));
        name->selectAll();
        typeText(name, QStringLiteral("Yeni Çamlık"));
        QCOMPARE(info->state(), SiteInfoWindow::State::Edit);

        // VAZGEÇ with No keeps the edit; closing with No keeps the screen.
        m_prompt.enqueue(Answer::No, SiteInfoWindow::cancelQuestion());
        // cancel asks first, and No leaves the typed name in place.
        info->cancel();
        QCOMPARE(name->text(), QStringLiteral("Yeni Çamlık"));
        m_prompt.enqueue(Answer::No, SiteInfoWindow::closeQuestion());
        // requestClose returns false when the close question gets No.
        QVERIFY(!info->requestClose());

        m_prompt.enqueue(Answer::Yes, SiteInfoWindow::saveQuestion());
        // Saving the open site pushes the new name to the menu labels, the session's siteLabel and
        // the site's own record in the main database.
        QVERIFY(info->save());
        QCOMPARE(menu(*app)->nameLabel()->text(), QStringLiteral("Yeni Çamlık"));
        QCOMPARE(menu(*app)->siteStatus()->text(), QStringLiteral("  A1 - Yeni Çamlık"));
        QCOMPARE(app->session().siteLabel, QStringLiteral("  A1 - Yeni Çamlık"));
        QCOMPARE(SiteDirectory::ownRecord(app->storage().ana())->name(),
                 QStringLiteral("Yeni Çamlık"));

        // A new site whose data file exists already is refused, and the row stays pending.
        QVERIFY(
            QFile::copy(Storage::siteTemplatePath(), Storage::siteDataPath(QStringLiteral("B2"))));
        // A data file for B2 already exists when newRecord starts an Insert.
        info->newRecord();
        typeText(info->field(QStringLiteral("firma_kodu")), QStringLiteral("B2-x"));
        // The code field drops the hyphen from typed input.
        QCOMPARE(info->field(QStringLiteral("firma_kodu"))->text(), QStringLiteral("B2x"));
        info->field(QStringLiteral("firma_kodu"))->setText(QStringLiteral("B2"));
        typeText(info->field(QStringLiteral("firma_unvani_1")), QStringLiteral("İkinci"));
        m_prompt.enqueue(Answer::Yes, SiteInfoWindow::saveQuestion());
        // save returns false, the shown message starts with the existing-site text, and the screen
        // stays in Insert.
        QVERIFY(!info->save());
        QVERIFY(m_prompt.lastText().startsWith(QStringLiteral("Bu isimde kayıtlı site mevcut!")));
        QCOMPARE(info->state(), SiteInfoWindow::State::Insert);
        m_prompt.enqueue(Answer::Yes, SiteInfoWindow::cancelQuestion());
        // Cancelling with Yes drops the pending row and shows the A1 record again.
        info->cancel();
        QCOMPARE(info->field(QStringLiteral("firma_kodu"))->text(), QStringLiteral("A1"));
    }
};

// QTEST_MAIN runs each private slot between init and cleanup.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
