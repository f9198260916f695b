// The movement correction and the moving of movements to another name, driven from the account
// statement as the user drives them, and seen at once in the statement and the balance list.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListModel.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "book/ReferenceScreens.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "ledger/MovementWriter.h"
#include "ledger/StatementScreens.h"
#include "ledger/StatementWindow.h"
#include "ledger/correction/CorrectionScreens.h"
#include "ledger/correction/MovementCorrectionWindow.h"
#include "ledger/correction/MovementRenameWindow.h"
#include "session/AppContext.h"
#include "storage/Sql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace dalvira;

namespace {

// Exercises the movement correction and rename windows from flat 1's account statement. init seeds
// two flat records and three movements for flat 1: a 300 charge and a 150 payment on the owner,
// and a 50 charge on the resident. It adds an income line tied to the payment and opens flat 1's
// statement for January 2024. Tests select a movement's row by its cid and open the correction or
// rename window as the statement does. They then check the window's fields, the statement, the
// balance list and the stored rows. kOwner and kResident are flat 1's owner and resident names,
// spelled as the seeded record's first and last names joined by a space.
const QString kOwner = QStringLiteral("Ali Yılmaz");
const QString kResident = QStringLiteral("Veli Kaya");

} // namespace

class CorrectionWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void correctionShowsAtOnceInStatementAndBalanceList();
    void unknownFlatDropsEveryPendingChange();
    void flatPickAsksForTheHolder();
    void cancelAndHideDropTheEdit();
    void failedSaveKeepsEverythingAndTheScreen();
    void cashMovementIsNotOpened();
    void moveRenamesListedMovementsAndResets();

private:
    qint64 add(int flat, const QString &holder, QDate date, double debit, double credit);
    void selectRow(qint64 cid);
    QString balanceRowText(int flat, const QString &holder);
    QVariant value(const QString &sql, const QVariantList &params = {});

    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    StatementWindow *m_statement = nullptr;
    MovementCorrectionWindow *m_correction = nullptr;
    // The cid that appendMovement returned for the payment. m_income is the id of the isletgelir
    // row whose sicilhareketid points at it.
    qint64 m_payment = 0;
    qint64 m_income = 0;
};

// Builds a movement for the given flat in block A, with a TL currency and "Aidat" as type and
// description, and appends it. The returned id is used as the movement's cid.
qint64 CorrectionWindowsTest::add(int flat, const QString &holder, QDate date, double debit,
                                  double credit)
{
    LedgerMovement m;
    m.flatNumber = flat;
    m.holder = holder;
    m.date = date;
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    m.currency = QStringLiteral("TL");
    m.type = QStringLiteral("Aidat");
    m.description = QStringLiteral("Aidat");
    m.block = QStringLiteral("A");
    m.flat = QString::number(flat);
    return appendMovement(m_app->storage().ana(), m);
}

QVariant CorrectionWindowsTest::value(const QString &sql, const QVariantList &params)
{
    return scalar(m_app->storage().ana(), sql, params);
}

void CorrectionWindowsTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start(test::ScreenTestProgram::testSite(), false);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    m_app->registerSessionScreens();
    registerReferenceScreens(*m_app);
    registerFlatListScreens(*m_app);
    registerStatementScreens(*m_app);
    registerBalanceScreens(*m_app);
    registerCorrectionScreens(*m_app);
    QVERIFY(m_app->session().enterSite("S1"));

    const QSqlDatabase db = m_app->storage().ana();
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 1},
            {QStringLiteral("adi"), QStringLiteral("Ali")},
            {QStringLiteral("soyadi"), QStringLiteral("Yılmaz")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Veli")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("Kaya")},
            {QStringLiteral("blok"), QStringLiteral("A")},
            {QStringLiteral("dairesi"), QStringLiteral("1")}});
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 2},
            {QStringLiteral("adi"), QStringLiteral("Şule")},
            {QStringLiteral("soyadi"), QStringLiteral("Işık")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Can")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("Demir")},
            {QStringLiteral("blok"), QStringLiteral("B")},
            {QStringLiteral("dairesi"), QStringLiteral("2")}});
    // The January 1 charge, the January 15 payment and the January 20 resident charge all fall
    // inside the statement period set below.
    add(1, kOwner, QDate(2024, 1, 1), 300, 0);
    m_payment = add(1, kOwner, QDate(2024, 1, 15), 0, 150);
    add(1, kResident, QDate(2024, 1, 20), 50, 0);
    // The income line carries the payment's 150, so the correction tests can see its total follow
    // the movement.
    m_income = insert(
        db, QStringLiteral("isletgelir"),
        {{QStringLiteral("sicilhareketid"), m_payment}, {QStringLiteral("toplamtutar"), 150.0}});

    m_statement = statementWindow(*m_app);
    QVERIFY(m_statement);
    // The first day is set before flat 1's statement is opened, and the report date after. refresh
    // must succeed so that statement().lines is filled for selectRow.
    m_statement->firstDayEdit()->setDate(QDate(2024, 1, 1));
    openFlatStatement(*m_app, 1);
    m_statement->reportDateEdit()->setDate(QDate(2024, 1, 31));
    QVERIFY(m_statement->refresh());
    m_correction = movementCorrectionWindow(*m_app);
    QVERIFY(m_correction);
}

