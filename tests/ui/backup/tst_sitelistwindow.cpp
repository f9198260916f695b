/*
 * Screen tests of the site list window and of the menu, backup and maintenance commands that lead
 * to it. For each test, init lays out a fresh program folder with its backup folder, a scripted
 * prompt and an app context holding three sites (S1, S2, S3), with S1 entered. A test enqueues
 * each expected question with its answer before the action, in the order the questions are asked.
 * Cleanup fails the test if the prompt recorded problems or still holds unused answers. The list's
 * state is read from its model, whose column 0 holds the codes in display order, and from rows(),
 * which holds only listed sites.
 */
#include "TestSupport.h"
#include "backup/Backup.h"
#include "backup/BackupScreens.h"
#include "backup/BackupSettings.h"
#include "backup/SiteListWindow.h"
#include "backup/ZipArchive.h"
#include "common/ScriptedPrompt.h"
#include "common/WaitWindow.h"
#include "maintenance/FlatCopy.h"
#include "maintenance/SiteMaintenance.h"
#include "session/AppContext.h"
#include "session/LoginWindow.h"
#include "session/MainMenu.h"
#include "session/SiteDirectory.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/ScopedConnection.h"
#include "storage/Sql.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace dalvira;
using namespace dalvira::test;

// QtTest class: each private slot is one test, and each *_data slot supplies the rows for the test
// of the same name.
class SiteListWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listSortsByClickedColumn();
    void search_data();
    void search();
    void chooseSiteForLogin();
    void changeSiteCommand();
    void deleteSite_data();
    void deleteSite();
    void deletionCommands_data();
    void deletionCommands();
    void unlistedSiteIsShownListedAgainAndDeleted();
    void flatCopyCommand();
    void flatCopyClosedWithoutChoice();
    void automaticBackupPanel();
    void backupAndRestoreCommands();
    void programEndReportsMissingFolder();
    void programEndBackupsShowTheirProgress();

private:
    // These look the registered screens up again on every call, so they reach the screens init
    // registered for the current test.
    SiteListWindow *list() { return m_app->screens().screen<SiteListWindow>(kSiteListScreen); }
    LoginWindow *login() { return m_app->screens().screen<LoginWindow>(AppContext::kLogin); }
    MainMenu *menu() { return m_app->screens().screen<MainMenu>(AppContext::kMainMenu); }
    QStringList codesShown();
    void selectCode(const QString &code);
    int flatCount(const QString &code);
    // Shortcuts of a window work while it is the active one.
    static void activate(QWidget *window);

    // These are held by pointer so that cleanup can destroy them in a set order: the app before
    // the prompt it was given, and both before the folder.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<AppContext> m_app;
    // Receives archives and chosen folders. It is a plain member, so it lives across every test of
    // the run.
    QTemporaryDir m_out;
};

void SiteListWindowTest::init()
{
    // A new folder for each test keeps one test's sites, settings and backups out of the next.
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    // Set before the storage opens, so the storage and the backup folder resolve inside the
    // temporary copy.
    setProgramFolder(m_folder->path());
    QVERIFY(QDir().mkpath(backup::backupFolder()));
    m_prompt = std::make_unique<ScriptedPrompt>();
    // The app gets the prompt's raw pointer, so m_prompt has to outlive m_app.
    m_app = std::make_unique<AppContext>(m_prompt.get());
    QVERIFY(m_app->storage().open().ok());
    const QList<QPair<QString, QString>> sites = {
        {"S1", "Deneme Sitesi"}, {"S2", "Ağaç Evleri"}, {"S3", "Zeytin Apartmanı"}};
    for (const auto &[code, name] : sites) {
        SiteRecord site;
        site.set("firma_kodu", code);
        site.set("firma_unvani_1", name);
        QVERIFY(SiteDirectory(m_app->storage()).createSite(site).ok());
        QVERIFY(m_app->session().enterSite(code).ok()); // makes the cash file
    }
    // Entering S1 last leaves it as the open site that the menu and maintenance tests start from.
    QVERIFY(m_app->session().enterSite("S1").ok());
    // Registered after the sites exist, so the screens are built with all three of them in place.
    m_app->registerSessionScreens();
    registerBackupScreens(*m_app);
}

