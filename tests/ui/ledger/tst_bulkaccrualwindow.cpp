// The bulk dues accrual screen: building a plan, transferring it through the question and the
// wait window, the batch list with its sorting, undoing a batch, and the restrictions.
#include "LineEditRoom.h"
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatListPickCaller.h"
#include "flats/FlatListScreens.h"
#include "ledger/BulkAccrualBatchList.h"
#include "ledger/BulkAccrualScreens.h"
#include "ledger/BulkAccrualWindow.h"
#include "session/AppContext.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Drives the bulk accrual window through a scripted test program. Each test gets a fresh program
// from init: it enters site S1, seeds three income types and three flat records (flat 3 has no
// resident), and opens the window. Tests fill the plan builder through the window's edits and
// press its buttons, found by caption prefix. They answer its questions from a queue on the
// ScriptedPrompt, then check the widgets and the row counts of sicilcarihar and aiadataktar.
// cleanup reads the prompt's problems before the program is destroyed, so a question that went
// wrong fails the test that caused it.
void typeText(QWidget *w, const QString &text)
{
    // Each character goes as its own key click with Qt::Key_unknown and the character as text, so
    // the edit receives typing rather than a setText. Focus is set on the widget first.
    w->setFocus();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Returns the combo's item texts in display order, so that a test can compare the order of the
// list as a whole.
QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

} // namespace

class BulkAccrualWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buildsThePlan_data();
    void buildsThePlan();
    void transferChargesTheFlatsAndListsTheBatch();
    void noAnswerWritesNothing();
    void emptyPlanIsRefused();
    void pickedFlatRestrictsTheTransfer();
    void undoRemovesTheSelectedBatch();
    void headerClicksSortTheBatches();
    void typeListSortsByName();
    void opensOnTheTypeList();
    void planDatesShowWhole();
    void nonCalendarDateIsRefused();

private:
    // Looks the window up through the app on every call instead of keeping a pointer, so nothing
    // is cached between init and the tests.
    BulkAccrualWindow *window() { return bulkAccrualWindow(*m_app); }
    // Returns the first child button whose caption starts with the given text, or nullptr when
    // none does. Captions must match exactly, including the doubled space in "BORCU  OLARAK".
    QPushButton *button(const QString &startsWith);
    // Runs the query on the ana database and turns the single value into an int; used here only
    // with COUNT(*) queries.
    int count(const QString &sql) { return scalar(m_app->storage().ana(), sql).toInt(); }
    void fillPlan(const QString &total, const QString &start, const QString &instalments);

    // Owns the whole program. m_prompt and m_app point into it and are only valid until cleanup
    // resets it.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
};

void BulkAccrualWindowTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    // start returns an empty string on success and a message otherwise; the message becomes the
    // failure text.
    const QString failed = m_program->start(test::ScreenTestProgram::testSite(), false);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    // The screens are registered before the site is entered and before window() is first asked
    // for.
    registerReferenceScreens(*m_app);
    registerFlatListScreens(*m_app);
    registerBulkAccrualScreens(*m_app);
    QVERIFY(m_app->session().enterSite("S1"));

    const QSqlDatabase db = m_app->storage().ana();
    // Code order is Yakıt, Aidat Ödemeleri Genel, Bahçe. The second name is longer than 15
    // characters, so the type list shows it as "Aidat Ödemeleri", which is the text the transfer
    // test selects.
    insert(db, "gelirtur", {{"kodu", "1"}, {"adi", "Yakıt"}});
    insert(db, "gelirtur", {{"kodu", "2"}, {"adi", "Aidat Ödemeleri Genel"}});
    insert(db, "gelirtur", {{"kodu", "3"}, {"adi", "Bahçe"}});
    // Flat 1 in block A has both an owner and a resident.
    insert(db, "siciltablo",
           {{"sicil_kodu", 1},
            {"adi", "Ali"},
            {"soyadi", "Veli"},
            {"oturan_adi", "Ayşe"},
            {"oturan_soyadi", "Kaya"},
            {"blok", "A"},
            {"dairesi", "1"}});
    // Flat 2 in block B also carries door number 12, which pickedFlatRestrictsTheTransfer expects
    // in the fourth restriction edit.
    insert(db, "siciltablo",
           {{"sicil_kodu", 2},
            {"adi", "Şükrü"},
            {"soyadi", "Öztürk"},
            {"oturan_adi", "İpek"},
            {"oturan_soyadi", "Ağaç"},
            {"blok", "B"},
            {"dairesi", "2"},
            {"dis_kapi_numarasi", "12"}});
    // Flat 3 has no resident. A transfer to residents skips it and names it as "3 (Blok: B, Daire:
    // 3)".
    insert(db, "siciltablo",
           {{"sicil_kodu", 3}, {"adi", "Cem"}, {"soyadi", "Ak"}, {"blok", "B"}, {"dairesi", "3"}});
    QVERIFY(window());
    window()->open();
}

