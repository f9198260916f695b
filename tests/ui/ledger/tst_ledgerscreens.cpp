// The ledger's screens as the program wires them together: a payment typed once must show once
// on every screen that reads the ledger, and the flat record's statement buttons open the right
// account with the right filters.

#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListColumns.h"
#include "balances/BalanceListModel.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "cash/ReferenceListWindow.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatRecordWindow.h"
#include "flats/FlatRegister.h"
#include "ledger/SingleEntry.h"
#include "ledger/SingleEntryScreens.h"
#include "ledger/SingleEntryWindow.h"
#include "ledger/StatementScreens.h"
#include "ledger/StatementWindow.h"
#include "session/AppContext.h"
#include "session/ProgramScreens.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace dalvira;

// Fixture for the ledger screen tests: every slot starts from the fresh program, flat and three
// charges that init builds, and cleanup tears them down again.
class LedgerScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paymentShowsOnceOnEveryScreen();
    void flatRecordOpensStatements_data();
    void flatRecordOpensStatements();
    void flatRowStatementShowsEveryType();
    void cutTypeSelectsItsFullName();
    void balanceCurrenciesFollowTheCurrencyList();

private:
    // Reads one number through the storage's ana connection. It is used to check rows that the
    // screens write without going through any screen.
    int count(const QString &sql, const QVariantList &params = {}) const
    {
        return scalar(m_app->storage().ana(), sql, params).toInt();
    }
    // The rows of the balance list whose cells in the named columns read as given.
    QList<int> balanceRows(const QHash<QString, QString> &cells) const;
    // Returns the text of one cell, found by its column caption. It never fails outright; see the
    // definition for what it returns when the caption is missing.
    QString balanceCell(int row, const QString &caption) const;
    // A charge of the flat's owner, written as the single entry screen writes it.
    void charge(const QString &type, const QString &date, double amount);
    // Adds one row to gelirtur. Init has already used code 01 for Aidat, so the tests here add
    // types from code 02 upwards.
    void addType(const QString &code, const QString &name) const;
    // Builds the balance list of that kind on 31.12.2024 and selects the row of the cells.
    void selectBalanceRow(BalanceListKind kind, const QHash<QString, QString> &cells);

    // Owns the whole program. m_prompt and m_app point into it, so they are only valid between
    // init and cleanup.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    // The flat's id as findByNumber(7) returns it after saving; FlatRecordWindow::showFlat takes
    // this id, not the flat number 7.
    qint64 m_hid = 0;
};

// Each test starts from a new program. start() returns an error text that is empty on success. The
// screens are registered only after the flat and its charges are written.
void LedgerScreensTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();

    const QSqlDatabase db = m_app->storage().ana();
    insert(db, QStringLiteral("gelirtur"), {{"kodu", "01"}, {"adi", QStringLiteral("Aidat")}});
    FlatRecord flat;
    flat.set("sicil_kodu", 7);
    flat.set("adi", QStringLiteral("Ayşe"));
    flat.set("soyadi", QStringLiteral("Işık"));
    flat.set("oturan_adi", QStringLiteral("Ömer"));
    flat.set("oturan_soyadi", QStringLiteral("Çelik"));
    flat.set("onceki_ev_sahibi_adi", QStringLiteral("Hakan"));
    flat.set("onceki_ev_sahibi_soyadi", QStringLiteral("Er"));
    flat.set("blok", QStringLiteral("B"));
    flat.set("dairesi", QStringLiteral("12"));
    // The flat is looked up again by its number after the save, because the test needs the id the
    // register gave it.
    QVERIFY(FlatRegister(db).save(flat));
    m_hid = FlatRegister(db).findByNumber(7).value();
    QVERIFY(m_hid > 0);

    // March's dues of the resident, a USD charge of the owner and a debt of the former owner.
    SingleEntry entry(db);
    // Posts through SingleEntry's own check-then-save path: check() returns a plan only when the
    // input is accepted, and its refusal message becomes the failure text otherwise.
    const auto post = [&](AccountHolder holder, const QString &date, double debit,
                          const QString &currency) {
        SingleEntryInput input;
        input.flatNumberText = QStringLiteral("7");
        input.dateText = date;
        input.debit = debit;
        input.currency = currency;
        input.type = QStringLiteral("Aidat");
        input.holder = holder;
        const SingleEntry::Checked checked = entry.check(input).value();
        QVERIFY2(checked.ok(), qPrintable(checked.refusal.message));
        QVERIFY(entry.save(*checked.plan));
    };
    post(AccountHolder::Resident, QStringLiteral("01.03.2024"), 1000, QStringLiteral("TL"));
    post(AccountHolder::Owner, QStringLiteral("02.03.2024"), 40, QStringLiteral("USD"));
    // This TL charge of the former owner, like the other two, is dated inside 2024. So a statement
    // running from 01.01.2024 to 31.12.2024 sees all three: three lines for the whole flat, one
    // each for the owner (USD) and the resident, and none for the former owner once USD is chosen.
    post(AccountHolder::FormerOwner, QStringLiteral("03.01.2024"), 75, QStringLiteral("TL"));

    registerProgramScreens(*m_app);
}

