// The SMS list screen opened from the balance list: the settings file loaded on opening, kept
// and reloaded, the amount fields, the sheet made with the balance list's settings and the
// screen's choices; and the balance list's four repairs with their questions and the list
// shown again afterwards.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "balances/maintenance/BalanceMaintenance.h"
#include "balances/sms/SmsListWindow.h"
#include "balances/sms/SmsScreens.h"
#include "common/AmountEdit.h"
#include "common/ScriptedPrompt.h"
#include "session/AppContext.h"
#include "session/ProgramScreens.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace dalvira;

namespace {

// Writes the bytes over any existing file. QVERIFY and QCOMPARE return only from this helper, so
// on a failed open or a short write the calling test carries on, but it is already marked failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Sends a FocusOut straight to the field, so it reacts as if the user tabbed away without the
// window needing real focus. This is how the amount fields are made to format on leaving.
void leave(QWidget *field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// The FocusIn counterpart of leave(), giving a field the entering side of a focus change without
// real window focus.
void enter(QWidget *field)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &in);
}

} // namespace

// initTestCase builds one ScreenTestProgram that every test function shares. init() then empties
// the movement and register tables, deletes the settings file and resets both screens, so each
// function starts from the same state.
class SmsListWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void openingLoadsTheFile();
    void keepAndReload();
    void amountFields();
    void sheetFromTheBalanceList();
    void repairsAreOffered();
    void missingCurrency();
    void allCurrenciesToTl();
    void blanksAndInterestFlags();

private:
    // Looked up by object name on the balance list. It returns null if no such child exists, and
    // callers use the result without checking.
    QComboBox *currencyBox() const
    {
        return m_balances->findChild<QComboBox *>(QStringLiteral("PB"));
    }
    // The file name is joined directly to path() with no separator added between them.
    QString settingsPath() const { return m_program->path() + QStringLiteral("SMSAciklama.sms"); }
    QStringList column(const QString &name) const;
    // interest defaults to 0; pass QVariant() to store NULL in faiz_id.
    void movement(int flat, const QVariant &holder, double debit, const QVariant &currency,
                  const QVariant &interest = 0);

    // Owns the whole application; the two window pointers below belong to it and stay valid only
    // until cleanupTestCase resets it.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    BalanceListWindow *m_balances = nullptr;
    SmsListWindow *m_window = nullptr;
};

// start() returns an empty string on success and an error text otherwise. Screens must be
// registered before the window getters can find them. The report date 31.05.2024 is the date
// printed in the sheet's title and messages.
void SmsListWindowTest::initTestCase()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    AppContext &app = m_program->app();
    registerProgramScreens(app);
    m_balances = balanceListWindow(app);
    m_window = smsListWindow(app);
    QVERIFY(m_balances && m_window);
    m_balances->setReportDate(QDate(2024, 5, 31));
}

// The prompt problems are read before the reset, because the program owns the prompt. They are
// checked afterwards, so teardown happens even when the check fails.
void SmsListWindowTest::cleanupTestCase()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Runs before every test function. Flats 1 and 2 get different owner and resident names, so the
// owner and resident choices give different text.
void SmsListWindowTest::init()
{
    const QSqlDatabase db = m_program->app().storage().ana();
    exec(db, QStringLiteral("DELETE FROM sicilcarihar"));
    exec(db, QStringLiteral("DELETE FROM siciltablo"));
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 1},
            {QStringLiteral("adi"), QStringLiteral("Ali")},
            {QStringLiteral("soyadi"), QStringLiteral("Veli")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Can")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("Işık")}});
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 2},
            {QStringLiteral("adi"), QStringLiteral("Ayşe")},
            {QStringLiteral("soyadi"), QStringLiteral("Öz")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Elif")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("Kara")}});
    // Removing a missing file just returns false, so this also works on the first run.
    QFile::remove(settingsPath());
    m_program->prompt().clear();
    m_window->hide();
    // Settings, addressee, restriction, currency and list kind are put back to the values each
    // test assumes. Tests change them freely, for example to Owner, GeneralDetail or a ticked
    // restriction.
    m_window->setSettings(SmsSettings{});
    m_window->addresseeChoice(SmsAddressee::Resident)->setChecked(true);
    m_balances->findChild<QCheckBox *>(QStringLiteral("PBKisitla"))->setChecked(false);
    currencyBox()->setEditText(QStringLiteral("TL"));
    m_balances->kindChoice(BalanceListKind::GeneralFlat)->setChecked(true);
}