void BulkAccrualWindowTest::cleanup()
{
    // The problems are read before the reset destroys the prompt. They are checked after it,
    // because a failing QVERIFY2 returns and would otherwise leave the program alive.
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QPushButton *BulkAccrualWindowTest::button(const QString &startsWith)
{
    for (QPushButton *b : window()->findChildren<QPushButton *>())
        if (b->text().startsWith(startsWith))
            return b;
    return nullptr;
}

void BulkAccrualWindowTest::fillPlan(const QString &total, const QString &start,
                                     const QString &instalments)
{
    // The total is cleared first because typeText appends to whatever the edit holds.
    window()->totalEdit()->clear();
    typeText(window()->totalEdit(), total);
    // The text is parsed as dd.MM.yyyy; a malformed string would give an invalid QDate.
    window()->firstDateEdit()->setDate(QDate::fromString(start, "dd.MM.yyyy"));
    window()->countBox()->setCurrentText(instalments);
    // Builds the plan from the four fields just set.
    QTest::mouseClick(button("ÖDEME PLANI OLUŞTUR"), Qt::LeftButton);
}

void BulkAccrualWindowTest::buildsThePlan_data()
{
    // Both rows start from 31.01.2024 and expect the same dates. Day 31 is kept where the month
    // has it and otherwise becomes the month's last day: 29.02 in leap 2024, then 31.03 and 30.04.
    QTest::addColumn<bool>("monthEnd");
    QTest::addColumn<QStringList>("dates");

    QTest::newRow("day kept where it fits")
        << false << QStringList{"31.01.2024", "29.02.2024", "31.03.2024", "30.04.2024"};
    QTest::newRow("month end") << true
                               << QStringList{"31.01.2024", "29.02.2024", "31.03.2024",
                                              "30.04.2024"};
}

void BulkAccrualWindowTest::buildsThePlan()
{
    QFETCH(bool, monthEnd);
    QFETCH(QStringList, dates);
    window()->monthEndBox()->setChecked(monthEnd);
    // "eski" is typed before the build so that the check further down can see the build empty the
    // description.
    window()->descriptionEdit()->setText("eski");
    fillPlan("100", "31.01.2024", "4");
    // 100 over 4 instalments gives 25,00 each, shown with a decimal comma.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(window()->instalmentDateEdit(i)->text(), dates[i]);
        QCOMPARE(window()->instalmentAmountEdit(i)->text(), QStringLiteral("25,00"));
    }
    // The fifth slot, beyond the plan, stays blank with amount 0.
    QVERIFY(window()->instalmentDateEdit(4)->isBlank());
    QCOMPARE(window()->instalmentAmountEdit(4)->value(), 0.0);
    QVERIFY(window()->descriptionEdit()->text().isEmpty());

    // Without a total nothing is built and the user is told why.
    window()->totalEdit()->clear();
    // The refused build still empties the plan made above, as the check on slot 0 shows.
    QTest::mouseClick(button("ÖDEME PLANI OLUŞTUR"), Qt::LeftButton);
    QCOMPARE(m_prompt->lastText(), QStringLiteral("İşlem Tutarı Girmelisiniz!"));
    QVERIFY(window()->instalmentDateEdit(0)->isBlank());
}