void SiteListWindowTest::cleanup()
{
    // Read before the resets, because the prompt is destroyed below.
    const QString problems = m_prompt->problems();
    const int pending = m_prompt->pendingAnswers();
    m_app.reset();
    m_prompt.reset();
    m_folder.reset();
    // The checks come after every reset because a failing QVERIFY returns at once, and teardown
    // would otherwise be skipped.
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    QCOMPARE(pending, 0);
}

QStringList SiteListWindowTest::codesShown()
{
    QStringList codes;
    for (int r = 0; r < list()->model()->rowCount(); ++r)
        codes << list()->model()->item(r, 0)->text();
    return codes;
}

void SiteListWindowTest::selectCode(const QString &code)
{
    // indexOf gives -1 for a code that is not shown, and the QVERIFY then fails the test.
    const int row = int(codesShown().indexOf(code));
    QVERIFY(row >= 0);
    list()->grid()->setCurrentIndex(list()->model()->index(row, 0));
}

// Opens the site's data file on a connection of its own. -1 means it could not be opened, which is
// kept apart from a real count of 0.
int SiteListWindowTest::flatCount(const QString &code)
{
    ScopedConnection c;
    if (!c.open(Storage::siteDataPath(code)).ok())
        return -1;
    return scalar(c.database(), "SELECT count(*) FROM siciltablo").toInt();
}

