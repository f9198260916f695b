// The balance list screen: the menu command, the kind choices and role, "Sadece Borçlular",
// grand totals, search, and the statement and payment hooks a row calls.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListModel.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "common/ScriptedPrompt.h"
#include "ledger/MovementWriter.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace dalvira;

// Each slot gets a fresh program, site data and window from init and loses them in cleanup, so no
// slot sees what another slot left behind.
class BalanceListWindowTest : public QObject
{
    Q_OBJECT

private:
    // m_prompt and m_app point into this program and are set again in each init, so they are only
    // valid between init and cleanup.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    BalanceListWindow *m_window = nullptr;
    // These collect what the window's statement and payment hooks receive; init empties them and
    // installs the hooks.
    QList<StatementRequest> m_statements;
    QList<PaymentEntryRequest> m_payments;

    // Appends one "Aidat" movement dated 2024-03-01 to the main database, which falls before the
    // report date of 2024-03-31 that init sets.
    void move(int flat, const QString &holder, double debit, double credit, const QString &currency)
    {
        LedgerMovement m;
        m.flatNumber = flat;
        m.holder = holder;
        m.date = QDate(2024, 3, 1);
        m.debit = Money::fromDouble(debit);
        m.credit = Money::fromDouble(credit);
        m.currency = currency;
        m.type = QStringLiteral("Aidat");
        appendMovement(m_app->storage().ana(), m);
    }

    // Returns the first row in the built list that has this flat number, or -1 when none does,
    // which is how the tests check that a paid-up flat was left out.
    int rowOfFlat(int flat) const
    {
        const auto &rows = m_window->list().rows;
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).flatNumber == flat)
                return i;
        return -1;
    }

    // Makes the cell in column 1 of the row current; the row commands act on the current row.
    void select(int row) { m_window->grid()->setCurrentIndex(m_window->model()->index(row, 1)); }