// The same holder goes into both name columns, so owner and resident lists agree. The date falls
// before the 31.05.2024 report date, and credit is 0, so the debit alone is the balance.
void SmsListWindowTest::movement(int flat, const QVariant &holder, double debit,
                                 const QVariant &currency, const QVariant &interest)
{
    insert(m_program->app().storage().ana(), QStringLiteral("sicilcarihar"),
           {{QStringLiteral("sicil_kodu"), flat},
            {QStringLiteral("adi_soyadi"), holder},
            {QStringLiteral("oturan_adi_soyadi"), holder},
            {QStringLiteral("islem_tarihi"), QStringLiteral("2024-05-01")},
            {QStringLiteral("borc"), debit},
            {QStringLiteral("alacak"), 0.0},
            {QStringLiteral("para_cinsi"), currency},
            {QStringLiteral("faiz_id"), interest},
            {QStringLiteral("aidat_turu"), QStringLiteral("Aidat")}});
}

// One column of every movement, in the order written; NULL as "<null>".
QStringList SmsListWindowTest::column(const QString &name) const
{
    // Rows come back ordered by cid, the insertion order, so expected lists follow the order of
    // the movement() calls. name must be one of the four selected columns.
    QStringList values;
    for (const QVariantList &row :
         test::readRows(m_program->app().storage().ana(),
                        QStringLiteral("SELECT adi_soyadi, oturan_adi_soyadi, para_cinsi, faiz_id "
                                       "FROM sicilcarihar ORDER BY cid"))) {
        const int i =
            QStringList{"adi_soyadi", "oturan_adi_soyadi", "para_cinsi", "faiz_id"}.indexOf(name);
        values << (row.at(i).isNull() ? QStringLiteral("<null>") : row.at(i).toString());
    }
    return values;
}

void SmsListWindowTest::openingLoadsTheFile()
{
    writeFile(settingsPath(), QByteArray("Sayın üyemiz\r\n\r\nödeyiniz\r\nİcra\r\ntakibi\r\n"
                                         "başlar\r\n2.500,5\r\n100\r\n"));
    QPushButton *sms = m_balances->button(QStringLiteral("SMS RAPORU"));
    QVERIFY(sms && sms->isEnabled());
    sms->click();
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tolvek Dalvira - SMS Raporu"));
    QCOMPARE(m_window->textLine(0, 0)->text(), QStringLiteral("Sayın üyemiz"));
    QCOMPARE(m_window->textLine(0, 1)->text(), QString());
    QCOMPARE(m_window->textLine(1, 2)->text(), QStringLiteral("başlar"));
    QCOMPARE(m_window->thresholdField()->text(), QStringLiteral("2.500,50"));
    QCOMPARE(m_window->minimumField()->text(), QStringLiteral("100,00"));

    // Typed but not kept: the next opening shows the file again.
    m_window->textLine(0, 0)->setText(QStringLiteral("değişti"));
    // Hiding and reopening reads the file again, which replaces the typed "değişti".
    m_window->hide();
    sms->click();
    QCOMPARE(m_window->textLine(0, 0)->text(), QStringLiteral("Sayın üyemiz"));

    // Without a file the screen keeps what it holds.
    QVERIFY(QFile::remove(settingsPath()));
    m_window->hide();
    sms->click();
    QCOMPARE(m_window->textLine(0, 0)->text(), QStringLiteral("Sayın üyemiz"));
}

