// Screens bound to the site they were shown for: leaving a site hides them and drops what they
// hold, they read the next site when opened again, a write for another site is refused, and the
// program's end settles pending edits before the connections close. Driven through the whole
// program's screens, with two sites whose data is marked "Alfa" and "Beta".
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "backup/BackupScreens.h"
#include "backup/SiteListWindow.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "balances/TwelveMonthScreens.h"
#include "balances/TwelveMonthWindow.h"
#include "balances/sms/SmsListWindow.h"
#include "bank/BankImportWindow.h"
#include "bank/BankListWindow.h"
#include "bank/BankScreens.h"
#include "book/StockTypesWindow.h"
#include "book/TransactionTypesWindow.h"
#include "book/TwoDateDialog.h"
#include "book/entry/BookEntryScreens.h"
#include "book/entry/BookEntryWindow.h"
#include "book/entry/ReceiptListWindow.h"
#include "book/reports/BookDetailWindow.h"
#include "book/reports/BookReportScreens.h"
#include "book/reports/BookReportWindow.h"
#include "book/reports/MethodMovementsWindow.h"
#include "book/transfer/PaymentTransferWindow.h"
#include "book/transfer/TransferScreens.h"
#include "cash/ReferenceListWindow.h"
#include "cash/documents/CashDocumentScreens.h"
#include "cash/documents/CashDocumentsWindow.h"
#include "cash/entry/CashEntryScreens.h"
#include "cash/register/CashRegisterScreens.h"
#include "cash/register/CashRegisterWindow.h"
#include "cash/reports/CashReportScreens.h"
#include "cash/reports/CashTwoDateTableWindow.h"
#include "cash/reports/CashTypeDetailWindow.h"
#include "cash/reports/CashTypeReportWindow.h"
#include "common/AmountEdit.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "flats/FlatRecordWindow.h"
#include "flats/import/FlatImportScreens.h"
#include "flats/import/FlatImportWindow.h"
#include "flats/import/QuickFlatEntryWindow.h"
#include "interest/payment/InterestPaymentScreens.h"
#include "interest/payment/InterestPaymentWindow.h"
#include "interest/report/InterestReportScreens.h"
#include "interest/report/InterestReportWindow.h"
#include "interest/table/InterestTableScreens.h"
#include "interest/table/InterestTableWindow.h"
#include "ledger/BulkAccrualWindow.h"
#include "ledger/SingleEntryScreens.h"
#include "ledger/SingleEntryWindow.h"
#include "ledger/StatementScreens.h"
#include "ledger/batch/BatchSheetImportWindow.h"
#include "ledger/batch/BatchSheetScreens.h"
#include "ledger/batch/BatchSheetWindow.h"
#include "ledger/correction/CorrectionScreens.h"
#include "ledger/correction/MovementCorrectionWindow.h"
#include "ledger/correction/MovementRenameWindow.h"
#include "ledger/notices/NoticeScreens.h"
#include "ledger/notices/StatementInterestReportWindow.h"
#include "session/AppContext.h"
#include "session/LoginWindow.h"
#include "session/MainMenu.h"
#include "session/ProgramScreens.h"
#include "session/SiteDirectory.h"
#include "session/SiteInfoWindow.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "suppliers/cards/SupplierCardScreens.h"
#include "suppliers/ledger/SupplierLedgerScreens.h"
#include "suppliers/ledger/SupplierLedgerWindow.h"
#include "suppliers/ledger/SupplierMovementWindow.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest>
#include <functional>

using namespace dalvira;

namespace {

// Site codes for the two sites every test starts with. init seeds site A's rows with the marker
// "Alfa" and site B's with "Beta", so any text a screen shows or writes can be traced back to the
// site it came from.
const QString kSiteA = QStringLiteral("SA");
const QString kSiteB = QStringLiteral("SB");

// Sends each character as its own key click carrying that character's text, so the widget handles
// real typing and inserts the text at its cursor. setText would skip the widget's own editing
// path. For example, typing "X" into a field that holds "BETASOYADI" with the cursor at the end
// gives "BETASOYADIX".
void type(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Every text a view shows, one cell after another.
QString viewText(const QAbstractItemView *view)
{
    // Reads cells through the model rather than the visible viewport, so rows scrolled out of
    // sight are included. Only each cell's display text is read. Cells are joined row after row
    // with '|' and no row separator. A 2×2 model holding a, b, c, d gives "a|b|c|d", and an empty
    // model gives "".
    const QAbstractItemModel *model = view->model();
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c)
            cells.append(model->index(r, c).data().toString());
    }
    return cells.join(QLatin1Char('|'));
}

// Lists every item of the box, not only the current one, joined with '|'. An empty box gives "".
QString comboText(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items.join(QLatin1Char('|'));
}

// Every value of every table of the open site's data file that mentions the marker.
QStringList valuesMentioning(const QSqlDatabase &db, const QString &marker)
{
    // First collects the table names that sqlite_master lists, leaving out SQLite's own tables.
    // That query sits in its own block, so it is finished before the per-table queries run.
    QStringList found;
    QStringList tables;
    {
        QSqlQuery q = exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                              "AND name NOT LIKE 'sqlite_%'"));
        while (q.next())
            tables.append(q.value(0).toString());
    }
    for (const QString &table : tables) {
        // The table name is double-quoted so SQLite takes it as an identifier.
        QSqlQuery q = exec(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        while (q.next()) {
            const QSqlRecord record = q.record();
            for (int i = 0; i < record.count(); ++i) {
                // Every value is compared as text and without regard to case. So "ALFAADI",
                // "AlfaTürü" and "AlfaKasa" all match "alfa". Each hit is reported as "table.field
                // = value", which shows in the failure message exactly what leaked.
                if (record.value(i).toString().contains(marker, Qt::CaseInsensitive))
                    found.append(table + QLatin1Char('.') + record.fieldName(i) +
                                 QStringLiteral(" = ") + record.value(i).toString());
            }
        }
    }
    return found;
}

} // namespace

