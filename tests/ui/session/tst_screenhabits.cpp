// Habits every site screen shares, checked over the whole program's screens: the site label in
// the status bar (refreshed when the site's name is saved), Enter answering a message box or a
// file dialog opened from a screen, and hand-offs to other programs that never fail silently.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListWindow.h"
#include "balances/TwelveMonthWindow.h"
#include "cash/register/CashRegisterWindow.h"
#include "common/FileOpener.h"
#include "common/MessageBoxPrompt.h"
#include "common/ScriptedPrompt.h"
#include "common/SiteStatusBar.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "flats/FlatRecordWindow.h"
#include "interest/report/InterestReportWindow.h"
#include "ledger/StatementMail.h"
#include "ledger/StatementScreens.h"
#include "ledger/StatementWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "session/ProgramScreens.h"
#include "session/SiteInfoWindow.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace dalvira;

namespace {

// Screens whose status bar has the version in its second panel and the site in its third.
const QStringList kVersionScreens = {
    BalanceListWindow::kScreenName, InterestReportWindow::kScreenName,
    CashRegisterWindow::kScreenName, TwelveMonthWindow::kScreenName};

void type(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Presses Enter, the way a user does, in the window that will be modal next; what is still open
// a while later is closed (so a broken Enter fails the test instead of hanging it) and reported.
class EnterPresser
{
public:
    EnterPresser()
    {
        QTimer::singleShot(0, &m_context, [this] { pressEnter(20); });
    }
    bool stuck() const { return m_stuck; }
    QString answeredIn() const { return m_title; }

private:
    void pressEnter(int triesLeft)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (triesLeft > 0)
                QTimer::singleShot(50, &m_context,
                                   [this, triesLeft] { pressEnter(triesLeft - 1); });
            return;
        }
        m_title = modal->windowTitle();
        // Active with its own focus, as on a desktop (the offscreen platform leaves it to us).
        QApplication::setActiveWindow(modal);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : modal, Qt::Key_Return);
        QTimer::singleShot(1000, modal, [this, modal] {
            m_stuck = modal->isVisible();
            modal->close();
        });
    }
    QObject m_context; // ends the pending presses with the presser
    bool m_stuck = false;
    QString m_title;
};

} // namespace

class ScreenHabitsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everySiteScreenShowsTheSiteLabel();
    void enterAnswersAMessageBoxOpenedFromAScreen_data();
    void enterAnswersAMessageBoxOpenedFromAScreen();
    void enterAcceptsAFileDialogOpenedFromAScreen();
    void failedHandOffShowsTheMessageAndThePlace_data();
    void failedHandOffShowsTheMessageAndThePlace();

private:
    MainMenu *menu() { return m_app->screens().screen<MainMenu>(AppContext::kMainMenu); }

    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
};

void ScreenHabitsTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    const QSqlDatabase db = m_app->storage().ana();
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 1},
            {QStringLiteral("adi"), QStringLiteral("ALİ")},
            {QStringLiteral("soyadi"), QStringLiteral("YILMAZ")}});
    insert(db, QStringLiteral("sicilcarihar"),
           {{QStringLiteral("sicil_kodu"), 1},
            {QStringLiteral("adi_soyadi"), QStringLiteral("ALİ YILMAZ")},
            {QStringLiteral("islem_tarihi"), QDate::currentDate().toString(Qt::ISODate)},
            {QStringLiteral("borc"), 100.0},
            {QStringLiteral("alacak"), 0.0},
            {QStringLiteral("para_cinsi"), QStringLiteral("TL")},
            {QStringLiteral("aidat_turu"), QStringLiteral("Aidat")}});
    registerProgramScreens(*m_app);
    m_app->screens().createAll();
    m_app->onProgramEnd = {};
}