void SmsListWindowTest::keepAndReload()
{
    m_window->open();
    m_window->textLine(0, 0)->setText(QStringLiteral("Genel"));
    m_window->textLine(1, 1)->setText(QStringLiteral("Büyük borç"));
    m_window->thresholdField()->setValue(1000);
    m_window->button(QStringLiteral("Açıklama Sakla"))->click();
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("Genel\r\n\r\n\r\n\r\nBüyük borç\r\n\r\n1.000,00\r\n,00\r\n"));
    file.close();

    // The fields are emptied first, so the values that come back can only have come from the file.
    m_window->textLine(0, 0)->clear();
    m_window->thresholdField()->clear();
    m_window->button(QStringLiteral("Açıklama Yükle"))->click();
    QCOMPARE(m_window->textLine(0, 0)->text(), QStringLiteral("Genel"));
    QCOMPARE(m_window->textLine(1, 1)->text(), QStringLiteral("Büyük borç"));
    QCOMPARE(m_window->thresholdField()->text(), QStringLiteral("1.000,00"));
}

// Typing "12a5x0,5" drops the letters and groups thousands with a dot, giving "1.250,5". Leaving
// the field pads it to two decimals.
void SmsListWindowTest::amountFields()
{
    m_window->open();
    AmountEdit *threshold = m_window->thresholdField();
    threshold->clear();
    enter(threshold);
    QTest::keyClicks(threshold, QStringLiteral("12a5x0,5"));
    QCOMPARE(threshold->text(), QStringLiteral("1.250,5"));
    leave(threshold);
    QCOMPARE(threshold->text(), QStringLiteral("1.250,50"));
    // Entering and leaving keeps the kuruş.
    enter(threshold);
    leave(threshold);
    QCOMPARE(m_window->settings().threshold, QStringLiteral("1.250,50"));
}

// There are three movements: flat 1 owes 1500 TL and 200 USD, and flat 2 owes 40 TL. The threshold
// is 1000 and the minimum is 50.
void SmsListWindowTest::sheetFromTheBalanceList()
{
    movement(1, QStringLiteral("Ali Veli"), 1500, QStringLiteral("TL"));
    movement(1, QStringLiteral("Ali Veli"), 200, QStringLiteral("USD"));
    movement(2, QStringLiteral("Ayşe Öz"), 40, QStringLiteral("TL"));
    m_window->open();
    m_window->textLine(0, 0)->setText(QStringLiteral("Lütfen ödeyiniz."));
    m_window->textLine(1, 0)->setText(QStringLiteral("Yasal işlem "));
    m_window->textLine(1, 1)->setText(QStringLiteral("başlatılacaktır."));
    m_window->thresholdField()->setValue(1000);
    m_window->minimumField()->setValue(50);
    m_window->addresseeChoice(SmsAddressee::Owner)->setChecked(true);
    // The balance list shows the general detail list, restricted to TL.
    m_balances->kindChoice(BalanceListKind::GeneralDetail)->setChecked(true);
    m_balances->findChild<QCheckBox *>(QStringLiteral("PBKisitla"))->setChecked(true);

    // QTemporaryDir deletes the folder when the test returns. The openExportFile hook is replaced
    // so the sheet's path is only recorded and no outside program is started.
    QTemporaryDir folder;
    m_window->setExportFolder(folder.path());
    QString opened;
    m_window->openExportFile = [&opened](const QString &path) {
        opened = path;
        return Result::success();
    };
    // The 1500 TL debt is over the threshold of 1000. The message in row 7 carries the second
    // group's lines ("Yasal işlem " + "başlatılacaktır."), not the first group's line.
    m_window->button(QStringLiteral("SMS EXCEL RAPORU OLUŞTUR"))->click();
    QVERIFY(!opened.isEmpty());
    QVERIFY(opened.startsWith(folder.path()));
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(opened, grid)));
    QCOMPARE(grid.cell(4, 1), QStringLiteral("31.05.2024 Tarihi İtibarı İle Tüm Daire Hesap "
                                             "Bakiyeleri - TL"));
    QCOMPARE(grid.cell(6, 6), QStringLiteral("Daire Sahibi"));
    // Flat 2 owes 40, below the minimum of 50; the USD debt is outside the restriction.
    QCOMPARE(grid.cell(7, 2), QStringLiteral("1"));
    QCOMPARE(grid.cell(7, 14), QStringLiteral("Sn.Ali Veli 31.05.2024 tarihli 1.500,00 TL aidat "
                                              "borcunuz bulunmaktadır. Yasal işlem "
                                              "başlatılacaktır."));
    QVERIFY(grid.cell(8, 2).isEmpty());
    QCOMPARE(grid.cell(9, 7), QStringLiteral("TOPLAM TUTARLAR"));
    // The balance list itself is left as it was.
    QVERIFY(m_balances->kindChoice(BalanceListKind::GeneralDetail)->isChecked());
    // The texts were kept before the sheet was made.
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("Lütfen ödeyiniz.\r\n"));
}