void SiteListWindowTest::activate(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Waits until the window is reported active, so the key clicks that follow reach its
    // shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void SiteListWindowTest::listSortsByClickedColumn()
{
    list()->openForChoosing();
    QCOMPARE(list()->windowTitle(),
             QString("Tolvek Dalvira ve İşletme Defteri Programı  - Kayıtlı Site/Apartman "
                     "Listesi ve Yedekleme Ayarları"));
    QCOMPARE(list()->model()->headerData(0, Qt::Horizontal).toString(), QString("Site Kodu"));
    QCOMPARE(list()->model()->headerData(1, Qt::Horizontal).toString(),
             QString("Site/Apartman Adı"));
    QCOMPARE(codesShown(), QStringList({"S2", "S1", "S3"})); // Ağaç, Deneme, Zeytin
    // No direction before any header click: the opening order is by name.
    QCOMPARE(list()->sortDirection(), QString());

    // A click 5 pixels into the first header section sorts by the code column.
    QTest::mouseClick(
        list()->grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(list()->grid()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    // The first click on a column sorts it ascending.
    QCOMPARE(list()->sortDirection(), QString("ASC"));
    QCOMPARE(codesShown(), QStringList({"S1", "S2", "S3"}));
    // The same column again turns the sort to descending, here S3, S2, S1.
    list()->sortBy(0);
    QCOMPARE(list()->sortDirection(), QString("DESC"));
    QCOMPARE(codesShown(), QStringList({"S3", "S2", "S1"}));
    // Another column starts ascending again instead of keeping DESC.
    list()->sortBy(1);
    QCOMPARE(list()->sortDirection(), QString("ASC"));
    QCOMPARE(codesShown(), QStringList({"S2", "S1", "S3"}));
}

// Columns: the code of the current row before the search, the text typed, and the code that is
// current after Ara.
void SiteListWindowTest::search_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    // Rows by name: S2 Ağaç Evleri, S1 Deneme Sitesi, S3 Zeytin Apartmanı.
    QTest::newRow("upper-case dotted İ") << "S2"
                                         << "SİTESİ"
                                         << "S1";
    // "Ağaç Evleri" on the current row also holds an e, so finding S1 shows that the search starts
    // after the current row.
    QTest::newRow("next after the current row") << "S2"
                                                << "e"
                                                << "S1";
    // S3 is the last row, so the match on S2 is only found by going round to the first row.
    QTest::newRow("wraps from the last row") << "S3"
                                             << "ağaç"
                                             << "S2";
    QTest::newRow("dotless ı") << "S2"
                               << "APARTMANI"
                               << "S3";
    // The search goes round to the current row itself when no other row matches.
    QTest::newRow("only the current row matches") << "S1"
                                                  << "deneme"
                                                  << "S1";
    // With no match, the current row does not move.
    QTest::newRow("nothing matches: stays") << "S3"
                                            << "yok böyle"
                                            << "S3";
}

void SiteListWindowTest::search()
{
    QFETCH(QString, from);
    QFETCH(QString, text);
    QFETCH(QString, found);
    list()->openForChoosing();
    selectCode(from);
    list()->searchField()->setText(text);
    QTest::mouseClick(list()->button("Ara"), Qt::LeftButton);
    // currentRow indexes rows(), whose entries give the code of the chosen site.
    QCOMPARE(list()->rows()[list()->currentRow()].code(), found);
}

void SiteListWindowTest::chooseSiteForLogin()
{
    login()->show();
    QVERIFY(login()->chooseButton()->isEnabled());
    // The login's choose button opens the list in ChooseSite mode.
    QTest::mouseClick(login()->chooseButton(), Qt::LeftButton);
    QVERIFY(list()->isVisible());
    QCOMPARE(list()->mode(), SiteListWindow::Mode::ChooseSite);
    selectCode("S2");
    // F2 is a window shortcut, so the list must be the active window.
    activate(list());
    // F2 chooses the current row: the list closes and the login gets the site's code and name.
    QTest::keyClick(list()->grid(), Qt::Key_F2);
    QVERIFY(!list()->isVisible());
    QVERIFY(login()->isVisible());
    QCOMPARE(login()->codeField()->text(), QString("S2"));
    QCOMPARE(login()->nameLabel()->text(), QString("Ağaç Evleri"));
}

void SiteListWindowTest::changeSiteCommand()
{
    // Hidden first, so the login's visibility at the end comes only from the command.
    login()->hide();
    menu()->showForOpenSite();
    QVERIFY(menu()->isCommandEnabled("Site/Kasa Değiştir-Yedek Al"));
    QVERIFY(menu()->runCommand("Site/Kasa Değiştir-Yedek Al"));
    QVERIFY(list()->isVisible());
    QVERIFY(!menu()->isVisible());
    QVERIFY(!login()->isVisible()); // "H" while the menu hid
    // "E" makes closing the list bring the login back, as the last two checks show.
    QCOMPARE(menu()->showLoginOnHide, QString("E"));
    // KAPAT closes the list without choosing.
    QTest::mouseClick(list()->button("KAPAT"), Qt::LeftButton);
    QVERIFY(!list()->isVisible());
    QVERIFY(login()->isVisible());
}

// Answers go in order to the four questions listed in deleteSite, and each row stops at the answer
// that ends the dialogue. For example, Yes, No, Yes deletes the data file, and a fourth answer
// then decides the cash file.
void SiteListWindowTest::deleteSite_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("dataGone");
    QTest::addColumn<bool>("cashGone");
    using A = Answer;
    QTest::newRow("No to the first question") << QList<A>{A::No} << false << false;
    QTest::newRow("Yes to 'kesmek istermisiniz'") << QList<A>{A::Yes, A::Yes} << false << false;
    QTest::newRow("No to 'devam etmek'") << QList<A>{A::Yes, A::No, A::No} << false << false;
    QTest::newRow("deleted, cash file kept")
        << QList<A>{A::Yes, A::No, A::Yes, A::No} << true << false;
    QTest::newRow("deleted with its cash file")
        << QList<A>{A::Yes, A::No, A::Yes, A::Yes} << true << true;
}

void SiteListWindowTest::deleteSite()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, dataGone);
    QFETCH(bool, cashGone);
    // Matched to the answers by index, so the texts follow the order of the questions.
    const QStringList questions = {"Site bilgileri silinecektir. Eminmisiniz?",
                                   "İşlemi kesmek istermisiniz?", "İşleme devam etmek",
                                   "S3TUMK.mdb) da silinsin mi?"};
    // Only as many answers are enqueued as the row holds. A question that is never asked leaves an
    // answer pending, and cleanup fails on it.
    for (int i = 0; i < answers.size(); ++i)
        m_prompt->enqueue(answers[i], questions[i]);
    list()->openForChoosing();
    selectCode("S3");
    activate(list());
    // Ctrl+Delete on the grid starts the deletion of the current row's site.
    QTest::keyClick(list()->grid(), Qt::Key_Delete, Qt::ControlModifier);

    // Compared with absence, so true means the file was removed.
    QCOMPARE(!QFileInfo::exists(Storage::siteDataPath("S3")), dataGone);
    QCOMPARE(!QFileInfo::exists(Storage::siteCashPath("S3")), cashGone);
    QCOMPARE(codesShown().contains("S3"), !dataGone);
    if (dataGone) // the list's current row goes into the login
        QCOMPARE(login()->codeField()->text(), list()->rows()[list()->currentRow()].code());
}