// The prompt's problems are read before the reset, because the prompt belongs to the program. They
// are verified only after it: a failing QVERIFY returns early, and the program is destroyed either
// way.
void LedgerScreensTest::cleanup()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// The column is matched by its header caption, so the tests do not depend on column order. A
// missing caption returns a "<no column …>" marker, which makes a comparison fail with a readable
// value instead of an index error.
QString LedgerScreensTest::balanceCell(int row, const QString &caption) const
{
    const BalanceListModel *model = balanceListWindow(*m_app)->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == caption)
            return model->data(model->index(row, c)).toString();
    return QStringLiteral("<no column %1>").arg(caption);
}

// A row is kept only when every given caption's cell matches, and the inner loop stops at the
// first mismatch. An empty hash matches every row.
QList<int> LedgerScreensTest::balanceRows(const QHash<QString, QString> &cells) const
{
    QList<int> rows;
    const BalanceListModel *model = balanceListWindow(*m_app)->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        bool all = true;
        for (auto it = cells.begin(); it != cells.end() && all; ++it)
            all = balanceCell(r, it.key()) == it.value();
        if (all)
            rows << r;
    }
    return rows;
}

// A payment is typed through the single entry screen opened from the balance list. The test then
// checks that the list, the statement and the operating book each count it once.
void LedgerScreensTest::paymentShowsOnceOnEveryScreen()
{
    BalanceListWindow *balances = balanceListWindow(*m_app);
    balances->setReportDate(QDate(2024, 12, 31));
    balances->kindChoice(BalanceListKind::GeneralDetail)->setChecked(true);
    QVERIFY(balances->refresh());
    const QHash<QString, QString> resident{
        {QStringLiteral("Adı Soyadı"), QStringLiteral("Ömer Çelik")},
        {QStringLiteral("PB"), QStringLiteral("TL")}};
    QList<int> rows = balanceRows(resident);
    QCOMPARE(rows.size(), 1);
    // The 1000 TL dues from init show with a dot for thousands and a comma for decimals.
    QCOMPARE(balanceCell(rows[0], QStringLiteral("Borcu")), QStringLiteral("1.000,00"));

    // "Ödeme/Tahsilat Ekle" on the resident's row opens the single entry on that flat.
    balances->grid()->setCurrentIndex(balances->model()->index(rows[0], 1));
    balances->popupAction(QStringLiteral("Ödeme/Tahsilat Ekle "))->trigger();
    SingleEntryWindow *entry = singleEntryWindow(*m_app);
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->flatNumberField()->text(), QStringLiteral("7"));
    entry->setHolder(AccountHolder::Resident);
    entry->incomeBox()->setChecked(true);
    // Only digits are typed; the date field is expected to read them as 15.03.2024.
    QTest::keyClicks(entry->dateField(), QStringLiteral("15032024"));
    QTest::keyClicks(entry->creditField(), QStringLiteral("1250,5"));
    // The queued Yes must match this confirmation text. pendingAnswers() being 0 afterwards proves
    // that the save really asked the question and used the answer.
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Ömer Çelik\n\r isimli kişiye ,00 Borç "
                                                  "1.250,50 Alacak kaydı yapılacaktır."));
    QTest::mouseClick(entry->saveButton(), Qt::LeftButton);
    QCOMPARE(m_prompt->pendingAnswers(), 0);

    // The balance list, refreshed: the same single row, the payment counted once.
    QVERIFY(balances->refresh());
    rows = balanceRows(resident);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(balanceCell(rows[0], QStringLiteral("Ödemesi")), QStringLiteral("1.250,50"));
    // Remaining debt: 1.000,00 charged minus 1.250,50 paid gives -250,50, on the one resident row
    // rather than on a second row.
    QCOMPARE(balanceCell(rows[0], QStringLiteral("Kalan Borcu")), QStringLiteral("-250,50"));

    // The statement of that row: the charge and the payment, one line each.
    balances->grid()->setCurrentIndex(balances->model()->index(rows[0], 1));
    balances->button(QStringLiteral("CARİ HESAP DETAYI"))->click();
    StatementWindow *statement = statementWindow(*m_app);
    QVERIFY(statement->isVisible());
    QCOMPARE(statement->titleLine(), QStringLiteral("Ömer Çelik"));
    QCOMPARE(statement->reportDateEdit()->date(), QDate(2024, 12, 31));
    // 125050 kuruş is the 1.250,50 payment. The statement opens with the balance list's report
    // date, 31.12.2024.
    QCOMPARE(statement->statement().totals.credit, Money::fromKurus(125050));
    // The first day is moved back to 01.01.2024 and the statement refreshed, so the March charge
    // and payment are both listed. lines[1] is the payment, and its running balance is 100000 -
    // 125050 = -25050 kuruş.
    statement->firstDayEdit()->setDate(QDate(2024, 1, 1));
    QVERIFY(statement->refresh());
    const QList<StatementLine> &lines = statement->statement().lines;
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].credit, Money::fromKurus(125050));
    QCOMPARE(lines[1].balance, Money::fromKurus(-25050));
    QCOMPARE(statement->grid()->model()->rowCount(), 2);

    // The operating book: one income line, linked both ways to the movement.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 1);
    // The join needs both links at once: the movement points to the income row through
    // isletmegelirid, and the income row points back through sicilhareketid. The amount must also
    // be 1250.5.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir g JOIN sicilcarihar m ON "
                                  "m.cid = g.sicilhareketid AND m.isletmegelirid = g.idi "
                                  "WHERE m.cid = ? AND g.toplamtutar = 1250.5"),
                   {lines[1].cid}),
             1);
}