void ScreenHabitsTest::cleanup()
{
    FileOpener::setRunner({});
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void ScreenHabitsTest::everySiteScreenShowsTheSiteLabel()
{
    const QString label = m_app->session().siteLabel;
    QCOMPARE(label, QStringLiteral("  S1 - Deneme Sitesi"));
    const auto screens = m_app->screens().siteBoundScreens();
    QVERIFY(screens.size() >= 8);
    for (const auto &[name, screen] : screens) {
        screen->show();
        const SiteStatusBar *bar = SiteStatusBar::of(screen);
        QVERIFY2(bar, qPrintable(name + QStringLiteral(" has no site status bar")));
        QVERIFY2(bar->isVisibleTo(screen), qPrintable(name));
        const bool version = kVersionScreens.contains(name);
        QCOMPARE(bar->sitePanel(), version ? 3 : 2);
        QStringList expected{QString(), label};
        if (version)
            expected.insert(1, QStringLiteral("Vers. 4.0 Güncelleme: 4"));
        QCOMPARE(bar->panelTexts(), expected);
    }

    // Saving the open site's name shows the new label at once, on shown and hidden screens.
    const QString shownName = screens.first().first;
    for (const auto &[name, screen] : screens) {
        if (name != shownName && name != AppContext::kSiteInfo)
            screen->hide();
    }
    auto *info = m_app->screens().screen<SiteInfoWindow>(AppContext::kSiteInfo);
    info->showCurrent();
    QLineEdit *name = info->field(QStringLiteral("firma_unvani_1"));
    name->selectAll();
    type(name, QStringLiteral("Yeni Ad"));
    m_prompt->enqueue(Answer::Yes, SiteInfoWindow::saveQuestion());
    QVERIFY(info->save());
    const QString renamed = QStringLiteral("  S1 - Yeni Ad");
    QCOMPARE(m_app->session().siteLabel, renamed);
    for (const auto &[screenName, screen] : screens)
        QVERIFY2(SiteStatusBar::of(screen)->siteLabel() == renamed, qPrintable(screenName));
}

void ScreenHabitsTest::enterAnswersAMessageBoxOpenedFromAScreen_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<int>("expected");
    QTest::newRow("Kayıt silinsin mi? (Evet)")
        << int(QuestionButtons::YesNoCancel) << int(Answer::Yes) << int(Answer::Yes);
    QTest::newRow("question whose default is Hayır")
        << int(QuestionButtons::YesNo) << int(Answer::No) << int(Answer::No);
}

// Every site screen, the flat record first among them: one Enter answers the box with its
// default button, as on any message box (the focus-moving Enter of the screen stays out).
void ScreenHabitsTest::enterAnswersAMessageBoxOpenedFromAScreen()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultAnswer);
    QFETCH(int, expected);
    QVERIFY(menu()->runCommand(QStringLiteral("Daire Girişi")));
    const auto screens = m_app->screens().siteBoundScreens();
    QVERIFY(m_app->screens().existing(FlatRecordWindow::kScreenName));
    for (const auto &[name, screen] : screens) {
        screen->show();
        screen->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(screen), qPrintable(name));
        MessageBoxPrompt boxes(screen);
        {
            EnterPresser enter;
            const Answer answer = boxes.question(kCaption, QStringLiteral("Kayıt silinsin mi?"),
                                                 QuestionButtons(buttons), Answer(defaultAnswer));
            QVERIFY2(!enter.stuck(), qPrintable(name + QStringLiteral(": Enter left it open")));
            QCOMPARE(enter.answeredIn(), kCaption);
            QVERIFY2(answer == Answer(expected), qPrintable(name));
        }
        {
            // A message with only "Tamam" closes with one Enter, on whichever screen.
            EnterPresser enter;
            boxes.warning(kCaption, QStringLiteral("Daire Sahibi TC Kimlik Numarası Hatalıdır."));
            QVERIFY2(!enter.stuck(), qPrintable(name + QStringLiteral(": warning stayed open")));
        }
        screen->hide();
    }
}