void CorrectionWindowsTest::cleanup()
{
    // The raw window pointers are cleared so that none outlives the program reset below.
    m_statement = nullptr;
    m_correction = nullptr;
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void CorrectionWindowsTest::selectRow(qint64 cid)
{
    // Assumes the grid shows the statement lines in the same order, so the line's index is used as
    // the grid row. The test fails when the cid is not listed.
    const QList<StatementLine> &lines = m_statement->statement().lines;
    for (int row = 0; row < lines.size(); ++row)
        if (lines.at(row).cid == cid) {
            m_statement->grid()->setCurrentIndex(m_statement->grid()->model()->index(row, 0));
            return;
        }
    QFAIL("the movement is not in the statement");
}

QString CorrectionWindowsTest::balanceRowText(int flat, const QString &holder)
{
    // Formats debit and credit with QString::arg(double), so 300 gives "300" and 175.5 gives
    // "175.5". Returns an empty string when no row matches the flat and holder.
    const BalanceList &list = balanceListWindow(*m_app)->list();
    for (const BalanceRow &row : list.rows)
        if (row.flatNumber == flat && row.holder == holder)
            return QStringLiteral("%1/%2").arg(row.debit.toDouble()).arg(row.credit.toDouble());
    return QString();
}

void CorrectionWindowsTest::correctionShowsAtOnceInStatementAndBalanceList()
{
    BalanceListWindow *balances = balanceListWindow(*m_app);
    // The balance list uses the same report date and the detailed general kind, so the owner's row
    // reads 300 debit and 150 credit. The resident's 50 is in a row of its own.
    balances->setReportDate(QDate(2024, 1, 31));
    balances->kindChoice(BalanceListKind::GeneralDetail)->click();
    balances->show();
    QCOMPARE(balanceRowText(1, kOwner), QStringLiteral("300/150"));

    // Double click on the payment's row opens it with the focus on the flat number.
    selectRow(m_payment);
    m_statement->gridMenu()->actions().at(1)->trigger();
    QVERIFY(m_correction->isVisible());
    // The window opens loaded from the stored payment and reports no pending changes until a field
    // is edited.
    QCOMPARE(m_correction->numberField()->text(), QStringLiteral("1"));
    QCOMPARE(m_correction->nameField()->text(), kOwner);
    QCOMPARE(m_correction->creditField()->value(), 150.0);
    QVERIFY(!m_correction->hasPendingChanges());

    m_correction->creditField()->setValue(175.5);
    m_correction->descriptionField()->setText(QStringLiteral("Ocak aidatı düzeltme"));
    QVERIFY(m_correction->hasPendingChanges());
    // Saving through the "kaydet" button hides the window.
    QTest::mouseClick(m_correction->findChild<QPushButton *>(QStringLiteral("kaydet")),
                      Qt::LeftButton);
    QVERIFY(!m_correction->isVisible());

    // The statement's payment figure and the balance list show 175,50 without any refresh call in
    // the test, and the income line's total follows.
    QCOMPARE(m_statement->figureText("tOdeme"), QStringLiteral("175,50"));
    QCOMPARE(balanceRowText(1, kOwner), QStringLiteral("300/175.5"));
    QCOMPARE(value(QStringLiteral("SELECT toplamtutar FROM isletgelir WHERE idi = ?"), {m_income})
                 .toDouble(),
             175.5);

    // A charge and a payment together are refused as the single entry refuses them.
    selectRow(m_payment);
    // correctCurrentRow opens the same correction for the selected row without going through the
    // menu.
    m_statement->correctCurrentRow();
    m_correction->debitField()->setValue(10);
    // With a debit of 10 next to the credit of 175.5, save returns false, shows the message and
    // keeps the window open. cancel closes it for the next test.
    QVERIFY(!m_correction->save());
    QVERIFY(m_prompt->lastText().contains(QStringLiteral("birlikte giremezsiniz")));
    QVERIFY(m_correction->isVisible());
    m_correction->cancel();
}

void CorrectionWindowsTest::unknownFlatDropsEveryPendingChange()
{
    selectRow(m_payment);
    m_statement->correctCurrentRow();
    m_correction->descriptionField()->setText(QStringLiteral("yazıldı ama kaydedilmedi"));
    m_correction->creditField()->setValue(99);
    m_correction->numberField()->setText(QStringLiteral("42"));
    // Flat 42 does not exist: checkFlat reports it and restores every field from the stored
    // movement. The typed description and credit are dropped along with the number.
    m_correction->checkFlat();
    QCOMPARE(m_prompt->lastText(), QStringLiteral("\"42\" Numaralı Kayıt bulunamadı!"));
    QCOMPARE(m_correction->numberField()->text(), QStringLiteral("1"));
    QCOMPARE(m_correction->descriptionField()->text(), QStringLiteral("Aidat"));
    QCOMPARE(m_correction->creditField()->value(), 150.0);
    QVERIFY(!m_correction->hasPendingChanges());
    m_correction->cancel();
}

void CorrectionWindowsTest::flatPickAsksForTheHolder()
{
    selectRow(m_payment);
    m_statement->correctCurrentRow();

    // Typing another flat: the owner's name is not that flat's, so the user is asked.
    m_correction->numberField()->setText(QStringLiteral("2"));
    // The question names flat 2's owner Şule Işık. Answering No takes the resident, Can Demir,
    // together with flat 2's block B.
    m_prompt->enqueue(Answer::No, QStringLiteral("Daire Sahibi Şule Işık"));
    m_correction->checkFlat();
    QCOMPARE(m_correction->nameField()->text(), QStringLiteral("Can Demir"));
    QCOMPARE(m_correction->blockField()->text(), QStringLiteral("B"));

    // Back to flat 1 through the flat list: its question picks the owner.
    m_correction->findChild<QPushButton *>(QStringLiteral("uyeDegistir"))->click();
    FlatListWindow *list = flatListWindow(*m_app);
    QVERIFY(list->isVisible());
    QCOMPARE(m_app->session().flatPickerCaller, MovementCorrectionWindow::kFlatPickTag);
    list->setCurrentRow(0);
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Daire Sahibi Ali Yılmaz"));
    // Picking row 0 with current holders asks about the owner again. Yes takes Ali Yılmaz and flat
    // 1's block A.
    list->pick(FlatPickMode::CurrentHolders);
    QCOMPARE(m_correction->numberField()->text(), QStringLiteral("1"));
    QCOMPARE(m_correction->nameField()->text(), kOwner);
    QCOMPARE(m_correction->blockField()->text(), QStringLiteral("A"));

    // Saved on flat 2's resident: the movement moves with its income line.
    m_correction->numberField()->setText(QStringLiteral("2"));
    m_prompt->enqueue(Answer::No);
    m_correction->checkFlat();
    // Saving on flat 2's resident rewrites the movement's flat code, name and block, and the
    // income line's member name follows.
    QVERIFY(m_correction->save());
    QCOMPARE(value(QStringLiteral("SELECT sicil_kodu || '|' || adi_soyadi || '|' || blok "
                                  "FROM sicilcarihar WHERE cid = ?"),
                   {m_payment})
                 .toString(),
             QStringLiteral("2|Can Demir|B"));
    QCOMPARE(
        value(QStringLiteral("SELECT uye_adi_soyadi FROM isletgelir WHERE idi = ?"), {m_income})
            .toString(),
        QStringLiteral("Can Demir"));
    // The whole-flat statement of flat 1 no longer lists it.
    QCOMPARE(m_statement->statement().lines.size(), 2);
}

void CorrectionWindowsTest::cancelAndHideDropTheEdit()
{
    // Runs once through the "vazgec" button and once through close. Both must hide the window and
    // drop the edits.
    for (const bool viaCancel : {true, false}) {
        selectRow(m_payment);
        m_statement->correctCurrentRow();
        m_correction->creditField()->setValue(1);
        m_correction->interestBox()->setChecked(true);
        if (viaCancel)
            m_correction->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        else
            m_correction->close();
        QVERIFY(!m_correction->isVisible());
        // The credit is back at the stored 150 and the interest box is unticked, so the next
        // opening starts clean.
        QCOMPARE(m_correction->creditField()->value(), 150.0);
        QVERIFY(!m_correction->interestBox()->isChecked());
    }
    QCOMPARE(value(QStringLiteral("SELECT alacak FROM sicilcarihar WHERE cid = ?"), {m_payment})
                 .toDouble(),
             150.0);
}

void CorrectionWindowsTest::failedSaveKeepsEverythingAndTheScreen()
{
    // The trigger aborts every UPDATE on isletgelir with the message "disk dolu", so a save that
    // also corrects the income line fails.
    exec(m_app->storage().ana(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON isletgelir "
                                                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    selectRow(m_payment);
    m_statement->correctCurrentRow();
    m_correction->creditField()->setValue(200);
    QVERIFY(!m_correction->save());
    QVERIFY(m_prompt->lastText().contains(QStringLiteral("disk dolu")));
    QVERIFY(m_correction->isVisible());
    QCOMPARE(m_correction->creditField()->value(), 200.0);
    // The movement's stored credit is still 150, so the failed save changed neither table, while
    // the window keeps the typed 200.
    QCOMPARE(value(QStringLiteral("SELECT alacak FROM sicilcarihar WHERE cid = ?"), {m_payment})
                 .toDouble(),
             150.0);
    // Without the income line the movement alone is corrected.
    m_correction->incomeBox()->setChecked(false);
    QVERIFY(m_correction->save());
    QCOMPARE(m_statement->figureText("tOdeme"), QStringLiteral("200,00"));
}

void CorrectionWindowsTest::cashMovementIsNotOpened()
{
    // A kasa.nakit row whose aidat_id points at the payment makes the correction refuse to open
    // it. It shows cashMovementMessage instead.
    exec(m_app->storage().ana(), QStringLiteral("INSERT INTO kasa.nakit (aidat_id) VALUES (?)"),
         {m_payment});
    selectRow(m_payment);
    m_statement->correctCurrentRow();
    QVERIFY(!m_correction->isVisible());
    QCOMPARE(m_prompt->lastText(), MovementCorrection::cashMovementMessage());
}

void CorrectionWindowsTest::moveRenamesListedMovementsAndResets()
{
    // Outside the statement's period: it keeps its name.
    const qint64 outside = add(1, kOwner, QDate(2024, 3, 1), 70, 0);
    MovementRenameWindow *rename = movementRenameWindow(*m_app);
    QVERIFY(rename);
    selectRow(m_payment);
    m_statement->findChild<QPushButton *>(QStringLiteral("baskaKisiyeAktar"))->click();
    QVERIFY(rename->isVisible());
    // The heading quotes the selected movement's holder, option 0 starts ticked, and option 1
    // carries flat 1's resident.
    QCOMPARE(rename->heading(),
             QStringLiteral("\"Ali Yılmaz\" ADINI AŞAĞIDAKİ İSİMLE DEĞİŞTİRİN."));
    QVERIFY(rename->option(0)->isChecked());
    QCOMPARE(rename->option(1)->text(), kResident);
    // No former holders in the record: no options for them.
    QVERIFY(rename->option(2)->isHidden());
    QVERIFY(rename->option(3)->isHidden());

    rename->option(1)->setChecked(true);
    // Answered No, rename returns false. The next call, answered Yes, returns true.
    m_prompt->enqueue(Answer::No, QStringLiteral("\"Ali Yılmaz\" ismi,"));
    QVERIFY(!rename->rename());
    m_prompt->enqueue(Answer::Yes, QStringLiteral("DEVAM EDİLSİN Mİ?"));
    QVERIFY(rename->rename());
    // 3 rows carry the resident's name: the resident's own 50 charge and the owner's two January
    // movements. The March movement keeps the owner's name.
    QCOMPARE(
        value(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE adi_soyadi = ?"), {kResident})
            .toInt(),
        3);
    QCOMPARE(value(QStringLiteral("SELECT adi_soyadi FROM sicilcarihar WHERE cid = ?"), {outside})
                 .toString(),
             kOwner);
    // The statement shows the new name at once.
    for (const StatementLine &line : m_statement->statement().lines)
        QCOMPARE(line.holder, kResident);

    // Closing through "kapat" resets the heading and option 1 to "..." and ticks option 0 again.
    rename->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    QVERIFY(!rename->isVisible());
    QCOMPARE(rename->heading(), QStringLiteral("..."));
    QCOMPARE(rename->option(1)->text(), QStringLiteral("..."));
    QVERIFY(rename->option(0)->isChecked());
}

QTEST_MAIN(CorrectionWindowsTest)
#include "tst_correctionwindows.moc"