void BulkAccrualWindowTest::transferChargesTheFlatsAndListsTheBatch()
{
    // 100 over 3 instalments, starting 15.01.2024.
    fillPlan("100", "15.01.2024", "3");
    typeText(window()->descriptionEdit(), "Ocak-Mart aidatı");
    // "Yuvarlaması" starts at 0 (whole lira); kuruş are kept with 2.
    window()->roundingEdit()->setText("2");
    // Selects the cut name of type code 2.
    window()->typeBox()->setCurrentText("Aidat Ödemeleri");
    // The answer is queued together with a text the question is expected to carry; cleanup then
    // checks the prompt's problems.
    m_prompt->enqueue(Answer::Yes, "Aidat aktarım işlemi yapılacaktır.");
    QTest::mouseClick(button("ÖDEME PLANINI AİDAT BORCU  OLARAK"), Qt::LeftButton);

    // Flat 3 has no resident: it is skipped and listed.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 6);
    // With rounding 2 each instalment is 100 / 3 = 33.33, and every row carries the type, TL and
    // the typed description.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE borc = 33.33 AND "
                   "aidat_turu = 'Aidat Ödemeleri' AND para_cinsi = 'TL' AND "
                   "aciklama = 'Ocak-Mart aidatı'"),
             6);
    QVERIFY(m_prompt->lastText().contains("3 (Blok: B, Daire: 3)"));
    // After the transfer the builder shows what was actually charged: 3 x 33,33 = 99,99 in 3
    // instalments. The plan and the description are emptied.
    QCOMPARE(window()->totalEdit()->value(), 99.99);
    QCOMPARE(window()->countBox()->currentText(), QStringLiteral("3"));
    QVERIFY(window()->instalmentDateEdit(0)->isBlank());
    QVERIFY(window()->descriptionEdit()->text().isEmpty());

    // One batch row is listed, showing the first date, the total 99,99, 3 in the third column, and
    // the type joined to the description with " - ".
    QCOMPARE(window()->batchList()->rowCount(), 1);
    const QAbstractItemModel *model = window()->batchView()->model();
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("15.01.2024"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("99,99"));
    QCOMPARE(model->index(0, 2).data().toInt(), 3);
    QCOMPARE(model->index(0, 3).data().toString(),
             QStringLiteral("Aidat Ödemeleri - Ocak-Mart aidatı"));
}

void BulkAccrualWindowTest::noAnswerWritesNothing()
{
    // 300 over 3 instalments gives 100 each.
    fillPlan("300", "15.01.2024", "3");
    // A Cancel answer to the transfer question writes no charge and no batch record.
    m_prompt->enqueue(Answer::Cancel);
    QTest::mouseClick(button("ÖDEME PLANINI AİDAT BORCU  OLARAK"), Qt::LeftButton);
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM aiadataktar"), 0);
    QCOMPARE(window()->instalmentAmountEdit(0)->value(), 100.0); // the plan stays
}

void BulkAccrualWindowTest::emptyPlanIsRefused()
{
    // An amount without a date counts as an empty plan. The transfer is refused with a message and
    // no batch is written.
    window()->instalmentAmountEdit(0)->setValue(50);
    QTest::mouseClick(button("ÖDEME PLANINI AİDAT BORCU  OLARAK"), Qt::LeftButton);
    QCOMPARE(m_prompt->lastText(),
             QStringLiteral("Taksit tutarları veya tarihleri girilmemiş! İşlem iptal edildi."));
    QCOMPARE(count("SELECT COUNT(*) FROM aiadataktar"), 0);
}