// Columns: the menu command, the answers to its first question and to "SON UYARI", and whether
// anything is removed.
void SiteListWindowTest::deletionCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("deleted");
    using A = Answer;
    QTest::newRow("H: Yes, No deletes") << "Tüm Kayıtları Sil" << QList<A>{A::Yes, A::No} << true;
    QTest::newRow("E: Yes, No deletes")
        << "Üyeler Dışındaki Har. Sil" << QList<A>{A::Yes, A::No} << true;
    QTest::newRow("H: Yes to the last warning cancels")
        << "Tüm Kayıtları Sil" << QList<A>{A::Yes, A::Yes} << false;
    QTest::newRow("E: Cancel to the first question")
        << "Üyeler Dışındaki Har. Sil" << QList<A>{A::Cancel} << false;
}

void SiteListWindowTest::deletionCommands()
{
    QFETCH(QString, command);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, deleted);
    // "Tüm Kayıtları Sil" runs in All mode, and every other command in KeepFlats mode.
    const auto mode = command == "Tüm Kayıtları Sil" ? maintenance::DeletionMode::All
                                                     : maintenance::DeletionMode::KeepFlats;
    QSqlDatabase ana = m_app->storage().ana();
    // One row in each of four tables, so each count below is either 1 or 0.
    insert(ana, "siciltablo", {{"sicil_kodu", 1}});
    insert(ana, "sicilcarihar", {{"sicil_kodu", 1}, {"borc", 100.0}});
    insert(ana, "kasa.nakit", {{"borc_tutar", 100.0}});
    insert(ana, "gelirtur", {{"adi", "Aidat"}});
    // The first answer goes to the mode's own question, and any second one to the final warning.
    m_prompt->enqueue(answers[0], maintenance::deletionQuestion(mode));
    if (answers.size() > 1)
        m_prompt->enqueue(answers[1], "SON UYARI");
    menu()->showForOpenSite();
    QVERIFY(menu()->runCommand(command));

    ana = m_app->storage().ana();
    // Movements and cash rows are cleared in both modes.
    QCOMPARE(scalar(ana, "SELECT count(*) FROM sicilcarihar").toInt(), deleted ? 0 : 1);
    QCOMPARE(scalar(ana, "SELECT count(*) FROM kasa.nakit").toInt(), deleted ? 0 : 1);
    // Flats are removed only in All mode and stay in KeepFlats mode.
    QCOMPARE(scalar(ana, "SELECT count(*) FROM siciltablo").toInt(),
             deleted && mode == maintenance::DeletionMode::All ? 0 : 1);
    // Income types stay in every case.
    QCOMPARE(scalar(ana, "SELECT count(*) FROM gelirtur").toInt(), 1);
    if (deleted) {
        // After a deletion the deleted message is the last shown, and the app goes back to the
        // site list.
        QCOMPARE(m_prompt->lastText(), maintenance::deletedMessage());
        QVERIFY(list()->isVisible()); // back to site selection
        QVERIFY(!menu()->isVisible());
    } else {
        QVERIFY(menu()->isVisible());
    }
}