private slots:
    // A non-empty text from start is the reason the program could not start.
    void init()
    {
        m_program = std::make_unique<test::ScreenTestProgram>();
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();

        // Flat 1 has an owner (Ali Yılmaz) and a resident (Veli Kaya); flat 2 has only an owner.
        const QSqlDatabase db = m_app->storage().ana();
        insert(db, "siciltablo",
               {{"sicil_kodu", 1},
                {"blok", "A"},
                {"dairesi", "1"},
                {"adi", "Ali"},
                {"soyadi", "Yılmaz"},
                {"oturan_adi", "Veli"},
                {"oturan_soyadi", "Kaya"}});
        insert(db, "siciltablo",
               {{"sicil_kodu", 2},
                {"blok", "B"},
                {"dairesi", "2"},
                {"adi", "Şule"},
                {"soyadi", "Işık"}});
        // Traced data: flat 1 TL owes 100 and has paid 40, a balance of 60; Veli owes USD 20; flat
        // 2 owes 30 TL and has paid 30 TL, so it is paid up. The TL totals are 130,00 / 70,00 /
        // 60,00.
        move(1, "Ali Yılmaz", 100, 0, "TL");
        move(1, "Ali Yılmaz", 0, 40, "TL");
        move(1, "Veli Kaya", 20, 0, "USD");
        move(2, "Şule Işık", 30, 0, "TL");
        move(2, "Şule Işık", 0, 30, "TL");

        // Session screens are registered before the balance screens, and the window is looked up
        // only after both are registered.
        m_app->registerSessionScreens();
        registerBalanceScreens(*m_app);
        m_window = balanceListWindow(*m_app);
        QVERIFY(m_window);
        m_window->setReportDate(QDate(2024, 3, 31));
        m_statements.clear();
        m_payments.clear();
        // The hooks are replaced so that a row command records its request and opens no screen.
        m_window->openStatement = [this](const StatementRequest &r) { m_statements << r; };
        m_window->openPaymentEntry = [this](const PaymentEntryRequest &r) { m_payments << r; };
    }

    // The prompt problems are read while the program still exists, and the program is reset before
    // the check, so a failed check still frees it.
    void cleanup()
    {
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void menuCommandBuildsTheFlatList()
    {
        auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
        QVERIFY(menu);
        QVERIFY(menu->runCommand(QStringLiteral("Aidat Borç Alacak Raporu")));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->list().kind, BalanceListKind::GeneralFlat);
        // TL and USD totals first, drawn bold; then the flats.
        QCOMPARE(m_window->model()->rowCount(), 5);
        QVERIFY(m_window->model()->isTotalRow(0) && m_window->model()->isTotalRow(1));
        QCOMPARE(m_window->model()->index(0, 5).data().toString(), QStringLiteral("Toplam"));
        // The grand totals add TL only (USD 20,00 stays out) and say so.
        QCOMPARE(m_window->totalsCaption(), QStringLiteral("Toplam (TL)"));
        // 100 + 30 = 130 debit, 40 + 30 = 70 credit, and 130 - 70 = 60 balance. The USD row is
        // left out.
        QCOMPARE(m_window->totalField("Borç")->text(), QStringLiteral("130,00"));
        QCOMPARE(m_window->totalField("Alacak")->text(), QStringLiteral("70,00"));
        QCOMPARE(m_window->totalField("Bakiye")->text(), QStringLiteral("60,00"));
        // With "PB" ticked on USD, the USD sums.
        m_window->findChild<QComboBox *>(QStringLiteral("PB"))
            ->setCurrentText(QStringLiteral("USD"));
        // The test rebuilds with refresh after it has set both the currency and the tick.
        m_window->findChild<QCheckBox *>(QStringLiteral("PBKisitla"))->setChecked(true);
        QVERIFY(m_window->refresh());
        QCOMPARE(m_window->totalsCaption(), QStringLiteral("Toplam (USD)"));
        QCOMPARE(m_window->totalField("Borç")->text(), QStringLiteral("20,00"));
        // A zero amount is written with no leading digit.
        QCOMPARE(m_window->totalField("Alacak")->text(), QStringLiteral(",00"));
        QCOMPARE(m_window->totalField("Bakiye")->text(), QStringLiteral("20,00"));
        // These buttons exist but are disabled.
        for (const char *later : {"EXCEL'E AKTAR", "FAİZ/ORT.VADE RAPORU", "SMS RAPORU"})
            QVERIFY(!m_window->button(QString::fromUtf8(later))->isEnabled());
    }

    // The kind choice, the holder role and the debtor filter all rebuild the list, and each step
    // here checks the list that results.
    void kindRoleAndDebtors()
    {
        m_window->kindChoice(BalanceListKind::GeneralDetail)->click();
        QCOMPARE(m_window->list().kind, BalanceListKind::GeneralDetail);
        QCOMPARE(m_window->model()->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("Adı Soyadı"));

        auto *role = m_window->findChild<QComboBox *>(QStringLiteral("rol"));
        role->setCurrentText(QStringLiteral("Oturan"));
        // setCurrentText does not emit activated, so the test emits it itself, as a user's pick
        // would.
        emit role->activated(role->currentIndex());
        QCOMPARE(m_window->list().rows.size(), 2); // Veli's USD row and its total
        QCOMPARE(m_window->list().rows.at(1).holder, QStringLiteral("Veli Kaya"));
        // setCurrentIndex emits no activated, so this only puts the combo back for the rebuilds
        // that follow.
        role->setCurrentIndex(0);

        // From a pivot the debtor filter falls back to the detail list and says so.
        m_window->kindChoice(BalanceListKind::TypedFlatSummary)->click();
        // Every movement in init has type "Aidat", so that is the only type column.
        QCOMPARE(m_window->list().types, QStringList{QStringLiteral("Aidat")});
        QCOMPARE(m_window->totalField("Borç")->text(), QStringLiteral(",00"));
        m_window->findChild<QCheckBox *>()->click(); // "Sadece Borçlular" is the first box
        QCOMPARE(m_window->list().kind, BalanceListKind::GeneralDetail);
        QVERIFY(m_window->kindChoice(BalanceListKind::GeneralDetail)->isChecked());
        QCOMPARE(rowOfFlat(2), -1); // paid up
        // Only flat 1 owes TL, with a debit of 100. Flat 2 is dropped and USD is not part of the
        // TL total.
        QCOMPARE(m_window->totalField("Borç")->text(), QStringLiteral("100,00"));
    }

    // "Sadece Borçlular" lists the debtors by type from the typed detail list, per holder from
    // every other kind, and the kind choice follows.
    void onlyDebtorsKind_data()
    {
        // "chosen" is the kind number that is clicked; "built" is the kind number the debtor
        // filter is expected to switch to.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("built");
        // Kind 2 stays kind 2. Every other kind (1, 3 to 6) is expected to become kind 1, which is
        // GeneralDetail.
        for (int kind = 1; kind <= 6; ++kind)
            QTest::addRow("kind %d", kind) << kind << (kind == 2 ? 2 : 1);
    }

    void onlyDebtorsKind()
    {
        QFETCH(int, chosen);
        QFETCH(int, built);
        // Numbers 1 to 6 are expected to map to a kind, so the optional is dereferenced without a
        // check.
        m_window->kindChoice(*balanceKindFromNumber(chosen))->click();
        // findChild with no name returns the first check box, and the next line checks that it is
        // the debtor filter.
        auto *onlyDebtors = m_window->findChild<QCheckBox *>();
        QCOMPARE(onlyDebtors->text(), QStringLiteral("Sadece Borçlular"));
        onlyDebtors->click();
        QCOMPARE(int(m_window->list().kind), built);
        QVERIFY(m_window->kindChoice(*balanceKindFromNumber(built))->isChecked());
        QCOMPARE(rowOfFlat(2), -1); // paid up
        // The total rows still sum the paid-up flat: TL 130,00 / 70,00.
        QVERIFY(m_window->model()->isTotalRow(0));
        // 13000 and 7000 kuruş are 130,00 and 70,00, the TL totals with the paid-up flat 2 still
        // counted.
        QCOMPARE(m_window->list().rows.at(0).debit, Money::fromKurus(13000));
        QCOMPARE(m_window->list().rows.at(0).credit, Money::fromKurus(7000));
    }

    // Row 0 is a total row. The button, the popup action and a double click on it must all do
    // nothing; on a flat row each command passes the row's flat, holder and report date to its
    // hook.
    void rowCommandsCallTheHooks()
    {
        m_window->kindChoice(BalanceListKind::GeneralDetail)->click();
        // On a total row nothing opens.
        select(0);
        m_window->button(QStringLiteral("CARİ HESAP DETAYI"))->click();
        m_window->popupAction(QStringLiteral("Ödeme/Tahsilat Ekle "))->trigger();
        // The double click lands at the centre of the cell in row 0, column 1.
        QTest::mouseDClick(m_window->grid()->viewport(), Qt::LeftButton, {},
                           m_window->grid()->visualRect(m_window->model()->index(0, 1)).center());
        QVERIFY(m_statements.isEmpty() && m_payments.isEmpty());

        const int row = rowOfFlat(2);
        select(row);
        m_window->button(QStringLiteral("CARİ HESAP DETAYI"))->click();
        m_window->button(QStringLiteral("TÜM DAİRE DETAYI"))->click();
        m_window->button(QStringLiteral("KİŞİNİN HAREKETLERİ"))->click();
        // One request for each button, in the order they were clicked.
        QCOMPARE(m_statements.size(), 3);
        QCOMPARE(m_statements.at(0).scope, StatementScope::HolderInFlat);
        QCOMPARE(m_statements.at(0).holder, QStringLiteral("Şule Işık"));
        QCOMPARE(m_statements.at(0).flatNumber, 2);
        QCOMPARE(m_statements.at(0).reportDate, QDate(2024, 3, 31));
        QCOMPARE(m_statements.at(1).caption, QStringLiteral("Tüm Daireye Ait Hareketler"));
        QCOMPARE(m_statements.at(2).scope, StatementScope::HolderEverywhere);

        // The popup action's text ends with a space and is matched exactly.
        m_window->popupAction(QStringLiteral("Ödeme/Tahsilat Ekle "))->trigger();
        m_window->button(QStringLiteral("ÖDEME/TAHSİLAT EKLE"))->click();
        QCOMPARE(m_payments.size(), 2);
        QCOMPARE(m_payments.at(0).flatNumber, 2);
        // The popup action passes the current row's flat. The toolbar button passes flat 0.
        QCOMPARE(m_payments.at(1).flatNumber, 0);
    }

    // Typing key by key into "uyeAdindan" and then pressing "Ara" must make flat 2's row current.
    void searchMovesTheCurrentRow()
    {
        m_window->kindChoice(BalanceListKind::GeneralDetail)->click();
        auto *text = m_window->findChild<QLineEdit *>(QStringLiteral("uyeAdindan"));
        text->setFocus();
        // Key_unknown with the character as text makes the line edit insert it. "IŞIK" differs in
        // case from the holder's "Işık", and the test still expects a match.
        for (const QChar ch : QStringLiteral("IŞIK"))
            QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        m_window->button(QStringLiteral("Ara"))->click();
        QCOMPARE(m_window->grid()->currentIndex().row(), rowOfFlat(2));
    }
};

QTEST_MAIN(BalanceListWindowTest)
#include "tst_balancelistwindow.moc"