// QtTest runs init before each private slot and cleanup after it, so every test starts on a fresh
// program that is logged in to site A with the main menu shown.
class SiteBoundTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everySiteBoundScreenFollowsTheSite();
    void onlyInstallationScreensAreNotSiteBound();
    // Each row of the _data slot runs everyWayOfLeavingHidesAndDrops once with its own "way".
    void everyWayOfLeavingHidesAndDrops_data();
    void everyWayOfLeavingHidesAndDrops();
    void flatRecordNeverWritesIntoTheNextSite();
    void typesScreenNeverWritesIntoTheNextSite();
    void writeForAnotherOpeningIsRefused();
    void programEndStoresThePendingEditFirst();
    void programEndAnswerThatKeepsTheEditKeepsTheProgram();

private:
    // seed writes straight into a site's file through the session, without any screen. enter and
    // changeSiteThroughMenu go through the login and the site list, as a user would.
    void seed(const QString &code, const QString &marker);
    void enter(const QString &code);
    void changeSiteThroughMenu(const QString &code);
    // These accessors look screens up by name in the program's screen registry. The same objects
    // are reused across site changes, so a pointer taken before a change still names the screen
    // afterwards.
    MainMenu *menu() { return m_app->screens().screen<MainMenu>(AppContext::kMainMenu); }
    LoginWindow *login() { return m_app->screens().screen<LoginWindow>(AppContext::kLogin); }
    FlatRecordWindow *flatRecord()
    {
        return m_app->screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName);
    }
    TransactionTypesWindow *types()
    {
        return m_app->screens().screen<TransactionTypesWindow>(TransactionTypesWindow::kName);
    }
    StockTypesWindow *stocks()
    {
        return m_app->screens().screen<StockTypesWindow>(StockTypesWindow::kName);
    }

    // m_program owns the whole program. m_prompt and m_app point into it and are valid only from
    // init until cleanup resets m_program.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    // The open site's money-in (or money-out) cash movement.
    qint64 cashMovement(bool moneyIn)
    {
        // seed writes exactly one money-in row (borc_tutar 10) and one money-out row (alacak_tutar
        // 4) per site. So each query matches one movement, and it belongs to the open site.
        return scalar(m_app->storage().ana(),
                      moneyIn ? QStringLiteral("SELECT nid FROM kasa.nakit WHERE borc_tutar > 0")
                              : QStringLiteral("SELECT nid FROM kasa.nakit WHERE alacak_tutar > 0"))
            .toLongLong();
    }

    AppContext *m_app = nullptr;
    // m_programEnds counts the calls to the program-end hook set in init. m_openAtProgramEnd
    // records whether storage was still open when that hook ran, which lets the end tests check
    // that the connections close first.
    int m_programEnds = 0;
    bool m_openAtProgramEnd = false;
};

// The order of steps matters. The program starts on A, B is created, and both are seeded; seed
// leaves the session on B. Only then are the screens registered and created. Finally the login
// enters A, so every test begins on A through the same path a user takes.
void SiteBoundTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start(
        test::ScreenTestProgram::testSite(kSiteA, QStringLiteral("Alfa Sitesi")), false);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    QVERIFY(
        SiteDirectory(m_app->storage())
            .createSite(test::ScreenTestProgram::testSite(kSiteB, QStringLiteral("Beta Sitesi"))));
    seed(kSiteA, QStringLiteral("Alfa"));
    seed(kSiteB, QStringLiteral("Beta"));

    registerProgramScreens(*m_app);
    m_app->screens().createAll();
    m_programEnds = 0;
    // Replaces the program's end with a hook that only counts and records the storage state. A
    // test that ends the program therefore keeps running and can reopen storage afterwards.
    m_app->onProgramEnd = [this] {
        ++m_programEnds;
        m_openAtProgramEnd = m_app->storage().isOpen();
    };
    login()->show();
    enter(kSiteA);
}

void SiteBoundTest::cleanup()
{
    // A prompt that no test expected fails here. A failing QVERIFY2 returns before the reset, but
    // the next init replaces m_program with a new one anyway.
    QVERIFY2(!m_prompt->unexpected(), qPrintable(m_prompt->problems()));
    m_program.reset();
}