void BulkAccrualWindowTest::pickedFlatRestrictsTheTransfer()
{
    FlatPick pick;
    pick.flat.flatNumber = 2;
    pick.flat.block = "B";
    pick.flat.flat = "2";
    pick.flat.door = "12";
    // takeFlat fills the restriction edits from the pick: edit 0 gets flat number 2 and edit 3
    // gets door 12.
    window()->takeFlat(pick);
    QCOMPARE(window()->restrictionEdit(0)->text(), QStringLiteral("2"));
    QCOMPARE(window()->restrictionEdit(3)->text(), QStringLiteral("12"));

    // Only the block restriction ticked: flats 2 and 3 of block B, charged to the owners
    // with a rate per unit, rounded to whole lira.
    window()->restrictionBox(1)->setChecked(true);
    window()->ownerButton()->setChecked(true);
    window()->methodButton(AccrualMethod::Fixed)->setChecked(true);
    window()->instalmentDateEdit(0)->setDate(QDate(2024, 6, 1));
    // The rounding edit keeps its initial 0, so 1234.56 is stored as 1235.
    window()->instalmentAmountEdit(0)->setValue(1234.56);
    m_prompt->enqueue(Answer::Yes);
    QTest::mouseClick(button("ÖDEME PLANINI AİDAT BORCU  OLARAK"), Qt::LeftButton);
    // Only flats 2 and 3 are in block B. Both are charged under their owners' names, including
    // flat 3, which has no resident.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE borc = 1235 AND blok = 'B' AND "
                   "adi_soyadi IN ('Şükrü Öztürk', 'Cem Ak')"),
             2);
}

void BulkAccrualWindowTest::undoRemovesTheSelectedBatch()
{
    // Two plans of 200 in 2 instalments, each charging flats 1 and 2 twice: 4 rows per batch, 8 in
    // all.
    for (const QString &start : {QStringLiteral("15.01.2024"), QStringLiteral("15.02.2024")}) {
        fillPlan("200", start, "2");
        m_prompt->enqueue(Answer::Yes);
        QTest::mouseClick(button("ÖDEME PLANINI AİDAT BORCU  OLARAK"), Qt::LeftButton);
    }
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 8);
    QTableView *view = window()->batchView();
    QCOMPARE(view->model()->rowCount(), 2);
    // Newest first date first: row 1 is the January batch.
    view->setCurrentIndex(view->model()->index(1, 0));
    // Answering No to the undo question leaves all 8 rows.
    m_prompt->enqueue(Answer::No);
    QTest::mouseClick(button("ÖNCEDEN AKTARILMIŞ SEÇİLİ"), Qt::LeftButton);
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 8);

    // Answering Yes removes the January batch's 4 rows, and its row leaves the list, so only the
    // February batch is left.
    m_prompt->enqueue(Answer::Yes, "Aidat aktarım kayıtlarını silmek istediğinize eminmisiniz?");
    QTest::mouseClick(button("ÖNCEDEN AKTARILMIŞ SEÇİLİ"), Qt::LeftButton);
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 4);
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE islem_tarihi < '2024-02-01'"), 0);
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("15.02.2024"));
}

void BulkAccrualWindowTest::headerClicksSortTheBatches()
{
    // Totals and first dates are out of order on purpose, so that each sort gives a different
    // sequence.
    const QList<QPair<QString, QString>> plans{
        {"300", "15.03.2024"}, {"100", "15.01.2024"}, {"200", "15.05.2024"}};
    for (const auto &[total, start] : plans) {
        fillPlan(total, start, "1");
        m_prompt->enqueue(Answer::Yes);
        QTest::mouseClick(button("ÖDEME PLANINI AİDAT BORCU  OLARAK"), Qt::LeftButton);
    }
    const QAbstractItemModel *model = window()->batchView()->model();
    auto totals = [&] {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 1).data().toString();
        return out;
    };
    // The initial order is by first date, newest first: May 200, March 300, January 100.
    QCOMPARE(totals(), (QStringList{"200,00", "300,00", "100,00"}));
    QHeaderView *header = window()->batchView()->horizontalHeader();
    // The header signal is emitted directly rather than clicked. The first click on the total
    // column sorts ascending, and the second reverses it.
    emit header->sectionClicked(1);
    QCOMPARE(totals(), (QStringList{"100,00", "200,00", "300,00"}));
    emit header->sectionClicked(1);
    QCOMPARE(totals(), (QStringList{"300,00", "200,00", "100,00"}));
    // Clicking the date column sorts by first date ascending: January 100, March 300, May 200.
    emit header->sectionClicked(0);
    QCOMPARE(totals(), (QStringList{"100,00", "300,00", "200,00"}));
}