void SiteListWindowTest::unlistedSiteIsShownListedAgainAndDeleted()
{
    // Data files without a list row, as an interrupted run or a restore leaves them.
    for (const QString &code : {QStringLiteral("S2"), QStringLiteral("S3")})
        exec(m_app->storage().genel(), "DELETE FROM firmabilgi WHERE firma_kodu = ?", {code});
    list()->openForChoosing();
    // The listed S1 comes first, then the unlisted S2 and S3. rows() holds only the listed one.
    QCOMPARE(codesShown(), QStringList({"S1", "S2", "S3"})); // the listed first
    QCOMPARE(list()->rows().size(), 1);
    // An unlisted row shows its name followed by a space and the unlisted mark.
    QCOMPARE(list()->model()->item(1, 1)->text(),
             QString("Ağaç Evleri ") + SiteListWindow::unlistedMark());

    // "Listeye Geri Ekle" lists it from its own row and makes it the current row.
    selectCode("S2");
    // currentUnlisted gives the current row's index among the unlisted rows: 0 for S2.
    QCOMPARE(list()->currentUnlisted(), 0);
    QTest::mouseClick(list()->button("Listeye Geri Ekle"), Qt::LeftButton);
    QCOMPARE(list()->rows().size(), 2);
    QCOMPARE(list()->rows()[list()->currentRow()].code(), QString("S2"));
    QCOMPARE(list()->rows()[list()->currentRow()].name(), QString("Ağaç Evleri"));

    // Choosing an unlisted site asks first; listed, it goes into the login.
    m_prompt->enqueue(Answer::No, "listeye geri eklensin mi?");
    selectCode("S3");
    list()->chooseCurrent();
    QCOMPARE(list()->rows().size(), 2);
    // Yes lists S3 and passes it to the login with its name.
    m_prompt->enqueue(Answer::Yes, "\"S3\" kodlu site listede kayıtlı değil.");
    list()->chooseCurrent();
    QCOMPARE(login()->codeField()->text(), QString("S3"));
    QCOMPARE(login()->nameLabel()->text(), QString("Zeytin Apartmanı"));
    QVERIFY(SiteDirectory(m_app->storage()).findByCode("S3"));

    // Deleting one asks the deletion questions of a listed site.
    exec(m_app->storage().genel(), "DELETE FROM firmabilgi WHERE firma_kodu = ?", {"S3"});
    list()->openForChoosing();
    selectCode("S3");
    m_prompt->enqueue(Answer::Yes, "Site bilgileri silinecektir. Eminmisiniz?");
    m_prompt->enqueue(Answer::No, "İşlemi kesmek istermisiniz?");
    m_prompt->enqueue(Answer::Yes, "İşleme devam etmek");
    m_prompt->enqueue(Answer::Yes, "S3TUMK.mdb) da silinsin mi?");
    // The button runs the same four questions as Ctrl+Delete, and a final Yes removes the cash
    // file as well.
    QTest::mouseClick(list()->button("Seçili Siteyi Sil"), Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(Storage::siteDataPath("S3")));
    QVERIFY(!QFileInfo::exists(Storage::siteCashPath("S3")));
    // The two sites left, in name order: Ağaç, then Deneme.
    QCOMPARE(codesShown(), QStringList({"S2", "S1"}));
}