// One flat, one type, one movement and one accrual batch, each naming the site's marker.
void SiteBoundTest::seed(const QString &code, const QString &marker)
{
    // All seeded sites share the same keys, such as sicil_kodu 1, and differ only in their marker
    // text. A screen that mixes up sites therefore shows or writes the wrong marker rather than a
    // missing row. With the marker "Alfa", upper is "ALFA": the name becomes "ALFAADI", the type
    // code left(2) is "AL" and the stock code left(3) is "ALF".
    QVERIFY(m_app->session().enterSite(code));
    const QSqlDatabase db = m_app->storage().ana();
    const QString upper = marker.toUpper();
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 1},
            {QStringLiteral("adi"), upper + QStringLiteral("ADI")},
            {QStringLiteral("soyadi"), upper + QStringLiteral("SOYADI")},
            {QStringLiteral("oturan_adi"), upper + QStringLiteral("OTURAN")},
            {QStringLiteral("tc_kimlik"), marker == QLatin1String("Alfa")
                                              ? QStringLiteral("11111111110")
                                              : QStringLiteral("22222222220")}});
    // Each site's transaction type is named marker + "Türü", for example "BetaTürü".
    // typesScreenNeverWritesIntoTheNextSite and the types driver's save question rely on this
    // name.
    insert(db, QStringLiteral("gelirtur"),
           {{QStringLiteral("kodu"), upper.left(2)},
            {QStringLiteral("adi"), marker + QStringLiteral("Türü")}});
    insert(db, QStringLiteral("stoktur"),
           {{QStringLiteral("stokkodu"), upper.left(3)},
            {QStringLiteral("adi"), marker + QStringLiteral("Stok")},
            {QStringLiteral("olcubirimi1"), QStringLiteral("kg")}});
    insert(db, QStringLiteral("firma"),
           {{QStringLiteral("firma_kodu"), upper.left(3)},
            {QStringLiteral("firma_adi"), marker + QStringLiteral("Firma")}});
    insert(db, QStringLiteral("sicilcarihar"),
           {{QStringLiteral("sicil_kodu"), 1},
            {QStringLiteral("adi_soyadi"),
             upper + QStringLiteral("ADI ") + upper + QStringLiteral("SOYADI")},
            {QStringLiteral("islem_tarihi"), QDate::currentDate().toString(Qt::ISODate)},
            {QStringLiteral("borc"), 100.0},
            {QStringLiteral("alacak"), 0.0},
            {QStringLiteral("para_cinsi"), QStringLiteral("TL")},
            {QStringLiteral("aidat_turu"), marker + QStringLiteral("Türü")},
            {QStringLiteral("aciklama"), marker + QStringLiteral("Açıklama")}});
    insert(db, QStringLiteral("aiadataktar"),
           {{QStringLiteral("tarih"), QStringLiteral("2024-01-01")},
            {QStringLiteral("toplam_tutar"), 100.0},
            {QStringLiteral("taksitsay"), 1},
            {QStringLiteral("aciklama"), marker + QStringLiteral("Plan")},
            {QStringLiteral("kayittarihi"), QStringLiteral("2024-01-01 10:00:00")}});
    // This row and the next give cashMovement its money-in and money-out rows. Both carry the
    // marker in aciklama.
    insert(db, QStringLiteral("kasa.nakit"),
           {{QStringLiteral("islem_tarihi"), QDate::currentDate().toString(Qt::ISODate)},
            {QStringLiteral("doviz_cinsi"), QStringLiteral("TL")},
            {QStringLiteral("bankaadi"), QStringLiteral("Kasa")},
            {QStringLiteral("borc_tutar"), 10.0},
            {QStringLiteral("aciklama"), marker + QStringLiteral("Kasa")}});
    insert(db, QStringLiteral("kasa.nakit"),
           {{QStringLiteral("islem_tarihi"), QDate::currentDate().toString(Qt::ISODate)},
            {QStringLiteral("doviz_cinsi"), QStringLiteral("TL")},
            {QStringLiteral("bankaadi"), QStringLiteral("Kasa")},
            {QStringLiteral("alacak_tutar"), 4.0},
            {QStringLiteral("aciklama"), marker + QStringLiteral("Kasa Ödeme")}});
    // The supplier movement uses the same three-letter code as the firm seeded above ("ALF" or
    // "BET"), so it belongs to that firm.
    insert(db, QStringLiteral("kasa.carihareket"),
           {{QStringLiteral("cari_kodu"), upper.left(3)},
            {QStringLiteral("cari_hesap_adi"), marker + QStringLiteral("Firma")},
            {QStringLiteral("islem_tarihi"), QDate::currentDate().toString(Qt::ISODate)},
            {QStringLiteral("doviz_cinsi"), QStringLiteral("TL")},
            {QStringLiteral("alacak_tutari"), 30.0},
            {QStringLiteral("aciklama"), marker + QStringLiteral("Cari")}});
    // Income rows name their type in geliradi and expense rows in masrafadi. Both rows carry the
    // same marker description, "AlfaDefter" or "BetaDefter".
    for (const QString &table : {QStringLiteral("isletgelir"), QStringLiteral("isletgider")}) {
        const bool income = table == QLatin1String("isletgelir");
        insert(db, table,
               {{QStringLiteral("islem_tarihi"), QDate::currentDate().toString(Qt::ISODate)},
                {income ? QStringLiteral("geliradi") : QStringLiteral("masrafadi"),
                 marker + (income ? QStringLiteral("Gelir") : QStringLiteral("Gider"))},
                {QStringLiteral("islemturu"), QStringLiteral("Kasa")},
                {QStringLiteral("toplamtutar"), 10.0},
                {QStringLiteral("aciklama"), marker + QStringLiteral("Defter")}});
    }
}

// "SİTE İŞLEMLERİNE GİR" with the code typed (no program password is set).
void SiteBoundTest::enter(const QString &code)
{
    // The site is looked up only to hand its name to the login. If the code is unknown, QVERIFY
    // returns before anything is typed.
    const auto site = SiteDirectory(m_app->storage()).findByCode(code);
    QVERIFY(site);
    login()->setSite(code, site->name());
    QVERIFY(login()->enterSite());
    // Entering succeeded only if storage now points at the site's file and the main menu took
    // over.
    QCOMPARE(m_app->storage().siteCode(), code);
    QVERIFY(menu()->isVisible());
}

// The main menu's "Site/Kasa Değiştir-Yedek Al", the site chosen in the list, then the login.
void SiteBoundTest::changeSiteThroughMenu(const QString &code)
{
    // The menu command must hide the menu and show the site list. The loop selects the row whose
    // code matches; if several match, the last one wins, and if none match, the current row stays
    // as it was.
    QVERIFY(menu()->runCommand(QStringLiteral("Site/Kasa Değiştir-Yedek Al")));
    QVERIFY(!menu()->isVisible());
    auto *list = m_app->screens().screen<SiteListWindow>(kSiteListScreen);
    QVERIFY(list->isVisible());
    for (int row = 0; row < list->rows().size(); ++row) {
        if (list->rows().at(row).code() == code)
            list->grid()->setCurrentIndex(list->model()->index(row, 0));
    }
    // Choosing fills the login's code field, which is checked before the site is entered.
    list->chooseCurrent();
    QCOMPARE(login()->codeField()->text(), code);
    QVERIFY(login()->enterSite());
}