// The expected line counts follow from init's charges over 2024. The whole flat has 3 in all
// currencies, the owner 1 (USD 40), the resident 1 (TL 1000). The former owner has 0, because his
// only charge is in TL and the USD filter stays.
void LedgerScreensTest::flatRecordOpensStatements_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filters"); // currency and type after opening
    QTest::addColumn<int>("lines");
    // The statement starts on TL and "Hepsi"; USD is chosen before each button. The current
    // people's and the whole flat's buttons set both filters to "Hepsi", the former people's
    // keep them.
    QTest::newRow("whole flat") << QStringLiteral("Dairenin Tüm Borcuna Bak")
                                << QStringLiteral("Tüm Daireye Ait Hareketler")
                                << QStringLiteral("Hepsi/Hepsi") << 3;
    QTest::newRow("owner") << QStringLiteral("Daire Sahibi Borcuna Bak")
                           << QStringLiteral("Ayşe Işık") << QStringLiteral("Hepsi/Hepsi") << 1;
    QTest::newRow("resident") << QStringLiteral("Dairede Oturan Borcuna Bak")
                              << QStringLiteral("Ömer Çelik") << QStringLiteral("Hepsi/Hepsi") << 1;
    QTest::newRow("former owner, USD kept")
        << QStringLiteral("Önceki Daire Sahibi Borcuna Bak") << QStringLiteral("Hakan Er")
        << QStringLiteral("USD/Hepsi") << 0;
}

// The statement is opened and set to USD before the button is clicked, so the filters read
// afterwards show whether that button reset them or kept them.
void LedgerScreensTest::flatRecordOpensStatements()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, filters);
    QFETCH(int, lines);

    StatementWindow *statement = statementWindow(*m_app);
    openFlatStatement(*m_app, 7);
    statement->reportDateEdit()->setDate(QDate(2024, 12, 31));
    statement->firstDayEdit()->setDate(QDate(2024, 1, 1));
    statement->currencyList()->setCurrentText(QStringLiteral("USD"));

    // The flat record screen is fetched from the registry under its screen name and loaded by id.
    auto *record = m_app->screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName);
    QVERIFY(record->showFlat(m_hid));
    QPushButton *button = record->button(caption);
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    button->click();

    QCOMPARE(statement->titleLine(), title);
    QCOMPARE(statement->currencyList()->currentText() + QLatin1Char('/') +
                 statement->typeList()->currentText(),
             filters);
    QCOMPARE(statement->statement().lines.size(), lines);
}