void SiteListWindowTest::flatCopyCommand()
{
    // Three flats, 1 to 3, in the open site S1.
    for (int n = 1; n <= 3; ++n)
        insert(m_app->storage().ana(), "siciltablo", {{"sicil_kodu", n}, {"adi", "Ümit"}});
    {
        ScopedConnection c;
        QVERIFY(c.open(Storage::siteDataPath("S2")).ok());
        // S2 already holds flat 2, so the copy runs into one duplicate.
        insert(c.database(), "siciltablo", {{"sicil_kodu", 2}});
    }
    menu()->showForOpenSite();
    m_prompt->enqueue(Answer::Yes, flatcopy::firstQuestion());
    QVERIFY(menu()->runCommand("Başka Siteye Üyeleri Aktar"));
    QVERIFY(list()->isVisible());
    // The command opens the list in FlatCopy mode, so the next choice picks a target and not a
    // site to log in.
    QCOMPARE(list()->mode(), SiteListWindow::Mode::FlatCopy);

    m_prompt->enqueue(Answer::Yes, flatcopy::targetQuestion("S1", "S2"));
    selectCode("S2");
    const QPoint cell = list()->grid()->visualRect(list()->grid()->currentIndex()).center();
    // A double-click on the centre of the current row's cell chooses S2 as the target.
    QTest::mousePress(list()->grid()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list()->grid()->viewport(), Qt::LeftButton, {}, cell);
    QVERIFY(!list()->isVisible());
    // Once the copy is done the mode is back to ChooseSite.
    QCOMPARE(list()->mode(), SiteListWindow::Mode::ChooseSite);
    // Its own flat 2 plus the copied 1 and 3 make 3. The duplicate is reported, not added twice.
    QCOMPARE(flatCount("S2"), 3);
    const auto &shown = m_prompt->shown();
    // Two questions, the duplicate report and the done message.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[2].text, flatcopy::duplicateMessage(2));
    QCOMPARE(shown[3].text, flatcopy::doneMessage());
}

void SiteListWindowTest::flatCopyClosedWithoutChoice()
{
    insert(m_app->storage().ana(), "siciltablo", {{"sicil_kodu", 1}});
    menu()->showForOpenSite();
    m_prompt->enqueue(Answer::Yes, flatcopy::firstQuestion());
    QVERIFY(menu()->runCommand("Başka Siteye Üyeleri Aktar"));
    activate(list());
    // F10 closes the list without a choice.
    QTest::keyClick(list()->grid(), Qt::Key_F10);
    QVERIFY(!list()->isVisible());
    QCOMPARE(list()->mode(), SiteListWindow::Mode::ChooseSite);
    // Choosing afterwards is a plain choice for the login, no copy.
    list()->openForChoosing();
    selectCode("S2");
    list()->chooseCurrent();
    // 0 shows that choosing after the close copied nothing into S2.
    QCOMPARE(flatCount("S2"), 0);
    QCOMPARE(login()->codeField()->text(), QString("S2"));
}