// For each site-bound screen, the test opens it on A, checks that it shows A, switches to B and
// checks that it closed. It then reopens the screen on B, checks that it shows B and no A, saves
// where the screen saves, and scans B's file for A's marker.
void SiteBoundTest::everySiteBoundScreenFollowsTheSite()
{
    // How each site-bound screen is opened as the user opens it, what of the site it shows, and
    // its save command. A screen made site-bound later fails here until it is added.
    struct Driver
    {
        // open must leave the screen visible. shown returns text from the screen that is checked
        // for the site's marker. save, where set, stores whatever the screen currently holds.
        std::function<void()> open;
        std::function<QString()> shown; // empty for screens whose list is the installation's
        std::function<void()> save;     // nothing for screens that only show
    };
    SiteInfoWindow *info = m_app->screens().screen<SiteInfoWindow>(AppContext::kSiteInfo);
    // Returns a callable that runs the menu command with the given caption. The caption is
    // captured by value because the callable is stored in the driver table and runs after this
    // call returns.
    const auto runMenu = [this](const QString &caption) {
        return [this, caption] { QVERIFY(menu()->runCommand(caption)); };
    };
    // Screen pointers are fetched once and captured by the drivers. That is only sound because the
    // screens are never recreated by a site change.
    auto *statement = statementWindow(*m_app);
    auto *single = singleEntryWindow(*m_app);
    auto *payment = interestPaymentWindow(*m_app);
    auto *accrual = m_app->screens().screen<BulkAccrualWindow>(BulkAccrualWindow::kScreenName);
    auto *balances = balanceListWindow(*m_app);
    auto *interest = interestReportWindow(*m_app);
    auto *sheet = batchSheetWindow(*m_app);
    auto *bookReport = bookReportWindow(*m_app);
    // A detail list of the report, opened on the report's first line or column.
    const auto bookDetail = [this, bookReport](BookSide side, BookDetailRequest::By by) {
        return Driver{
            [this, bookReport, side, by] {
                QVERIFY(menu()->runCommand(QStringLiteral("Gelir ve Gider Raporu")));
                bookReport->summaryGrid(side)->setCurrentCell(0, 0);
                bookReport->methodGrid()->setCurrentCell(0, 0);
                QVERIFY(by == BookDetailRequest::By::Type ? bookReport->showTypeDetail(side)
                                                          : bookReport->showMethodDetail(side));
            },
            [bookReport, side, by] { return viewText(bookReport->detailWindow(side, by)->grid()); },
            {}};
    };
    // The type report's detail of the site's only type (empty) on each side.
    const auto cashDetail = [this](CashSide side) {
        // Like bookDetail, but for the cash type report. Each side's detail is opened from the
        // first cell of that side's grid.
        return Driver{[this, side] {
                          openCashTypeReport(*m_app);
                          CashTypeReportWindow *report = cashTypeReportWindow(*m_app);
                          report->grid(side)->setCurrentCell(0, 0);
                          QVERIFY(report->showDetail(side));
                      },
                      [this, side] { return viewText(cashTypeDetailWindow(*m_app, side)->grid()); },
                      {}};
    };
    // Keyed by screen name, with the same names that siteBoundScreens reports. A bound screen
    // without an entry here fails the loop below.
    const QHash<QString, Driver> drivers{
        {BookReportWindow::kName,
         {runMenu(QStringLiteral("Gelir ve Gider Raporu")),
          [bookReport] { return viewText(bookReport->summaryGrid(BookSide::Income)); },
          {}}},
        {BookDetailWindow::screenName(BookSide::Income, BookDetailRequest::By::Type),
         bookDetail(BookSide::Income, BookDetailRequest::By::Type)},
        {BookDetailWindow::screenName(BookSide::Expense, BookDetailRequest::By::Type),
         bookDetail(BookSide::Expense, BookDetailRequest::By::Type)},
        {BookDetailWindow::screenName(BookSide::Income, BookDetailRequest::By::Method),
         bookDetail(BookSide::Income, BookDetailRequest::By::Method)},
        {BookDetailWindow::screenName(BookSide::Expense, BookDetailRequest::By::Method),
         bookDetail(BookSide::Expense, BookDetailRequest::By::Method)},
        {MethodMovementsWindow::kName,
         {[this, bookReport] {
              QVERIFY(menu()->runCommand(QStringLiteral("Gelir ve Gider Raporu")));
              bookReport->methodGrid()->setCurrentCell(0, 0);
              QVERIFY(bookReport->showMovements());
          },
          [bookReport] { return viewText(bookReport->movementsWindow()->grid()); },
          {}}},
        {FlatRecordWindow::kScreenName,
         {runMenu(QStringLiteral("Daire Girişi")),
          [this] {
              // The flat record is checked both in its name field and in its grid, so neither may
              // keep A's flat.
              return flatRecord()->lineField(QStringLiteral("adi"))->text() + QLatin1Char('|') +
                     viewText(flatRecord()->grid());
          },
          [this] { flatRecord()->save(); }}},
        {FlatImportWindow::kScreenName,
         {runMenu(QStringLiteral("Excel'den Daire Aktarma")), {}, {}}},
        {QuickFlatEntryWindow::kScreenName,
         {runMenu(QStringLiteral("Hızlı Daire Girişi")),
          [this] { return viewText(quickFlatEntryWindow(*m_app)->grid()); },
          [this] { QVERIFY(quickFlatEntryWindow(*m_app)->storePendingRow()); }}},
        {FlatListWindow::kScreenName,
         {runMenu(QStringLiteral("Kayıtlı Daire Listeleri")),
          [this] { return viewText(flatListWindow(*m_app)->grid()); },
          {}}},
        {StatementWindow::kScreenName,
         {[this] { openFlatStatement(*m_app, 1); },
          [statement] { return viewText(statement->grid()); },
          {}}},
        {MovementCorrectionWindow::kScreenName,
         {[this, statement] {
              // The correction screen is opened on the statement's first row, which on each site
              // is that site's single seeded movement.
              openFlatStatement(*m_app, 1);
              statement->grid()->setCurrentIndex(statement->grid()->model()->index(0, 0));
              statement->correctCurrentRow();
          },
          [this] {
              MovementCorrectionWindow *w = movementCorrectionWindow(*m_app);
              return w->nameField()->text() + QLatin1Char('|') + w->descriptionField()->text();
          },
          [this] {
              MovementCorrectionWindow *w = movementCorrectionWindow(*m_app);
              w->descriptionField()->setText(w->descriptionField()->text() + QLatin1Char('.'));
              QVERIFY(w->save());
          }}},
        {MovementRenameWindow::kScreenName,
         {[this, statement] {
              openFlatStatement(*m_app, 1);
              statement->grid()->setCurrentIndex(statement->grid()->model()->index(0, 0));
              statement->moveMovementsOfCurrentRow();
          },
          [this] { return movementRenameWindow(*m_app)->heading(); },
          {}}},
        {StatementInterestReportWindow::kScreenName,
         {[this, statement] {
              // The holder statement is opened by the holder's full name read from the open site,
              // for example "ALFAADI ALFASOYADI" on A.
              openHolderStatement(*m_app, scalar(m_app->storage().ana(),
                                                 QStringLiteral("SELECT adi || ' ' || soyadi "
                                                                "FROM siciltablo WHERE "
                                                                "sicil_kodu = 1"))
                                              .toString());
              statement->runReport(8);
          },
          [this] { return statementInterestReportWindow(*m_app)->header(); },
          {}}},
        {SingleEntryWindow::kScreenName,
         {[single] { single->openFor(1, QString()); },
          [single] {
              return single->nameField(AccountHolder::Owner)->text() + QLatin1Char('|') +
                     comboText(single->typeList());
          },
          [single] { single->save(); }}},
        {InterestPaymentWindow::kScreenName,
         {[this] {
              // The opening carries flat 1, today's report date and a monthly rate of 2.
              InterestPaymentOpening opening;
              opening.flatNumber = 1;
              opening.reportDate = QDate::currentDate();
              opening.monthlyRate = 2;
              openInterestPayment(*m_app, opening);
          },
          [payment] {
              return payment->nameField(AccountHolder::Owner)->text() + QLatin1Char('|') +
                     comboText(payment->typeList());
          },
          [payment] { payment->save(); }}},
        {BulkAccrualWindow::kScreenName,
         {runMenu(QStringLiteral("Toplu Aidat Aktarma")),
          [accrual] {
              return viewText(accrual->batchView()) + QLatin1Char('|') +
                     comboText(accrual->typeBox());
          },
          [accrual] { accrual->transfer(); }}},
        {BatchSheetWindow::kScreenName,
         {runMenu(QStringLiteral("Borç Alacak Girişi")),
          [sheet] {
              return viewText(sheet->savedView()) + QLatin1Char('|') + comboText(sheet->typeBox());
          },
          [this, sheet] {
              // The scripted prompt answers Yes to the sheet's save question; without this entry
              // the question would count as unexpected.
              m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
              sheet->save();
          }}},
        {BatchSheetImportWindow::kScreenName, {[this] { openBatchSheetImport(*m_app); }, {}, {}}},
        {BankImportWindow::kName, {runMenu(QStringLiteral("Excel/Banka Listesi Aktar")), {}, {}}},
        {BankListWindow::kName,
         {runMenu(QStringLiteral("Excel/Banka Aktarılmış Listeler")),
          [this] { return comboText(bankListWindow(*m_app)->typeList()); },
          {}}},
        {TwelveMonthWindow::kScreenName,
         {runMenu(QStringLiteral("Aylık Aidat Ödeme Raporu")),
          [this] { return viewText(twelveMonthWindow(*m_app)->grid()); },
          {}}},
        {SmsListWindow::kScreenName,
         {[this, balances] {
              QVERIFY(menu()->runCommand(QStringLiteral("Aidat Borç Alacak Raporu")));
              balances->button(QStringLiteral("SMS RAPORU"))->click();
          },
          {},
          {}}},
        {BalanceListWindow::kScreenName,
         {runMenu(QStringLiteral("Aidat Borç Alacak Raporu")),
          [balances] { return viewText(balances->grid()); },
          {}}},
        {InterestTableWindow::kScreenName,
         {[this, balances] {
              QVERIFY(menu()->runCommand(QStringLiteral("Aidat Borç Alacak Raporu")));
              balances->button(QStringLiteral("GENEL DETAY FAİZ RAPORU"))->click();
          },
          [this] { return viewText(interestTableWindow(*m_app)->summaryGrid()); },
          [this] {
              // Only the start of the question's text is given, so the scripted answer matches the
              // interest booking question.
              m_prompt->enqueue(Answer::Yes, QStringLiteral("Faiz tahakkuku"));
              interestTableWindow(*m_app)->bookSelectedInterest();
          }}},
        {InterestReportWindow::kScreenName,
         {runMenu(QStringLiteral("Faiz Tahakkuku")),
          [interest] {
              return comboText(interest->bearingTypeList()) + QLatin1Char('|') +
                     viewText(interest->grid());
          },
          {}}},
        {TransactionTypesWindow::kName,
         {runMenu(QStringLiteral("İşlem Türleri Girişi")),
          [this] { return viewText(types()->typeList()) + types()->nameField()->text(); },
          [this] {
              // Appends "2" to the shown type name. The expected question names "BetaTürü" because
              // saves run after switching to B.
              type(types()->nameField(), QStringLiteral("2"));
              m_prompt->enqueue(Answer::Yes, QStringLiteral("\"BetaTürü\" işlem türü"));
              types()->store();
          }}},
        {StockTypesWindow::kName,
         {runMenu(QStringLiteral("Stok Türleri Girişi")),
          [this] { return viewText(stocks()->stockList()) + stocks()->nameField()->text(); },
          [this] {
              type(stocks()->nameField(), QStringLiteral("2"));
              stocks()->store();
          }}},
        {SupplierCardWindow::kName,
         {runMenu(QStringLiteral("Satıcı Firmalar Girişi")),
          [this] {
              SupplierCardWindow *w = supplierCardWindow(*m_app);
              return viewText(w->cardList()) + w->field(QStringLiteral("firma_adi"))->text();
          },
          [this] {
              SupplierCardWindow *w = supplierCardWindow(*m_app);
              w->editCurrent();
              type(w->field(QStringLiteral("firma_adi")), QStringLiteral("2"));
              m_prompt->enqueue(Answer::Yes, SupplierCardWindow::saveQuestion());
              w->save();
          }}},
        {PaymentTransferWindow::kName,
         {runMenu(QStringLiteral("Virman (Ödemeler Arası)")),
          {},
          [this] {
              PaymentTransferWindow *w = paymentTransferWindow(*m_app);
              // Moves 5 to the second entry of the target method list. The question is scripted
              // before saving.
              w->amountField()->setValue(5);
              w->methodList(TransferSide::Target)->setCurrentIndex(1);
              m_prompt->enqueue(Answer::Yes, PaymentTransferWindow::saveQuestion());
              w->save();
          }}},
        {TwoDateDialog::kName,
         {[this] { twoDateDialog(*m_app)->open(TwoDateDialog::kIncomeTag); }, {}, {}}},
        {CashEntryWindow::kScreenName,
         {[this] {
              CashEntryOpening opening;
              // The movement id is read from the site open at the time of the call, which is A on
              // the first opening and B on the second.
              opening.nid = cashMovement(true);
              openCashEntry(*m_app, opening);
          },
          [this] { return cashEntryWindow(*m_app)->descriptionField()->text(); },
          {}}},
        {CashDocumentsWindow::kScreenName,
         {[this] { openCashDocuments(*m_app, cashMovement(true)); },
          [this] {
              return cashDocumentsWindow(*m_app)->headerField(QStringLiteral("Açıklama"))->text();
          },
          {}}},
        {CashTwoDateTableWindow::kName,
         {[this] {
              // The period runs from yesterday to today, so the rows seeded with today's date fall
              // inside it.
              TwoDateDialog *dialog = twoDateDialog(*m_app);
              dialog->open(QStringLiteral("ikitarihtablo"));
              dialog->setPeriod(QDate::currentDate().addDays(-1), QDate::currentDate());
              QVERIFY(dialog->run());
          },
          [this] { return viewText(cashTwoDateTableWindow(*m_app)->grid()); },
          {}}},
        {CashTypeReportWindow::kName, {[this] { openCashTypeReport(*m_app); }, {}, {}}},
        {CashTypeDetailWindow::screenName(CashSide::Collections),
         cashDetail(CashSide::Collections)},
        {CashTypeDetailWindow::screenName(CashSide::Payments), cashDetail(CashSide::Payments)},
        {CashRegisterWindow::kScreenName,
         {runMenu(QStringLiteral("Kasa İşlemleri")),
          [this] { return viewText(cashRegisterWindow(*m_app)->movementGrid()); },
          {}}},
        {SupplierLedgerWindow::kScreenName,
         {runMenu(QStringLiteral("Firma Cari Hareket Raporu")),
          [this] { return viewText(supplierLedgerWindow(*m_app)->firmGrid()); },
          {}}},
        {SupplierMovementWindow::kScreenName,
         {[this] {
              QVERIFY(menu()->runCommand(QStringLiteral("Firma Cari Hareket Raporu")));
              supplierLedgerWindow(*m_app)->newMovementForFirm();
          },
          [this] { return supplierMovementWindow(*m_app)->nameField()->text(); },
          [this] {
              supplierMovementWindow(*m_app)->debitField()->setValue(5);
              supplierMovementWindow(*m_app)->save();
          }}},
        {ReferenceListWindow::kMethodsName,
         {runMenu(QStringLiteral("Ödeme Şekilleri Girişi")), {}, {}}},
        {ReferenceListWindow::kCurrenciesName,
         {runMenu(QStringLiteral("Para Birimi Girişi")), {}, {}}},
        {BookEntryWindow::kIncomeName,
         {runMenu(QStringLiteral("Gelir Girişleri")),
          [this] {
              return bookEntryWindow(*m_app, BookSide::Income)
                  ->typeChoices()
                  .join(QLatin1Char('|'));
          },
          {}}},
        {BookEntryWindow::kExpenseName,
         {runMenu(QStringLiteral("Gider Girişleri")),
          [this] {
              return bookEntryWindow(*m_app, BookSide::Expense)
                  ->typeChoices()
                  .join(QLatin1Char('|'));
          },
          {}}},
        {ReceiptListWindow::screenName(BookSide::Income),
         {[this] { openReceiptList(*m_app, BookSide::Income); }, {}, {}}},
        {ReceiptListWindow::screenName(BookSide::Expense),
         {[this] { openReceiptList(*m_app, BookSide::Expense); }, {}, {}}},
        {AppContext::kSiteInfo,
         {runMenu(QStringLiteral("Site Bilgileri Girişi")),
          [info] { return info->field(QStringLiteral("firma_unvani_1"))->text(); },
          [info] { info->save(); }}},
    };

    // Every bound screen must have a driver. The size check also requires at least as many bound
    // screens as there are drivers.
    const auto bound = m_app->screens().siteBoundScreens();
    QVERIFY(bound.size() >= drivers.size());
    for (const auto &[name, screen] : bound) {
        QVERIFY2(drivers.contains(name),
                 qPrintable(name + QStringLiteral(": a site-bound screen this test cannot open")));
        const Driver &d = drivers.value(name);
        // The prompt record is cleared per screen, so the unexpected-prompt check below covers
        // only this screen's steps.
        m_prompt->clear();

        // Opened on site A, with something typed where the screen takes typing.
        d.open();
        QVERIFY2(screen->isVisible(), qPrintable(name));
        if (d.shown)
            QVERIFY2(d.shown().contains(QStringLiteral("alfa"), Qt::CaseInsensitive),
                     qPrintable(name + QStringLiteral(" on A shows: ") + d.shown()));
        // On the flat record, an edit is left pending on A so that the switch to B has an unsaved
        // change to drop.
        if (name == FlatRecordWindow::kScreenName)
            type(flatRecord()->lineField(QStringLiteral("adi")), QStringLiteral("YENİ"));

        // Switching site must hide the screen even though the test never closed it.
        changeSiteThroughMenu(kSiteB);
        QVERIFY2(!screen->isVisible(), qPrintable(name + QStringLiteral(" stayed on screen")));

        d.open();
        QVERIFY2(screen->isVisible(), qPrintable(name));
        // On B the screen must show B's marker and no trace of A's.
        if (d.shown) {
            const QString shown = d.shown();
            QVERIFY2(shown.contains(QStringLiteral("beta"), Qt::CaseInsensitive) &&
                         !shown.contains(QStringLiteral("alfa"), Qt::CaseInsensitive),
                     qPrintable(name + QStringLiteral(" on B shows: ") + shown));
        }
        // The save runs on B, and B's whole file is then scanned for "alfa". A screen that kept
        // A's rows and wrote them back fails here with the leaked values listed.
        if (d.save)
            d.save();
        const QStringList leaked = valuesMentioning(m_app->storage().ana(), QStringLiteral("alfa"));
        QVERIFY2(leaked.isEmpty(), qPrintable(name + QStringLiteral(" wrote A's data into B: ") +
                                              leaked.join(QStringLiteral("; "))));
        QVERIFY2(!m_prompt->unexpected(),
                 qPrintable(name + QLatin1Char(' ') + m_prompt->problems()));

        // Each screen is hidden and the program returns to A, so the next driver starts from the
        // same state.
        screen->hide();
        changeSiteThroughMenu(kSiteA);
    }
}