// Always charges the owner of flat 7 in TL, through the same check and save as the entry screen.
void LedgerScreensTest::charge(const QString &type, const QString &date, double amount)
{
    SingleEntry entry(m_app->storage().ana());
    SingleEntryInput input;
    input.flatNumberText = QStringLiteral("7");
    input.dateText = date;
    input.debit = amount;
    input.currency = QStringLiteral("TL");
    input.type = type;
    input.holder = AccountHolder::Owner;
    const SingleEntry::Checked checked = entry.check(input).value();
    QVERIFY2(checked.ok(), qPrintable(checked.refusal.message));
    QVERIFY(entry.save(*checked.plan));
}

void LedgerScreensTest::addType(const QString &code, const QString &name) const
{
    insert(m_app->storage().ana(), QStringLiteral("gelirtur"), {{"kodu", code}, {"adi", name}});
}

// Exactly one row must match the cells. Column 1 is made current so that the list's buttons and
// popup act on that row.
void LedgerScreensTest::selectBalanceRow(BalanceListKind kind, const QHash<QString, QString> &cells)
{
    BalanceListWindow *balances = balanceListWindow(*m_app);
    balances->setReportDate(QDate(2024, 12, 31));
    balances->kindChoice(kind)->setChecked(true);
    QVERIFY(balances->refresh());
    const QList<int> rows = balanceRows(cells);
    QCOMPARE(rows.size(), 1);
    balances->grid()->setCurrentIndex(balances->model()->index(rows[0], 1));
}

// Adds owner charges of 100,00 Aidat and 3,80 Otopark Kirası in March 2024, on top of init's data.
void LedgerScreensTest::flatRowStatementShowsEveryType()
{
    addType(QStringLiteral("02"), QStringLiteral("Otopark Kirası"));
    charge(QStringLiteral("Aidat"), QStringLiteral("10.03.2024"), 100);
    charge(QStringLiteral("Otopark Kirası"), QStringLiteral("11.03.2024"), 3.8);

    // The statement was last used filtered on one type.
    StatementWindow *statement = statementWindow(*m_app);
    openHolderInFlatStatement(*m_app, QStringLiteral("Ayşe Işık"), 7);
    statement->firstDayEdit()->setDate(QDate(2024, 1, 1));
    statement->typeList()->setCurrentText(QStringLiteral("Otopark Kirası"));
    QVERIFY(statement->refresh());
    QCOMPARE(statement->statement().lines.size(), 1);

    // The flat's TL row sums every type of the owner and the resident; its account statement
    // shows the owner's movements of every type under "owner - resident".
    selectBalanceRow(BalanceListKind::GeneralFlat, {{QStringLiteral("No"), QStringLiteral("7")},
                                                    {QStringLiteral("PB"), QStringLiteral("TL")}});
    balanceListWindow(*m_app)->button(QStringLiteral("CARİ HESAP DETAYI"))->click();
    QCOMPARE(statement->typeList()->currentText(), QStringLiteral("Hepsi"));
    QCOMPARE(statement->currencyList()->currentText(), QStringLiteral("TL"));
    QCOMPARE(statement->titleLine(), QStringLiteral("Ayşe Işık - Ömer Çelik"));
    QCOMPARE(statement->statement().title(), QStringLiteral("Ayşe Işık - Ömer Çelik"));
    // Two lines, the owner's two TL charges: 100,00 + 3,80 = 103,80, which is 10380 kuruş. The
    // owner's USD 40 is left out by the TL filter.
    QCOMPARE(statement->statement().lines.size(), 2);
    QCOMPARE(statement->statement().totals.debit, Money::fromKurus(10380));

    // A typed row narrows its own account to its type; the whole flat then shows every type
    // again (TL: the resident's 1.000,00, the former owner's 75,00 and the owner's two).
    selectBalanceRow(BalanceListKind::TypedFlat,
                     {{QStringLiteral("No"), QStringLiteral("7")},
                      {QStringLiteral("PB"), QStringLiteral("TL")},
                      {QStringLiteral("Gelir Türü"), QStringLiteral("Otopark Kirası")}});
    balanceListWindow(*m_app)->button(QStringLiteral("CARİ HESAP DETAYI"))->click();
    QCOMPARE(statement->typeList()->currentText(), QStringLiteral("Otopark Kirası"));
    // Only the 3,80 Otopark Kirası line is left.
    QCOMPARE(statement->statement().lines.size(), 1);
    balanceListWindow(*m_app)->button(QStringLiteral("TÜM DAİRE DETAYI"))->click();
    QCOMPARE(statement->typeList()->currentText(), QStringLiteral("Hepsi"));
    QCOMPARE(statement->titleLine(), QStringLiteral("Tüm Daireye Ait Hareketler"));
    // Four TL lines over 2024: the resident's 1.000,00, the former owner's 75,00, and the owner's
    // 100,00 and 3,80.
    QCOMPARE(statement->statement().lines.size(), 4);
}