void SiteListWindowTest::automaticBackupPanel()
{
    IniFile ini(BackupSettings::path());
    ini.setValue("OtoYedekler", "SonOtoYedek", "/mnt/yedek/");
    ini.setValue("OtoYedekler", "YedekGun", "7");
    ini.setValue("OtoYedekler", "YedekAl", "1");
    ini.setValue("OtoYedekler", "OtoGunluk", "2");
    ini.setValue("OtoYedekler", "TarihOtoGun", "3");
    ini.setValue("OtoYedekler", "TarihOtoAy", "2");
    ini.setValue("OtoYedekler", "TarihOtoYil", "2025");
    QVERIFY(ini.save().ok());

    // Built directly on the stack, apart from the registered screen. It reads the saved settings
    // when constructed.
    SiteListWindow window(*m_app);
    QCOMPARE(window.autoFolderField()->text(), QString("/mnt/yedek/"));
    QCOMPARE(window.autoDaysField()->text(), QString("7"));
    QVERIFY(window.autoBackupBox()->isChecked());
    QVERIFY(!window.dailyBackupBox()->isChecked());
    // Day, month and year are shown together as dd.MM.yyyy: 3, 2 and 2025 give 03.02.2025.
    QCOMPARE(window.lastBackupField()->text(), QString("03.02.2025"));
    QVERIFY(window.lastBackupField()->isReadOnly());

    // The days take up to three digits only.
    window.autoDaysField()->clear();
    // Letters are refused and digits stop at three: "1a2b34" gives "123".
    QTest::keyClicks(window.autoDaysField(), "1a2b34");
    QCOMPARE(window.autoDaysField()->text(), QString("123"));

    QString offered;
    // Only the third, folder chooser is replaced. It records the folder it is offered and answers
    // with m_out.
    window.setFileDialogs({nullptr, nullptr, [&](const QString &folder) {
                               offered = folder;
                               return m_out.path();
                           }});
    window.dailyBackupBox()->setChecked(true);
    QTest::mouseClick(window.button("Otomatik Yedek Adresini Bul"), Qt::LeftButton);
    QCOMPARE(offered, QString("/mnt/yedek/"));
    // The chosen folder is kept with a trailing slash.
    QCOMPARE(window.autoFolderField()->text(), m_out.path() + "/");
    // Choosing the folder saves the settings, so the typed days and the box checked just before
    // are stored as well.
    BackupSettings s = BackupSettings::load();
    QCOMPARE(s.autoFolder, m_out.path() + "/");
    QCOMPARE(s.autoDays, QString("123"));
    QVERIFY(s.autoEnabled);
    QVERIFY(s.dailyEnabled);

    window.autoBackupBox()->setChecked(false);
    QTest::mouseClick(window.button("Oto.Yed.Ayarlarını Sakla"), Qt::LeftButton);
    // Read again from disk to see what the save button wrote.
    QVERIFY(ini.load());
    // Unchecked is written as "2" and checked as "1", the same values the panel read at the start.
    QCOMPARE(ini.value("OtoYedekler", "YedekAl"), QString("2"));
    QCOMPARE(ini.value("OtoYedekler", "OtoGunluk"), QString("1"));
}