// Names that are neither site-bound nor listed here fail, and so do names that are both.
void SiteBoundTest::onlyInstallationScreensAreNotSiteBound()
{
    // Screens that hold nothing of a site: the login and the menu, the passwords and the site
    // list of the general file, help and wait. Every other screen must be site-bound.
    const QStringList installationWide{AppContext::kLogin,     AppContext::kMainMenu,
                                       AppContext::kPasswords, AppContext::kHelp,
                                       AppContext::kWait,      kSiteListScreen};
    QStringList bound;
    for (const auto &[name, screen] : m_app->screens().siteBoundScreens())
        bound.append(name);
    for (const QString &name : m_app->screens().names()) {
        // Comparing the two bools with != acts as exclusive or: each screen name must be in
        // exactly one of the two lists.
        QVERIFY2(bound.contains(name) != installationWide.contains(name),
                 qPrintable(name + (bound.contains(name)
                                        ? QStringLiteral(" is site-bound but listed as not")
                                        : QStringLiteral(" is not site-bound"))));
    }
}

// Each row names one way of leaving the open site, and the test below acts it out.
void SiteBoundTest::everyWayOfLeavingHidesAndDrops_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("main menu change site") << QStringLiteral("change");
    QTest::newRow("login SİTE SEÇ") << QStringLiteral("choose");
    QTest::newRow("main menu closed") << QStringLiteral("menu");
    QTest::newRow("deletion of all but the flats") << QStringLiteral("delete");
    QTest::newRow("restore") << QStringLiteral("restore");
}