void LedgerScreensTest::cutTypeSelectsItsFullName()
{
    // Sixteen characters: the ledger keeps "Çatı Onarım Pay". A later type shares those 15
    // and sorts before it; the lower code is taken, shown sorted or not.
    addType(QStringLiteral("02"), QStringLiteral("Çatı Onarım Payı"));
    addType(QStringLiteral("03"), QStringLiteral("Çatı Onarım Pay Farkı"));
    charge(QStringLiteral("Çatı Onarım Payı"), QStringLiteral("10.03.2024"), 250);

    SingleEntryWindow *entry = singleEntryWindow(*m_app);
    // Both sort settings are tried. The balance row shows only the cut name "Çatı Onarım Pay",
    // which both added types begin with; code 02 must win either way.
    for (const bool sorted : {false, true}) {
        entry->sortTypes()->setChecked(sorted);
        selectBalanceRow(BalanceListKind::TypedDetail,
                         {{QStringLiteral("Adı Soyadı"), QStringLiteral("Ayşe Işık")},
                          {QStringLiteral("PB"), QStringLiteral("TL")},
                          {QStringLiteral("Gelir Türü"), QStringLiteral("Çatı Onarım Pay")}});
        balanceListWindow(*m_app)->popupAction(QStringLiteral("Ödeme/Tahsilat Ekle "))->trigger();
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->flatNumberField()->text(), QStringLiteral("7"));
        QCOMPARE(entry->typeList()->currentText(), QStringLiteral("Çatı Onarım Payı"));
        // The entry window is hidden so that the next pass's isVisible check proves the popup
        // opened it again.
        entry->hide();
    }
    // A row of a type no longer offered leaves the first type selected.
    entry->sortTypes()->setChecked(false);
    // Prefill is the same input the popup gives the window. A name that matches no offered type
    // keeps the first type of the unsorted list, here Aidat.
    SingleEntryWindow::Prefill prefill;
    prefill.flatNumber = 7;
    prefill.type = QStringLiteral("Eski Tür Adıyla.");
    entry->open(prefill);
    QCOMPARE(entry->typeList()->currentText(), QStringLiteral("Aidat"));
}

void LedgerScreensTest::balanceCurrenciesFollowTheCurrencyList()
{
    // The balance list's currency box is found by its object name "PB".
    auto *pb = balanceListWindow(*m_app)->findChild<QComboBox *>(QStringLiteral("PB"));
    QVERIFY(pb);
    // The lambda reads the items anew on each call, so the second comparison sees what the
    // currency screen's add() changed.
    const auto items = [pb] {
        QStringList list;
        for (int i = 0; i < pb->count(); ++i)
            list << pb->itemText(i);
        return list;
    };
    QCOMPARE(items(), (QStringList{"TL", "USD", "EURO"}));
    auto *currencies =
        m_app->screens().screen<ReferenceListWindow>(ReferenceListWindow::kCurrenciesName);
    QVERIFY(currencies);
    // Adding GBP through the currency list screen must append it to the balance list's box without
    // the balance list being rebuilt.
    currencies->textField()->setText(QStringLiteral("GBP"));
    QVERIFY(currencies->add());
    QCOMPARE(items(), (QStringList{"TL", "USD", "EURO", "GBP"}));
}

QTEST_MAIN(LedgerScreensTest)
#include "tst_ledgerscreens.moc"