// All four repair actions must exist on the balance list's popup and be enabled. The first one
// must also carry Ctrl+Alt+P.
void SmsListWindowTest::repairsAreOffered()
{
    for (const QString &caption :
         {QStringLiteral("Eksik Para Birimi Aktar"), QStringLiteral("Fazla Boşluk Sil"),
          QStringLiteral("Faiz Olmayanları Ayarla"),
          QStringLiteral("Hareketlerin Para Birimini TL Olarak Aktar")}) {
        QAction *a = m_balances->popupAction(caption);
        QVERIFY2(a && a->isEnabled(), qPrintable(caption));
    }
    QCOMPARE(m_balances->popupAction(QStringLiteral("Eksik Para Birimi Aktar"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
}

// One movement has a NULL currency and one has TL. Only the NULL one may receive the typed
// currency.
void SmsListWindowTest::missingCurrency()
{
    movement(1, QStringLiteral("Ali Veli"), 100, QVariant());
    movement(1, QStringLiteral("Ali Veli"), 100, QStringLiteral("TL"));
    ScriptedPrompt &prompt = m_program->prompt();
    QAction *action = m_balances->popupAction(QStringLiteral("Eksik Para Birimi Aktar"));

    // No currency typed: refused before any question, nothing written.
    currencyBox()->setEditText(QString());
    action->trigger();
    QVERIFY(prompt.lastShown());
    QCOMPARE(prompt.lastShown()->kind, MessageKind::Warning);
    QCOMPARE(prompt.lastText(), BalanceMaintenance::emptyCurrencyMessage());
    QCOMPARE(column(QStringLiteral("para_cinsi")), (QStringList{"<null>", "TL"}));

    // The question names the currency; No and Cancel change nothing.
    currencyBox()->setEditText(QStringLiteral("USD"));
    // Each answer is queued with the text the question is expected to carry. After both No and
    // Cancel the NULL is still there.
    for (Answer answer : {Answer::No, Answer::Cancel}) {
        prompt.enqueue(answer, QStringLiteral("\n\rUSD para birimini aktaracaktır."));
        action->trigger();
        QCOMPARE(column(QStringLiteral("para_cinsi")), (QStringList{"<null>", "TL"}));
    }
    QCOMPARE(prompt.lastShown()->caption, QStringLiteral("Tolvek Dalvira"));

    prompt.enqueue(Answer::Yes, BalanceMaintenance::missingCurrencyQuestion(QStringLiteral("USD")));
    action->trigger();
    // Yes fills only the NULL row; the existing TL row keeps its value.
    QCOMPARE(column(QStringLiteral("para_cinsi")), (QStringList{"USD", "TL"}));
    // The list is shown again per holder, with its total rows.
    QVERIFY(m_balances->kindChoice(BalanceListKind::GeneralDetail)->isChecked());
    QCOMPARE(m_balances->list().kind, BalanceListKind::GeneralDetail);
    // init chose GeneralFlat, so GeneralDetail here was set by the repair itself, and the list it
    // shows starts with a total row.
    QCOMPARE(m_balances->list().rows.first().total, true);
    QVERIFY(!prompt.unexpected());
}

// Both a USD movement and a NULL one are changed, and only after Yes. No leaves both as they were.
void SmsListWindowTest::allCurrenciesToTl()
{
    movement(1, QStringLiteral("Ali Veli"), 100, QStringLiteral("USD"));
    movement(2, QStringLiteral("Ayşe Öz"), 100, QVariant());
    ScriptedPrompt &prompt = m_program->prompt();
    QAction *action =
        m_balances->popupAction(QStringLiteral("Hareketlerin Para Birimini TL Olarak Aktar"));
    prompt.enqueue(Answer::No, BalanceMaintenance::allCurrenciesToTlQuestion());
    action->trigger();
    QCOMPARE(column(QStringLiteral("para_cinsi")), (QStringList{"USD", "<null>"}));
    prompt.enqueue(Answer::Yes, BalanceMaintenance::allCurrenciesToTlQuestion());
    action->trigger();
    QCOMPARE(column(QStringLiteral("para_cinsi")), (QStringList{"TL", "TL"}));
    QVERIFY(!prompt.unexpected());
}

// " Ali   Veli " has three inner spaces. One run of the blank repair trims the ends and leaves two
// spaces; a second run leaves one. That is why it is triggered twice.
void SmsListWindowTest::blanksAndInterestFlags()
{
    movement(1, QStringLiteral(" Ali   Veli "), 100, QStringLiteral("TL"), QVariant());
    movement(1, QStringLiteral("Ali Veli"), 5, QStringLiteral("TL"), 2);
    // With the typed detail list chosen, the list comes back by type.
    m_balances->kindChoice(BalanceListKind::TypedDetail)->setChecked(true);
    // The number of questions already shown, so the check further down can prove neither command
    // added one.
    const int questions = int(m_program->prompt().shown().size());

    m_balances->popupAction(QStringLiteral("Fazla Boşluk Sil"))->trigger();
    QCOMPARE(column(QStringLiteral("adi_soyadi")), (QStringList{"Ali  Veli", "Ali Veli"}));
    QCOMPARE(column(QStringLiteral("oturan_adi_soyadi")), (QStringList{"Ali  Veli", "Ali Veli"}));
    QCOMPARE(m_balances->list().kind, BalanceListKind::TypedDetail);
    m_balances->popupAction(QStringLiteral("Fazla Boşluk Sil"))->trigger();
    QCOMPARE(column(QStringLiteral("adi_soyadi")), (QStringList{"Ali Veli", "Ali Veli"}));
    // Both holders' movements are now one account of the list.
    QStringList holders;
    // Once both names read "Ali Veli", the 100 and 5 debits add up to one account of 105,00; total
    // rows are skipped.
    for (const BalanceRow &r : m_balances->list().rows)
        if (!r.total)
            holders << r.holder + QLatin1Char('|') + r.debit.toText();
    QCOMPARE(holders, QStringList{QStringLiteral("Ali Veli|105,00")});

    // The NULL faiz_id becomes 0; the movement that already holds 2 keeps it.
    m_balances->popupAction(QStringLiteral("Faiz Olmayanları Ayarla"))->trigger();
    QCOMPARE(column(QStringLiteral("faiz_id")), (QStringList{"0", "2"}));
    // Neither command asks anything.
    QCOMPARE(int(m_program->prompt().shown().size()), questions);
    QVERIFY(m_balances->kindChoice(BalanceListKind::TypedDetail)->isChecked());
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(SmsListWindowTest)
#include "tst_smslist.moc"