// Before leaving, the flat record holds a typed, unsaved "X" in Edit state and the types screen is
// shown. After leaving, both must be hidden and emptied.
void SiteBoundTest::everyWayOfLeavingHidesAndDrops()
{
    QFETCH(QString, way);
    QVERIFY(menu()->runCommand(QStringLiteral("Daire Girişi")));
    type(flatRecord()->lineField(QStringLiteral("adi")), QStringLiteral("X"));
    QVERIFY(flatRecord()->state() == FlatRecordWindow::State::Edit);
    QVERIFY(menu()->runCommand(QStringLiteral("İşlem Türleri Girişi")));
    QVERIFY(types()->isVisible());

    if (way == QLatin1String("change")) {
        QVERIFY(menu()->runCommand(QStringLiteral("Site/Kasa Değiştir-Yedek Al")));
    } else if (way == QLatin1String("choose")) {
        login()->chooseButton()->click();
    } else if (way == QLatin1String("menu")) {
        QVERIFY(menu()->close());
    } else if (way == QLatin1String("delete")) {
        // Two answers are queued and used in order: Yes to the first question the command asks and
        // No to the second.
        m_prompt->enqueue(Answer::Yes);
        m_prompt->enqueue(Answer::No);
        QVERIFY(menu()->runCommand(QStringLiteral("Üyeler Dışındaki Har. Sil")));
    } else {
        auto *list = m_app->screens().screen<SiteListWindow>(kSiteListScreen);
        SiteListWindow::FileDialogs dialogs;
        // The open-file dialog is replaced by a function that returns a path under the program
        // folder that the test never creates. The restore is started without a real dialog.
        dialogs.open = [this](const QString &, const QString &, const QString &) {
            return m_program->path() + QStringLiteral("yok.ydk");
        };
        list->setFileDialogs(dialogs);
        list->restoreSingleSite();
    }
    // Both screens must be hidden, whichever way was taken.
    QVERIFY(!flatRecord()->isVisible());
    QVERIFY(!types()->isVisible());
    // What the screens held is gone: the next opening reads the open site.
    QVERIFY(flatRecord()->state() == FlatRecordWindow::State::Browse);
    QCOMPARE(flatRecord()->currentFlat().hid, 0);
    QCOMPARE(types()->typeList()->rowCount(), 0);
    QVERIFY(!types()->currentType());
    // The typed name was dropped, never stored.
    QCOMPARE(scalar(m_app->storage().siteCode().isEmpty() ? m_app->storage().genel()
                                                          : m_app->storage().ana(),
                    m_app->storage().siteCode().isEmpty()
                        ? QStringLiteral("SELECT 0")
                        : QStringLiteral("SELECT count(*) FROM siciltablo WHERE adi LIKE '%X'"))
                 .toInt(),
             0);
}