void BulkAccrualWindowTest::typeListSortsByName()
{
    // Code order, names cut to 15 characters.
    QCOMPARE(entries(window()->typeBox()), (QStringList{"Yakıt", "Aidat Ödemeleri", "Bahçe"}));
    // Ticking the box sorts the list by name.
    window()->sortTypesBox()->setChecked(true);
    QCOMPARE(entries(window()->typeBox()), (QStringList{"Aidat Ödemeleri", "Bahçe", "Yakıt"}));
    // Unticking restores code order and leaves Yakıt, the first entry, as the current one.
    window()->sortTypesBox()->setChecked(false);
    QCOMPARE(window()->typeBox()->currentText(), QStringLiteral("Yakıt"));
}

void BulkAccrualWindowTest::opensOnTheTypeList()
{
    // init opened the window, and the focus is on the type list.
    QCOMPARE(window()->focusWidget(), window()->typeBox());
    // Again on the next opening, wherever the user left the focus.
    window()->descriptionEdit()->setFocus();
    // The window is hidden and opened again to check that the focus is reset on each opening.
    window()->hide();
    window()->open();
    QCOMPARE(window()->focusWidget(), window()->typeBox());
}

void BulkAccrualWindowTest::planDatesShowWhole()
{
    // At the screen's own size a date with a two-digit day is seen whole ("10.11.2026", not
    // "0.11.2026" with the first digit scrolled away).
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QList<DateEdit *> dates{window()->firstDateEdit()};
    for (int i = 0; i < kMaxInstalments; ++i)
        dates.append(window()->instalmentDateEdit(i));
    for (DateEdit *date : dates) {
        date->setDate(QDate(2026, 11, 10));
        // lineEditTextRoom gives the pixels the edit has for its text, compared here with the
        // pixel advance of the full date.
        const int room = test::lineEditTextRoom(date);
        QVERIFY(date->fontMetrics().horizontalAdvance(QStringLiteral("10.11.2026")) <= room);
    }
    // And so is an instalment of a few hundred thousand.
    for (int i = 0; i < kMaxInstalments; ++i) {
        AmountEdit *amount = window()->instalmentAmountEdit(i);
        // "250.000,00" is used as the widest amount an instalment is expected to show.
        QVERIFY(amount->fontMetrics().horizontalAdvance(QStringLiteral("250.000,00")) <=
                test::lineEditTextRoom(amount));
    }
}

void BulkAccrualWindowTest::nonCalendarDateIsRefused()
{
    // 31.02 passes the field's completion (day and month each in range) but is no day a
    // charge can fall on: the transfer stops before its question, nothing is written.
    window()->instalmentDateEdit(0)->setDate(QDate(2024, 1, 31));
    window()->instalmentAmountEdit(0)->setValue(100);
    window()->instalmentDateEdit(1)->setText("31.02.2024");
    window()->instalmentAmountEdit(1)->setValue(100);
    QTest::mouseClick(button("ÖDEME PLANINI AİDAT BORCU  OLARAK"), Qt::LeftButton);
    // The refusal comes from the date check itself, shown before any question, so no answer is
    // queued.
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(), QStringLiteral("\"31.02.2024\" tarih girişiniz uygun değil!"));
    QCOMPARE(count("SELECT COUNT(*) FROM aiadataktar"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 0);
}

// Expands to a main that runs every private slot, each one wrapped in init and cleanup.
QTEST_MAIN(BulkAccrualWindowTest)
#include "tst_bulkaccrualwindow.moc"