void SiteListWindowTest::backupAndRestoreCommands()
{
    list()->openForChoosing();
    QString offeredName;
    QStringList opened;
    // Save and open dialogs are replaced. A filter holding "ydk" gets the single-site archive and
    // any other filter the all-sites zip.
    list()->setFileDialogs(
        {[&](const QString &, const QString &, const QString &filter, const QString &proposed) {
             offeredName = proposed;
             return m_out.filePath(filter.contains("ydk") ? "tek.ydk" : "tum.zip");
         },
         [&](const QString &title, const QString &, const QString &filter) {
             opened << title;
             return m_out.filePath(filter.contains("ydk") ? "tek.ydk" : "tum.zip");
         },
         nullptr});

    selectCode("S2");
    QTest::mouseClick(list()->button("Site Yedek Al"), Qt::LeftButton);
    // The name offered comes from the site code and today's date.
    QCOMPARE(offeredName, backup::singleSiteArchiveName("S2", QDate::currentDate()));
    QCOMPARE(m_prompt->lastText(), backup::singleSiteSuccessMessage("S2"));
    QStringList names;
    // The archive opens with the site archive password and holds one entry, S2.mdb.
    QVERIFY(verifyArchive(m_out.filePath("tek.ydk"), backup::kSiteArchivePassword, &names).ok());
    QCOMPARE(names, QStringList{"S2.mdb"});
    // The folder used is remembered for the next single-site backup.
    QCOMPARE(QDir(BackupSettings::load().lastSingleFolder), QDir(m_out.path()));

    activate(list());
    // Ctrl+Alt+T backs up all sites.
    QTest::keyClick(list()->grid(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(offeredName, backup::allSitesArchiveName(QDate::currentDate()));
    QCOMPARE(m_prompt->lastText(), backup::allSitesSuccessMessage());
    QVERIFY(QFileInfo::exists(m_out.filePath("tum.zipGen")));

    // The single-site restore asks nothing and needs no password from the user.
    {
        ScopedConnection c;
        QVERIFY(c.open(Storage::siteDataPath("S2")).ok());
        insert(c.database(), "siciltablo", {{"sicil_kodu", 99}});
    }
    QCOMPARE(flatCount("S2"), 1);
    QTest::mouseClick(list()->button("Tek Site Geri Yükle"), Qt::LeftButton);
    // Restoring a single site asks only for the file.
    QCOMPARE(opened.last(), QString("Tolvek Dalvira Yedek"));
    QCOMPARE(flatCount("S2"), 0);

    // No to the question: no dialog, nothing restored.
    m_prompt->enqueue(Answer::No, "Yedekten yükleme sonucu");
    // Counted before the click, so the check after it shows the No answer opened no dialog.
    const qsizetype dialogs = opened.size();
    QTest::mouseClick(list()->button("Tüm Siteleri Geri Yükle"), Qt::LeftButton);
    QCOMPARE(opened.size(), dialogs);
    m_prompt->enqueue(Answer::Yes, "Yedekten yükleme sonucu");
    QTest::mouseClick(list()->button("Tüm Siteleri Geri Yükle"), Qt::LeftButton);
    QCOMPARE(opened.last(), QString("Tolvek Yedek"));
    const ScriptedPrompt::Shown *last = m_prompt->lastShown();
    QVERIFY2(last, "no message was shown");
    QVERIFY2(last->kind == MessageKind::Information, qPrintable(m_prompt->lastText()));
    // After restoring all sites, S1 is still the open site and the list shows all three.
    QCOMPARE(m_app->storage().siteCode(), QString("S1"));
    QCOMPARE(codesShown().size(), 3);
}

void SiteListWindowTest::programEndReportsMissingFolder()
{
    // Points automatic backups at a "yok/" folder that does not exist under the program folder.
    QVERIFY(BackupSettings::saveAutoSettings(m_folder->path() + "yok/", "1", true, false).ok());
    // Storage is closed before the backups, as at the end of the program.
    m_app->storage().close();
    runAutomaticBackups(*m_app);
    // The missing folder gives exactly one message, the folder-missing one.
    QCOMPARE(m_prompt->shown().size(), 1);
    QCOMPARE(m_prompt->lastText(), backup::automaticFolderMissingMessage());
}

// The closing backups take seconds on a large site: they run behind the wait window, which
// follows them file by file and ends with their outcome.
void SiteListWindowTest::programEndBackupsShowTheirProgress()
{
    QVERIFY(BackupSettings::saveAutoSettings(m_folder->path(), "1", true, true).ok());
    m_app->storage().close();
    runAutomaticBackups(*m_app);
    // A successful run shows no message at all. Its outcome is left in the wait window.
    QVERIFY2(m_prompt->shown().isEmpty(), qPrintable(m_prompt->lastText()));
    const WaitWindow *wait = m_app->wait();
    QVERIFY(!wait->isVisible());
    QCOMPARE(wait->statusText(), QStringLiteral("Yedekleme tamamlandı."));
    const int files = int(backup::siteDatabaseFiles().size());
    // The counter ends at n/n, where n is the number of site database files.
    QCOMPARE(wait->counterLine(), QStringLiteral("Yedeklenen dosya :%1/%1").arg(files));
    QVERIFY(QFileInfo::exists(backup::rotatingArchivePath(2)));
}

// QTEST_MAIN creates the application and runs the private slots in order, calling init before each
// and cleanup after each.
QTEST_MAIN(SiteListWindowTest)
#include "tst_sitelistwindow.moc"