// Opened on A, the screen shows A's seeded name. After the switch to B it must be hidden, then
// reopen on B's flat with B's name and identity number.
void SiteBoundTest::flatRecordNeverWritesIntoTheNextSite()
{
    // A flat of A shown, site B entered: hidden, reopened on B's flat, "Kaydet" writes B only.
    QVERIFY(menu()->runCommand(QStringLiteral("Daire Girişi")));
    FlatRecordWindow *record = flatRecord();
    QCOMPARE(record->lineField(QStringLiteral("adi"))->text(), QStringLiteral("ALFAADI"));
    changeSiteThroughMenu(kSiteB);
    QVERIFY(!record->isVisible());
    QVERIFY(menu()->runCommand(QStringLiteral("Daire Girişi")));
    QCOMPARE(record->lineField(QStringLiteral("adi"))->text(), QStringLiteral("BETAADI"));
    QCOMPARE(record->lineField(QStringLiteral("tc_kimlik"))->text(), QStringLiteral("22222222220"));
    // "X" is appended to B's surname, so the stored row must be B's own values with that one
    // change. A's values would show up in the expected string.
    type(record->lineField(QStringLiteral("soyadi")), QStringLiteral("X"));
    QVERIFY(record->save());
    const QSqlDatabase b = m_app->storage().ana();
    QCOMPARE(scalar(b, QStringLiteral("SELECT adi || ' ' || soyadi || ' ' || tc_kimlik FROM "
                                      "siciltablo WHERE sicil_kodu = 1"))
                 .toString(),
             QStringLiteral("BETAADI BETASOYADIX 22222222220"));
}

// Site C is created in this test only. Its type is inserted directly into C's file after C is
// entered, so the screen has a row to show when it opens there.
void SiteBoundTest::typesScreenNeverWritesIntoTheNextSite()
{
    // B's types on screen, site C entered: renaming and "SAKLA" never rewrites C's row with
    // B's code and name.
    QVERIFY(SiteDirectory(m_app->storage())
                .createSite(test::ScreenTestProgram::testSite(QStringLiteral("SC"),
                                                              QStringLiteral("Gama Sitesi"))));
    changeSiteThroughMenu(kSiteB);
    QVERIFY(menu()->runCommand(QStringLiteral("İşlem Türleri Girişi")));
    QCOMPARE(types()->nameField()->text(), QStringLiteral("BetaTürü"));
    // The types screen was shown for B just before this switch. It must not carry B's "BE" row
    // into C.
    changeSiteThroughMenu(QStringLiteral("SC"));
    const QSqlDatabase c = m_app->storage().ana();
    insert(c, QStringLiteral("gelirtur"),
           {{QStringLiteral("kodu"), QStringLiteral("GA")},
            {QStringLiteral("adi"), QStringLiteral("GamaTürü")}});
    QVERIFY(menu()->runCommand(QStringLiteral("İşlem Türleri Girişi")));
    QCOMPARE(types()->nameField()->text(), QStringLiteral("GamaTürü"));
    type(types()->nameField(), QStringLiteral(" Yeni"));
    QVERIFY(types()->store());
    // C's table must hold exactly one row, GA renamed to "GamaTürü Yeni". A second row, or a code
    // of "BE", would mean B's data was written into C.
    QCOMPARE(scalar(c, QStringLiteral("SELECT group_concat(kodu || '=' || adi, '|') FROM gelirtur"))
                 .toString(),
             QStringLiteral("GA=GamaTürü Yeni"));
}