void ScreenHabitsTest::enterAcceptsAFileDialogOpenedFromAScreen()
{
    QVERIFY(menu()->runCommand(QStringLiteral("Daire Girişi")));
    QWidget *screen = m_app->screens().existing(FlatRecordWindow::kScreenName);
    QVERIFY(QTest::qWaitForWindowActive(screen));
    QFileDialog dialog(screen, QStringLiteral("Tolvek Yedek"), m_program->path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("yedek.zip"));
    EnterPresser enter;
    const int result = dialog.exec();
    QVERIFY(!enter.stuck());
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), QStringLiteral("yedek.zip"));
}

void ScreenHabitsTest::failedHandOffShowsTheMessageAndThePlace_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    const int none = int(FileOpener::Outcome::NoHandler);
    const int failed = int(FileOpener::Outcome::Failed);
    const QString reason = QStringLiteral("xdg-open: no method available");
    QTest::newRow("statement export, no program")
        << "Excel'e Aktar" << none
        << "Excel dökümü alabilmek için Excel Programı kurulu olmalıdır!\n\rDosya: ";
    QTest::newRow("statement export, program failed")
        << "Excel'e Aktar" << failed << "Excel açılamadı. Sistem Mesajı: " + reason + "\n\rDosya: ";
    QTest::newRow("flat list export")
        << "EXCEL'E AKT." << none << "Excel açılamadı. Sistem Mesajı: " + reason + "\n\rDosya: ";
    QTest::newRow("mail") << "Mail Olarak Gönder" << failed << "Dosya açılamadı: ";
    QTest::newRow("user guide") << "Kullanım Kılavuzu" << none << "Dosya açılamadı: ";
}

// The opener itself fails (as xdg-open does on a machine without a program for the file); the
// user is told, with the message of that screen and where the file was written.
void ScreenHabitsTest::failedHandOffShowsTheMessageAndThePlace()
{
    QFETCH(QString, command);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QStringList handedOff;
    FileOpener::setRunner([&](const QString &program, const QStringList &arguments) {
        handedOff << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return FileOpener::HandOff{FileOpener::Outcome(outcome),
                                   QStringLiteral("xdg-open: no method available")};
    });
    QString place;
    if (command == QLatin1String("EXCEL'E AKT.")) {
        QVERIFY(menu()->runCommand(QStringLiteral("Kayıtlı Daire Listeleri")));
        FlatListWindow *list = flatListWindow(*m_app);
        QTest::mouseClick(list->button(command), Qt::LeftButton);
        place = list->lastExportPath();
    } else if (command == QStringLiteral("Kullanım Kılavuzu")) {
        QVERIFY(menu()->runCommand(command));
        place = GetPathPath() + QStringLiteral("Dalvira_Kullanim.pdf");
    } else {
        openFlatStatement(*m_app, 1);
        StatementWindow *statement = statementWindow(*m_app);
        const bool mail = command == QStringLiteral("Mail Olarak Gönder");
        statement->runReport(mail ? StatementWindow::MailEntry
                                  : StatementWindow::SpreadsheetExport);
        place = mail ? statementMailAttachmentPath() : statement->lastExportPath();
    }
    QCOMPARE(handedOff.size(), 1);
    QVERIFY2(QFileInfo::exists(place), qPrintable(place));
    QVERIFY(!m_prompt->shown().isEmpty());
    const QString shown = m_prompt->lastText();
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QVERIFY2(shown.contains(QDir::toNativeSeparators(QFileInfo(place).absoluteFilePath())),
             qPrintable(shown));
    // Exports stay in the program folder's own folder for them, not the temporary folder.
    if (command.contains(QLatin1String("EXCEL")) || command == QLatin1String("Excel'e Aktar"))
        QCOMPARE(QFileInfo(place).absolutePath() + QLatin1Char('/'), exportFolder());
}

QTEST_MAIN(ScreenHabitsTest)
#include "tst_screenhabits.moc"