// Switching through the session's enterSite changes the storage but leaves the screens shown. Each
// screen still holds edits from A's opening, so each save must fail and show foreignSiteMessage
// for A.
void SiteBoundTest::writeForAnotherOpeningIsRefused()
{
    // A path that switches the site without leaving its screens: the screens still shown for
    // A refuse to write, and say why.
    QVERIFY(menu()->runCommand(QStringLiteral("Daire Girişi")));
    type(flatRecord()->lineField(QStringLiteral("adi")), QStringLiteral("X"));
    QVERIFY(menu()->runCommand(QStringLiteral("İşlem Türleri Girişi")));
    type(types()->nameField(), QStringLiteral("X"));
    auto *single = singleEntryWindow(*m_app);
    single->openFor(1, QString());

    QVERIFY(m_app->session().enterSite(kSiteB));
    const QString refused = AppContext::foreignSiteMessage(kSiteA);
    QVERIFY(!flatRecord()->save());
    QCOMPARE(m_prompt->lastText(), refused);
    QVERIFY(!types()->store());
    QCOMPARE(m_prompt->lastText(), refused);
    // A credit of 5 is entered so that the single-entry save has something to write before it is
    // refused.
    single->creditField()->setValue(5);
    QVERIFY(!single->save());
    QCOMPARE(m_prompt->lastText(), refused);
    // After the refusals, B's file holds no A marker and still only its one seeded movement.
    QVERIFY(valuesMentioning(m_app->storage().ana(), QStringLiteral("alfa")).isEmpty());
    QCOMPARE(
        scalar(m_app->storage().ana(), QStringLiteral("SELECT count(*) FROM sicilcarihar")).toInt(),
        1);

    // Entering the same site again is another opening too; leaving drops the stale edits
    // without trying to store them.
    QVERIFY(m_app->session().enterSite(kSiteA));
    // Even the same code, entered again, is a new opening, so the edit made on the earlier opening
    // of A is still refused.
    QVERIFY(!flatRecord()->save());
    // Leaving hides all three screens and drops the types screen's pending change without storing
    // it.
    QVERIFY(m_app->leaveSiteScreens());
    QVERIFY(!flatRecord()->isVisible() && !types()->isVisible() && !single->isVisible());
    QVERIFY(!types()->hasPendingChange());
}

// Closing the program with a type edit pending asks the exit question first and then the types
// screen's own question. Both are answered Yes.
void SiteBoundTest::programEndStoresThePendingEditFirst()
{
    QVERIFY(menu()->runCommand(QStringLiteral("İşlem Türleri Girişi")));
    type(types()->nameField(), QStringLiteral(" Yeni"));
    // The type is in use: the screen's own question comes before anything closes.
    m_prompt->enqueue(Answer::Yes, LoginWindow::exitQuestion());
    m_prompt->enqueue(Answer::Yes, QStringLiteral("işlem türü 1 kayıtta kullanılıyor"));
    // requestClose must report that the program ends. The end hook must run once, and only after
    // storage has closed.
    QVERIFY(login()->requestClose());
    QCOMPARE(m_programEnds, 1);
    QVERIFY(!m_openAtProgramEnd);
    QVERIFY(!m_app->storage().isOpen());
    // Only questions may have been shown; a warning or error during the close fails here.
    for (const auto &shown : m_prompt->shown())
        QVERIFY2(shown.kind == MessageKind::Question, qPrintable(shown.text));
    QVERIFY(!types()->isVisible() && !menu()->isVisible());

    // Stored in A's file before the connections closed.
    QVERIFY(m_app->storage().open());
    QVERIFY(m_app->storage().selectSite(kSiteA));
    QCOMPARE(scalar(m_app->storage().ana(), QStringLiteral("SELECT adi FROM gelirtur")).toString(),
             QStringLiteral("AlfaTürü Yeni"));
}

// Answering No to the types screen's question must cancel the whole close: the hook does not run,
// storage stays open, and the screens and the pending edit remain.
void SiteBoundTest::programEndAnswerThatKeepsTheEditKeepsTheProgram()
{
    QVERIFY(menu()->runCommand(QStringLiteral("İşlem Türleri Girişi")));
    type(types()->nameField(), QStringLiteral(" Yeni"));
    m_prompt->enqueue(Answer::Yes, LoginWindow::exitQuestion());
    m_prompt->enqueue(Answer::No, QStringLiteral("işlem türü 1 kayıtta kullanılıyor"));
    QVERIFY(!login()->requestClose());
    QCOMPARE(m_programEnds, 0);
    QVERIFY(m_app->storage().isOpen());
    QVERIFY(types()->isVisible() && menu()->isVisible());
    QVERIFY(types()->hasPendingChange());
    QCOMPARE(types()->nameField()->text(), QStringLiteral("AlfaTürü Yeni"));

    // Still fully working: "KAPAT" asks again, and this time the edit is dropped with "VAZGEÇ".
    types()->discard();
    m_prompt->enqueue(Answer::Yes, LoginWindow::exitQuestion());
    QVERIFY(menu()->runCommand(QStringLiteral("Programı Kapat")));
    QCOMPARE(m_programEnds, 1);
    QVERIFY(!m_app->storage().isOpen());
    QVERIFY(m_app->storage().open());
    QVERIFY(m_app->storage().selectSite(kSiteA));
    // The stored name is the seeded one, so neither the cancelled close nor the discard stored the
    // edit.
    QCOMPARE(scalar(m_app->storage().ana(), QStringLiteral("SELECT adi FROM gelirtur")).toString(),
             QStringLiteral("AlfaTürü"));
}

// QTEST_MAIN creates the application and runs every private slot, each wrapped in init and
// cleanup.
QTEST_MAIN(SiteBoundTest)
#include "tst_sitebound.moc"
