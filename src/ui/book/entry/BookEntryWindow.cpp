/*
 * A Qt window for entering and listing the income or expense lines of one receipt, with the side
 * fixed by the BookSide given at construction. It wraps a BookEntry (m_entry) that owns the
 * BookGrid. A BookGridModel and a BookGridDelegate show and edit that grid in a QTableView. Most
 * commands first push any open editor's text into the grid with commitEditor, then change the grid
 * or the entry, then call refreshGrid to rebuild the model, the column widths and the totals.
 * Moving between cells runs cellChanged, which does the member, supplier and stock lookups and the
 * date checks; m_inCheck guards it against the currentChanged signals that its own resets cause.
 * m_dirty marks unsaved edits: loading a receipt or a period, or opening anew, asks before
 * dropping them, and the flat, type and stock pickers are registered on first use and write their
 * picks back into the row they were opened for.
 */
#include "book/entry/BookEntryWindow.h"

#include "balances/BalanceList.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "book/StockTypesWindow.h"
#include "book/TransactionTypesWindow.h"
#include "book/TwoDateDialog.h"
#include "book/TypeLists.h"
#include "book/entry/BookEntryScreens.h"
#include "book/entry/BookGridModel.h"
#include "book/print/BookList.h"
#include "book/print/BookReceipt.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/FailureMessage.h"
#include "common/Formats.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/TextHelpers.h"
#include "common/WaitWindow.h"
#include "flats/FlatListPickCaller.h"
#include "flats/FlatListScreens.h"
#include "ledger/SingleEntry.h"
#include "ledger/StatementScreens.h"
#include "report/ReportPreview.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"
#include "suppliers/cards/SupplierCardScreens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Goes through double and kAmountFormat; the brought-forward field uses kAmountFormatNoZero
// instead, set in refreshTotals.
QString money(Money amount)
{
    return formatAmount(amount.toDouble(), kAmountFormat);
}

// Read-only and NoFocus, so Tab and the grid's Enter handling never land on the three total
// fields; the text is only ever set by refreshTotals.
QLineEdit *readOnlyAmount(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

} // namespace

// The order matters: buildLayout creates m_view, m_model and m_delegate, which buildActions and
// the list callbacks below dereference. m_entry is bound to app.storage().ana() for the life of
// the window.
BookEntryWindow::BookEntryWindow(AppContext &app, BookSide side, QWidget *parent)
    : QWidget(parent), m_app(app), m_side(side), m_entry(app.storage().ana(), side)
{
    setWindowTitle(side == BookSide::Income ? QStringLiteral("Gelir Giriş Fişi")
                                            : QStringLiteral("Gider Giriş Fişi"));
    buildLayout();
    buildActions();

    // Each callback replaces the delegate's drop-down list with the list it is given; refreshLists
    // then fills both lists once at construction.
    registerTypeList(m_app, this, TypeListKind::WithTransfer,
                     [this](const QStringList &types) { m_delegate->setTypes(types); });
    registerMethodList(m_app, this, MethodListKind::Methods,
                       [this](const QStringList &methods) { m_delegate->setMethods(methods); });
    refreshLists();

    // With no two-date dialog registered, loadPeriod is never attached and openTwoDates returns
    // without doing anything.
    if (TwoDateDialog *dialog = twoDateDialog(m_app)) {
        dialog->setWork(side == BookSide::Income ? TwoDateDialog::kIncomeTag
                                                 : TwoDateDialog::kExpenseTag,
                        [this](const TwoDatePeriod &period) { return loadPeriod(period); });
    }
    // Both hooks are plain callables: print and printReceipt test them before calling, so a
    // cleared showReport builds the report but shows nothing, and a cleared openExportFile writes
    // the Excel file without opening it.
    showReport = [this](const Report &report) { ReportPreview::show(report, this); };
    openExportFile = [](const QString &path) { return openExport(path); };

    // Nothing is read before the screen is opened for a site.
    m_entry.setReceiptDate(QDate::currentDate());
    // The date field mirrors the entry; from here on, edits reach the entry only through the
    // editingFinished handler in buildLayout or the copy made in save.
    m_receiptDate->setDate(m_entry.receiptDate());
    m_model->refresh();
    // Hides the zero-width columns and sizes the rest before any row is shown.
    applyWidths();
}

BookEntryWindow::~BookEntryWindow() = default;

void BookEntryWindow::buildLayout()
{
    // Some widgets exist on one side only: m_noSupplier and m_paperChoice for income, m_withStock
    // for expense. The other side leaves them null, so code reading them must test the side or the
    // pointer first.
    const bool income = m_side == BookSide::Income;
    m_heading = new QLabel(this);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // The heading is bold and 1.4 times the default point size; setHeading fills in its text.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_heading->setFont(headingFont);

    // The receipt and the brought-forward settings.
    auto *receiptBox = new QGroupBox(this);
    auto *receiptGrid = new QGridLayout(receiptBox);
    m_receipt = new QLineEdit(receiptBox);
    m_receipt->setReadOnly(true);
    m_receipt->setFocusPolicy(Qt::NoFocus);
    m_receipt->setMaximumWidth(90);
    m_receiptDate = new DateEdit(receiptBox);
    m_receiptDate->setPrompt(&m_app.prompt());
    m_start = new DateEdit(receiptBox);
    m_start->setPrompt(&m_app.prompt());
    // Only the widget gets this date. The entry's brought-forward start is changed only when an
    // edit finishes with a valid date that differs from m_entry.broughtForwardStart().
    m_start->setDate(QDate(2001, 1, 1));
    m_yearly = new QCheckBox(
        income ? QStringLiteral("Devirler Yıllık") : QStringLiteral("Devir Yıllık"), receiptBox);
    receiptGrid->addWidget(rightLabel(QStringLiteral("Fiş No"), receiptBox), 0, 0);
    receiptGrid->addWidget(m_receipt, 0, 1);
    receiptGrid->addWidget(rightLabel(QStringLiteral("Fiş Tarihi"), receiptBox), 0, 2);
    receiptGrid->addWidget(m_receiptDate, 0, 3);
    receiptGrid->addWidget(rightLabel(QStringLiteral("Başlangıç Tarihi"), receiptBox), 0, 4);
    receiptGrid->addWidget(m_start, 0, 5);
    receiptGrid->addWidget(m_yearly, 0, 6);
    int column = 7;
    if (income) {
        m_noSupplier = new QCheckBox(QStringLiteral("Cari Yok"), receiptBox);
        receiptGrid->addWidget(m_noSupplier, 0, column++);
    } else {
        m_withStock = new QCheckBox(QStringLiteral("Stoklu Çalış"), receiptBox);
        receiptGrid->addWidget(m_withStock, 0, column++);
        // The stock columns have zero width unless the box is checked (grid.width takes
        // withStock), so toggling it re-runs applyWidths to show or hide them.
        connect(m_withStock, &QCheckBox::toggled, this, [this] { applyWidths(); });
    }
    receiptGrid->setColumnStretch(column, 1);
    // Acts only on a valid date that differs from the entry's, so leaving the field unchanged does
    // not call refreshBroughtForward again.
    connect(m_receiptDate, &QLineEdit::editingFinished, this, [this] {
        if (m_receiptDate->date().isValid() && m_receiptDate->date() != m_entry.receiptDate()) {
            m_entry.setReceiptDate(m_receiptDate->date());
            recomputeBroughtForward();
        }
    });
    connect(m_start, &QLineEdit::editingFinished, this, [this] {
        if (m_start->date().isValid() && m_start->date() != m_entry.broughtForwardStart()) {
            m_entry.setBroughtForwardStart(m_start->date());
            recomputeBroughtForward();
        }
    });
    // Yearly versus running brought-forward changes the computed amount, so it is recomputed and
    // the totals are redrawn at once.
    connect(m_yearly, &QCheckBox::toggled, this, [this](bool yearly) {
        m_entry.setYearly(yearly);
        recomputeBroughtForward();
    });

    // The grid.
    m_model = new BookGridModel(m_entry.grid(), this);
    m_model->edited = [this] { m_dirty = true; };
    m_delegate = new BookGridDelegate(m_entry.grid(), this);
    // Enter inside an open editor reaches moveOnEnter through the delegate; Enter on the view
    // itself reaches it through eventFilter, so both move the same way.
    m_delegate->onEnter = [this] { moveOnEnter(); };
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A double-click does not start editing by itself; the doubleClicked handler below decides
    // whether to open a picker or an editor.
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The filter takes Return and Enter away from the view; see eventFilter.
    m_view->installEventFilter(this);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // Model rows are converted to grid rows with gridRow, and an invalid index becomes
                // -1, which cellChanged treats as no data row.
                cellChanged(previous.isValid() ? BookGridModel::gridRow(previous.row()) : -1,
                            current.isValid() ? BookGridModel::gridRow(current.row()) : -1,
                            current.column());
            });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        const int col = index.column();
        // The income test spans every column from PartyColumn to FlatColumn, so it depends on
        // those columns staying next to each other in the grid's column order.
        if (m_side == BookSide::Income && col >= BookGrid::PartyColumn &&
            col <= BookGrid::FlatColumn) {
            pickFlat();
        } else if (m_side == BookSide::Expense &&
                   (col == BookGrid::StockCodeColumn || col == BookGrid::StockNameColumn)) {
            pickStock();
        } else if (m_side == BookSide::Expense &&
                   (col == BookGrid::PartyColumn || col == BookGrid::NameColumn)) {
            pickSupplier();
        } else {
            m_view->edit(index);
        }
    });

    auto *footnote =
        new QLabel(income ? QStringLiteral("*\"Virman\" gelir türü parasal 'Ödeme Şekilleri' arası "
                                           "harekettir. İşletme geliri olarak dikkate alınmaz.")
                          : QStringLiteral("*\"Virman\" gider türü parasal 'Ödeme Şekilleri' arası "
                                           "harekettir. İşletme gideri olarak dikkate alınmaz."),
                   this);

    // The totals.
    m_receiptTotal = readOnlyAmount(this);
    // These three fields are filled only by refreshTotals.
    m_broughtForward = readOnlyAmount(this);
    m_generalTotal = readOnlyAmount(this);
    auto *totals = new QHBoxLayout;
    totals->addWidget(footnote, 1);
    totals->addWidget(rightLabel(QStringLiteral("Fiş Toplamı"), this));
    totals->addWidget(m_receiptTotal);
    totals->addWidget(rightLabel(QStringLiteral("Nakli Yekün"), this));
    totals->addWidget(m_broughtForward);
    totals->addWidget(rightLabel(QStringLiteral("Genel Toplam"), this));
    totals->addWidget(m_generalTotal);

    // The member's balances by type (F11), shown when asked for.
    m_balances = new QTableWidget(0, 5, this);
    // The panel starts hidden; showMemberBalances fills and shows it, and hideEvent and
    // dropSiteState hide it again.
    m_balances->setHorizontalHeaderLabels(
        {QStringLiteral("Gelir Türü"), QStringLiteral("Para Cinsi"), QStringLiteral("Borcu"),
         QStringLiteral("Ödemesi"), QStringLiteral("Kalan Borcu")});
    m_balances->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_balances->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_balances->verticalHeader()->hide();
    m_balances->setColumnWidth(0, 220);
    m_balances->setMaximumHeight(160);
    m_balances->hide();

    // Print and receipt choices.
    auto *choices = new QGridLayout;
    m_printChoice = new QComboBox(this);
    // "Açıklamalı2" has no layout of its own yet: it is not offered.
    m_printChoice->addItems(
        income ? QStringList{QStringLiteral("Gelir Türlü"), QStringLiteral("Açıklamalı "),
                             QStringLiteral("Geniş Kağıt"), QStringLiteral("Excel"),
                             QStringLiteral("Gelir Türlü2")}
               : QStringList{QStringLiteral("Gider Türlü"), QStringLiteral("Açıklamalı "),
                             QStringLiteral("Geniş Kağıt"), QStringLiteral("Excel")});
    choices->addWidget(new QLabel(QStringLiteral("Yazdırma Seçenekleri"), this), 0, 0);
    choices->addWidget(m_printChoice, 1, 0);
    if (income) {
        m_paperChoice = new QComboBox(this);
        // printReceipt turns the current index straight into a ReceiptPaper value, so the order of
        // these items must follow that enum.
        m_paperChoice->addItems({QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A5-2"),
                                 QStringLiteral("A4-2"), QStringLiteral("A4-2Y")});
        choices->addWidget(new QLabel(QStringLiteral("Makbuz Kağıdı"), this), 2, 0);
        choices->addWidget(m_paperChoice, 3, 0);
    }

    // The commands.
    auto *commands = new QVBoxLayout;
    // Each button is stored in m_buttons under its caption, which is how button() finds it; a
    // second button with the same caption would replace the first in the map.
    auto addButton = [&](const QString &caption, std::function<void()> run) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumWidth(150);
        // The slot captures its own copy of run, so the std::function outlives this builder
        // lambda.
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        commands->addWidget(b);
        m_buttons.insert(caption, b);
        return b;
    };
    addButton(QStringLiteral("KAYDET"), [this] { save(); });
    addButton(QStringLiteral("SIFIRLA"), [this] { resetReceipt(); });
    addButton(QStringLiteral("KAYITLI FİŞLER"), [this] { showReceiptList(); });
    addButton(QStringLiteral("İKİ TARİH ARASI"), [this] { openTwoDates(); });
    addButton(QStringLiteral("YAZDIR"), [this] { print(); });
    commands->addLayout(choices);
    const QString receiptCaption =
        income ? QStringLiteral("Tahsilat Makbuzu") : QStringLiteral("Tediye Makbuzu");
    addButton(receiptCaption, [this] { printReceipt(); });
    if (income)
        addButton(QStringLiteral("Üyenin Borcuna Ne"), [this] { showMemberBalances(); });
    addButton(QStringLiteral("İşlem Türü Girişi"), [this] {
        // Nothing happens when no TransactionTypesWindow is registered under kName.
        if (auto *types =
                m_app.screens().screen<TransactionTypesWindow>(TransactionTypesWindow::kName))
            types->open();
    });
    addButton(QStringLiteral("Ödeme Şekli Girişi"), [this] { showPaymentMethods(m_app); });
    addButton(QStringLiteral("YARDIM"), [this] {
        m_app.showHelp(m_side == BookSide::Income ? QStringLiteral("ygelirgiris")
                                                  : QStringLiteral("ygidergiris"));
    });
    commands->addStretch(1);
    // KAPAT only hides the window; the grid and m_dirty stay as they are, and hideEvent restores
    // the balance list's date.
    addButton(QStringLiteral("KAPAT"), [this] { hide(); });

    auto *left = new QVBoxLayout;
    left->addWidget(m_heading);
    left->addWidget(receiptBox);
    left->addWidget(m_view, 1);
    left->addLayout(totals);
    left->addWidget(m_balances);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(commands);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(new SiteStatusBar(this));
    resize(1300, 700);
}

void BookEntryWindow::buildActions()
{
    const bool income = m_side == BookSide::Income;
    // Each action lives on m_view with WidgetWithChildrenShortcut, so its key works only while
    // focus is in the grid or in one of its editors. Each also appears in the grid's context menu
    // through ActionsContextMenu and is stored in m_actions under its caption.
    auto add = [this](const QString &caption, const QKeySequence &keys, std::function<void()> run) {
        auto *a = new QAction(caption, m_view);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [run] { run(); });
        m_view->addAction(a);
        m_actions.insert(caption, a);
        return a;
    };
    if (income) {
        // Ctrl+F picks a flat on the income side but a supplier on the expense side, so the same
        // key means different things on the two screens.
        add(QStringLiteral("Apartman Üye Seç"), QKeySequence(Qt::CTRL | Qt::Key_F),
            [this] { pickFlat(); });
        add(QStringLiteral("Firma Cari Seç"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [this] { pickSupplier(); });
    } else {
        add(QStringLiteral("Gider Seç"), QKeySequence(Qt::CTRL | Qt::Key_G),
            [this] { pickType(); });
        add(QStringLiteral("Firma Seç"), QKeySequence(Qt::CTRL | Qt::Key_F),
            [this] { pickSupplier(); });
        add(QStringLiteral("Stok Seç"), QKeySequence(Qt::CTRL | Qt::Key_S),
            [this] { pickStock(); });
    }
    add(QStringLiteral("Satır Sil"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
        [this] { deleteCurrentRow(); });
    // Each copy action takes the named group of fields from the row above the current one;
    // BookGrid::copyFromAbove decides which cells each Copy value covers.
    add(QStringLiteral("Üstteki Tarihi Al"), QKeySequence(Qt::Key_F2),
        [this] { copyFromAbove(BookGrid::Copy::Dates); });
    add(QStringLiteral("Fiş Tarihini İşlem Tarihine Gir"), QKeySequence(Qt::Key_F3),
        [this] { putReceiptDate(); });
    add(income ? QStringLiteral("Üsteki Açıklamayı Alta Kopyala")
               : QStringLiteral("Üstteki Açıklamayı Alta Kopyala"),
        QKeySequence(Qt::Key_F4), [this] { copyFromAbove(BookGrid::Copy::Description); });
    add(income ? QStringLiteral("Üsteki Gelir Türünü Alta Kopyala")
               : QStringLiteral("Üstteki Gider Kodunu Alta Kopyala"),
        QKeySequence(Qt::Key_F5), [this] { copyFromAbove(BookGrid::Copy::Type); });
    add(income ? QStringLiteral("Üstteki Üyeyi Alta Kopyala")
               : QStringLiteral("Üstteki Satıcıyı Alta Kopyala"),
        QKeySequence(Qt::Key_F6), [this] { copyFromAbove(BookGrid::Copy::Party); });
    add(QStringLiteral("Üstteki Genel Bilgileri Alta Kopyala"), QKeySequence(Qt::Key_F7),
        [this] { copyFromAbove(BookGrid::Copy::General); });
    add(QStringLiteral("Üstteki Tüm Bilgileri Alta Kopyala"), QKeySequence(Qt::Key_F8),
        [this] { copyFromAbove(BookGrid::Copy::All); });
    // F9, F11 and F12 exist only on the income side; F10 prints the side's own receipt on both.
    if (income) {
        add(QStringLiteral("Makbuz No Gir"), QKeySequence(Qt::Key_F9),
            [this] { putNextDocumentNumber(); });
        add(QStringLiteral("Tahsilat Makbuzu Bas"), QKeySequence(Qt::Key_F10),
            [this] { printReceipt(); });
        add(QStringLiteral("Üyenin Borcuna Bak"), QKeySequence(Qt::Key_F11),
            [this] { showMemberBalances(); });
        add(QStringLiteral("Üyenin Cari Hareketine Bak"), QKeySequence(Qt::Key_F12),
            [this] { showMemberStatement(); });
    } else {
        add(QStringLiteral("Tediye Makbuzu Bas"), QKeySequence(Qt::Key_F10),
            [this] { printReceipt(); });
    }
}

void BookEntryWindow::registerPickers()
{
    // Registered on the first pick, so the picker screens are made only when used.
    if (m_pickersRegistered)
        return;
    // The flag is set before registering, so a second call never registers the callers twice.
    m_pickersRegistered = true;
    if (m_side == BookSide::Income) {
        // The income picker is told it chooses a holder and is called from a grid, and its pick
        // comes back to takeFlat carrying the row it was opened for.
        FlatPickCaller caller;
        caller.choosesHolder = true;
        caller.gridCaller = true;
        caller.deliver = [this](const FlatPick &pick) { takeFlat(pick); };
        registerFlatPickCaller(m_app, kIncomePickTag, std::move(caller));
    } else {
        // The type and stock targets write straight into the row handed back with the pick, mark
        // the screen dirty and refresh; their callbacks always return success.
        setTypePickTarget(m_app, kExpensePickTag,
                          {[this](const QString &name, int row) {
                               m_entry.grid().setCell(row, BookGrid::TypeColumn, name);
                               m_dirty = true;
                               refreshGrid();
                               return Result::success();
                           },
                           {}});
        setStockPickTarget(m_app, kExpenseStockCaller, {[this](const StockTypeRow &type, int row) {
                               m_entry.grid().setCell(row, BookGrid::StockCodeColumn,
                                                      type.stokkodu);
                               m_entry.grid().setCell(row, BookGrid::StockNameColumn, type.adi);
                               m_dirty = true;
                               refreshGrid();
                               return Result::success();
                           }});
    }
}

QStringList BookEntryWindow::typeChoices() const
{
    // Returns whatever list the delegate last received, from refreshLists or from the
    // registerTypeList callback.
    return m_delegate->types();
}

QPushButton *BookEntryWindow::button(const QString &caption) const
{
    return m_buttons.value(caption);
}

QAction *BookEntryWindow::action(const QString &caption) const
{
    return m_actions.value(caption);
}

bool BookEntryWindow::printReceipt()
{
    // The editor is committed first so the line read next holds any text still being typed.
    commitEditor();
    const int row = currentRow();
    // With no current data row (for example -1 when no cell is current), a default BookLine is
    // used, so the request carries empty fields and the load decides the outcome.
    const BookLine line = row >= BookGrid::kFirstDataRow ? m_entry.grid().line(row) : BookLine();
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    Report report;
    if (m_side == BookSide::Income) {
        CollectionReceiptRequest request;
        // The receipt is found by the receipt number, the line's flat, holder and document number
        // and date, and the receipt date; it is then loaded from storage rather than built from
        // the grid.
        request.receipt = m_entry.receiptNumber();
        request.flatNumber = line.flatNumber;
        request.holderName = line.name;
        request.documentNumber = line.documentNumber;
        request.documentDate = line.documentDate;
        request.receiptDate = m_entry.receiptDate();
        const auto receipt = loadCollectionReceipt(m_app.storage().ana(), request);
        if (!receipt) {
            show(receipt.message());
            return false;
        }
        // m_paperChoice exists only on the income side, which is the only place it is read. qMax
        // turns an index of -1 (no selection) into 0, the A4 entry.
        const auto paper = ReceiptPaper(qMax(0, m_paperChoice->currentIndex()));
        // A paper the receipt cannot be printed on returns false with no message.
        if (!receipt->printsOn(paper))
            return false;
        report = collectionReceiptReport(*receipt, paper, site);
    } else {
        // The payment voucher is keyed by the line's name and its document number and date.
        const auto voucher = loadPaymentVoucher(
            m_app.storage().ana(), {line.name, line.documentNumber, line.documentDate});
        if (!voucher) {
            show(voucher.message());
            return false;
        }
        // A voucher with no lines returns false silently, without a report.
        if (voucher->lines.isEmpty())
            return false;
        report = paymentVoucherReport(*voucher, site);
    }
    if (showReport)
        showReport(report);
    return true;
}

void BookEntryWindow::refreshLists()
{
    // Read through the shared fillers, never from the tables here.
    QComboBox scratch;
    // A throwaway combo is filled by the shared fillers and its item texts are copied. The type
    // list is replaced only when fillTypeList reports success, so a failure keeps the previous
    // types.
    if (fillTypeList(m_app, &scratch, TypeListKind::WithTransfer)) {
        QStringList types;
        for (int i = 0; i < scratch.count(); ++i)
            types << scratch.itemText(i);
        m_delegate->setTypes(types);
    }
    // The combo is cleared between the two fills, so the method list never carries type names.
    scratch.clear();
    // The result of this fill is not tested: the method list is replaced with whatever the filler
    // left in the combo.
    fillMethodList(m_app, &scratch, MethodListKind::Methods);
    QStringList methods;
    for (int i = 0; i < scratch.count(); ++i)
        methods << scratch.itemText(i);
    m_delegate->setMethods(methods);
}

void BookEntryWindow::applyWidths()
{
    // On the income side m_withStock is null, which counts as working without stock.
    const bool withStock = m_withStock && m_withStock->isChecked();
    m_model->setWithStock(withStock);
    const BookGrid &grid = m_entry.grid();
    for (int c = 0; c < grid.columnCount(); ++c) {
        int width = grid.width(c, withStock);
        // A zero width from the grid hides that column, which is how the stock columns and any
        // side-specific columns drop out.
        m_view->setColumnHidden(c, width == 0);
        if (width == 0)
            continue;
        // The widths are the grid's, widened where the font would clip a heading, a date or
        // a record key.
        const QFontMetrics metrics = m_view->fontMetrics();
        // For example, a grid width of 60 with a heading 70 pixels wide gives 70 + 14 = 84. A
        // width already larger than every rule below is kept as it is.
        width = std::max(
            width,
            m_view->horizontalHeader()->fontMetrics().horizontalAdvance(grid.heading(c)) + 14);
        // Date columns get at least the width of "00.00.0000" plus 14 pixels, and the key column
        // at least "000000" plus 10, measured with the view's font.
        if (c == BookGrid::DocumentDateColumn || c == BookGrid::RecordDateColumn)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + 14);
        if (c == BookGrid::KeyColumn)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("000000")) + 10);
        m_view->setColumnWidth(c, width);
    }
}

void BookEntryWindow::refreshGrid()
{
    // The current cell is captured before the refresh because resetting the model loses it.
    const int row = currentRow();
    const int column = currentColumn();
    m_model->refresh();
    applyWidths();
    // It is restored only if that row still exists: after a delete shortens the grid, a row past
    // the end is left with no current cell.
    if (row >= BookGrid::kFirstDataRow && row < m_entry.grid().rowCount()) {
        // m_inCheck stops cellChanged from running its lookups and date warnings for this
        // programmatic move.
        m_inCheck = true;
        m_view->setCurrentIndex(m_model->index(BookGridModel::modelRow(row), column));
        m_inCheck = false;
    }
    refreshTotals();
}

void BookEntryWindow::recomputeBroughtForward()
{
    // On failure the error is shown, and the totals are still redrawn from whatever the entry
    // holds.
    if (const Result r = m_entry.refreshBroughtForward(); !r)
        m_app.prompt().error(kCaption, r.message());
    refreshTotals();
}

void BookEntryWindow::refreshTotals()
{
    // The brought-forward amount is the one the last load, save or setting change computed.
    m_receipt->setText(m_entry.receiptNumber() > 0 ? QString::number(m_entry.receiptNumber())
                                                   : QString());
    m_receiptTotal->setText(money(m_entry.receiptTotal()));
    m_broughtForward->setText(
        formatAmount(m_entry.broughtForward().toDouble(), kAmountFormatNoZero));
    m_generalTotal->setText(money(m_entry.generalTotal()));
    // Repaints the whole of model row 0 across every column so it follows the new totals, because
    // refreshTotals is also called without a model refresh.
    const QModelIndex first = m_model->index(0, 0);
    const QModelIndex last = m_model->index(0, m_model->columnCount() - 1);
    emit m_model->dataChanged(first, last);
}

int BookEntryWindow::currentRow() const
{
    const QModelIndex index = m_view->currentIndex();
    // Returns a grid row number, not a model row; callers compare it with BookGrid::kFirstDataRow,
    // and -1 means no cell is current.
    return index.isValid() ? BookGridModel::gridRow(index.row()) : -1;
}

int BookEntryWindow::currentColumn() const
{
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.column() : -1;
}

void BookEntryWindow::setCurrentCell(int row, int column)
{
    // Committing first keeps text typed in the old cell from being lost when the current index
    // moves.
    commitEditor();
    m_view->setCurrentIndex(m_model->index(BookGridModel::modelRow(row), column));
}

void BookEntryWindow::commitEditor()
{
    // An open editor hands its text to the grid before a command reads it.
    const auto editors =
        m_view->findChildren<QWidget *>(QLatin1String(BookGridDelegate::kEditorName));
    for (QWidget *editor : editors) {
        if (!editor->isVisible())
            continue;
        emit m_delegate->commitData(editor);
        emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int BookEntryWindow::yearOfReceipt() const
{
    const QDate date = m_entry.receiptDate();
    // An invalid receipt date falls back to the current year, so checkDates always gets a year to
    // test against.
    return date.isValid() ? date.year() : QDate::currentDate().year();
}

void BookEntryWindow::cellChanged(int previousRow, int row, int column)
{
    // The guard makes this method non-reentrant: the model refreshes and setCurrentIndex below
    // emit currentChanged again, and without it the lookups and prompts would run recursively.
    if (m_inCheck)
        return;
    m_inCheck = true;
    BookGrid &grid = m_entry.grid();
    QStringList messages;
    // A row that was left has its dates checked too, so clicking away never skips them.
    if (previousRow >= BookGrid::kFirstDataRow && previousRow != row)
        messages << grid.checkDates(previousRow, yearOfReceipt());
    if (row >= BookGrid::kFirstDataRow) {
        // keepSpareRow reports that it changed the grid's rows, in which case the model is
        // refreshed before any lookup reads or writes cells.
        if (grid.keepSpareRow(row, column))
            m_model->refresh();
        // The member lookup runs on the income side when the cursor reaches the name column and
        // memberLookupApplies allows it for the state of the "Cari Yok" box. A party cell with no
        // positive number skips it.
        if (m_side == BookSide::Income && column == BookGrid::NameColumn &&
            grid.memberLookupApplies(row, m_noSupplier->isChecked())) {
            const int number = int(parseDigits(grid.cell(row, BookGrid::PartyColumn)));
            if (number > 0) {
                const auto flat = SingleEntry(m_app.storage().ana()).findFlat(number);
                if (!flat) {
                    messages << flat.message();
                } else {
                    const BookGrid::MemberLookup lookup = grid.lookUpMember(row, *flat);
                    // An AskHolder outcome puts the question to the user: Yes records the owner
                    // and any other answer the other holder. Any outcome other than None marks the
                    // screen dirty.
                    if (lookup.outcome == BookGrid::MemberLookup::Outcome::AskHolder) {
                        const bool owner = m_app.prompt().question(kProgramCaption,
                                                                   lookup.question) == Answer::Yes;
                        grid.answerHolder(row, **flat, owner);
                    }
                    if (lookup.outcome != BookGrid::MemberLookup::Outcome::None)
                        m_dirty = true;
                }
            }
        }
        // The supplier lookup: every expense line, an income line the member lookup leaves.
        if (column == BookGrid::NameColumn &&
            (m_side == BookSide::Expense ||
             !grid.memberLookupApplies(row, m_noSupplier->isChecked())) &&
            !grid.cell(row, BookGrid::PartyColumn).trimmed().isEmpty() && !grid.rowLocked(row)) {
            // The party cell is used as a supplier code. A failed search only adds a message, and
            // a found supplier fills the line. The "Cari Yok" flag is passed only on the income
            // side, where that box exists.
            const auto found =
                findSupplierByCode(m_app.storage().ana(), grid.cell(row, BookGrid::PartyColumn));
            if (!found) {
                messages << found.message();
            } else {
                grid.lookUpSupplier(row, *found,
                                    m_side == BookSide::Income && m_noSupplier->isChecked());
                m_dirty = true;
            }
        }
        // On reaching the stock name column, the code cell drives the lookup. An empty code, or a
        // failed search (which also adds a message), passes no stock to lookUpStock.
        if (m_side == BookSide::Expense && column == BookGrid::StockNameColumn) {
            const QString code = grid.cell(row, BookGrid::StockCodeColumn).trimmed();
            std::optional<StockType> stock;
            if (!code.isEmpty()) {
                const auto found = m_entry.store().findStock(code);
                if (!found)
                    messages << found.message();
                else
                    stock = *found;
            }
            grid.lookUpStock(row, stock);
        }
        // The row being entered has its dates checked every time, after the lookups have filled
        // it.
        messages << grid.checkDates(row, yearOfReceipt());
    }
    // The reset forgets the current cell: it is set again by its place.
    m_model->refresh();
    applyWidths();
    // A row of -1 gives an invalid index, which leaves the view with no current cell.
    const QModelIndex keep =
        row >= 0 ? m_model->index(BookGridModel::modelRow(row), column) : QModelIndex();
    m_view->setCurrentIndex(keep);
    refreshTotals();
    // The guard is lifted only after the grid and the view are settled, and the messages are shown
    // last. Empty messages, such as a date check that found nothing, are skipped.
    m_inCheck = false;
    for (const QString &message : std::as_const(messages))
        if (!message.isEmpty())
            m_app.prompt().warning(kCaption, message);
    // A line of the cash entry in another currency is shown, never changed here: say so once
    // on arriving in its row.
    if (row != previousRow && grid.rowLocked(row))
        m_app.prompt().information(kCaption, BookStore::lockedByCashMessage());
    // The drop-down lists open as soon as their cell is reached.
    if (row >= BookGrid::kFirstDataRow &&
        (column == BookGrid::PaymentMethodColumn || column == BookGrid::TypeColumn) &&
        !grid.rowLocked(row))
        m_view->edit(keep);
}

void BookEntryWindow::moveOnEnter()
{
    // Nothing happens above the data rows. enterTarget returns the next (grid row, column) pair,
    // taking into account whether the stock columns are shown.
    const int row = currentRow();
    const int column = currentColumn();
    if (row < BookGrid::kFirstDataRow)
        return;
    const auto target =
        m_entry.grid().enterTarget(row, column, m_withStock && m_withStock->isChecked());
    // Setting the index fires currentChanged, so the move runs cellChanged's lookups like any
    // other move.
    m_view->setCurrentIndex(m_model->index(BookGridModel::modelRow(target.first), target.second));
}

bool BookEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter on the view are consumed here so the view's own key handling never acts on
    // them; every other event goes to the base class.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            moveOnEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BookEntryWindow::show(const QString &message)
{
    m_app.prompt().warning(kCaption, message);
}

void BookEntryWindow::setHeading(bool receipt)
{
    const bool income = m_side == BookSide::Income;
    // With true (a stored receipt was loaded) the text is "Gelir Girişi " or "Gider Girişi ";
    // otherwise it is the "Fiş Girişi" form. The site label from the screen registry is appended.
    QString text =
        receipt
            ? (income ? QStringLiteral("Gelir Girişi ") : QStringLiteral("Gider Girişi "))
            : (income ? QStringLiteral("Gelir Fiş Girişi ") : QStringLiteral("Gider Fiş Girişi "));
    m_heading->setText(text + m_app.screens().siteLabel());
}

void BookEntryWindow::openNew()
{
    // Any failure of IslemTuruAyarla is only reported, and opening continues.
    showIfFailed(m_app.prompt(), kCaption, IslemTuruAyarla(m_app));
    refreshLists();
    commitEditor();
    // Lines typed and not stored stay unless the user lets them go.
    if (m_dirty && m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) != Answer::Yes) {
        // When the user keeps the unsaved lines, the grid is left as it is and the heading follows
        // the entry's current mode.
        setHeading(m_entry.mode() == BookEntry::Mode::Receipt);
    } else {
        // Otherwise the entry is reset, and a reset error is reported without stopping the
        // opening.
        if (const Result r = m_entry.reset(); !r)
            m_app.prompt().error(kCaption, r.message());
        m_dirty = false;
        m_receiptDate->setDate(m_entry.receiptDate());
        setHeading(false);
    }
    refreshGrid();
    showMaximized();
    raise();
    activateWindow();
    m_view->setFocus();
    // The cursor starts on the first data row's document date; setting it runs cellChanged like
    // any other move.
    m_view->setCurrentIndex(m_model->index(BookGridModel::modelRow(BookGrid::kFirstDataRow),
                                           BookGrid::DocumentDateColumn));
}

bool BookEntryWindow::openReceipt(qint64 receipt)
{
    showIfFailed(m_app.prompt(), kCaption, IslemTuruAyarla(m_app));
    refreshLists();
    commitEditor();
    // Keeping the unsaved lines returns false and leaves the grid untouched.
    if (m_dirty && m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) != Answer::Yes)
        return false;
    // A failed load returns false after the error; m_dirty and the heading are changed only after
    // a successful load.
    const Result r = m_entry.loadReceipt(receipt);
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    m_dirty = false;
    m_receiptDate->setDate(m_entry.receiptDate());
    setHeading(true);
    refreshGrid();
    showMaximized();
    raise();
    activateWindow();
    m_view->setFocus();
    return true;
}

bool BookEntryWindow::save()
{
    // Without write permission for the site, nothing is committed or asked.
    if (!m_app.checkSiteWrite(this))
        return false;
    commitEditor();
    // The date field is copied into the entry here because its editingFinished may not have fired
    // yet when KAYDET is pressed.
    if (m_receiptDate->date().isValid())
        m_entry.setReceiptDate(m_receiptDate->date());
    // The question offers Yes, No and Cancel, and only Yes goes on.
    if (m_app.prompt().question(kProgramCaption, BookEntry::saveQuestion(),
                                QuestionButtons::YesNoCancel) != Answer::Yes)
        return false;
    // A second question comes only when futureReceiptQuestion returns one for a receipt date after
    // today.
    if (const auto future =
            BookStore::futureReceiptQuestion(m_entry.receiptDate(), QDate::currentDate())) {
        if (m_app.prompt().question(kProgramCaption, *future) != Answer::Yes)
            return false;
    }
    WaitWindow *wait = m_app.wait();
    // The progress total is the number of lines in the grid at the moment of saving.
    const int total = int(m_entry.grid().lines().size());
    if (wait)
        wait->start(m_side == BookSide::Income ? QStringLiteral("Gelir kayıtları aktarılıyor...")
                                               : QStringLiteral("Gider kayıtları aktarılıyor..."),
                    QStringLiteral("Aktarılan kayıt :"), total, false);
    // The store reports a zero-based index after each written line, so the wait window shows 1
    // after the first line; for example, the third line steps it to 3 of the total.
    m_entry.store().afterLineWritten = [wait](int index) {
        if (wait)
            wait->step(index + 1);
    };
    const auto saved = m_entry.save();
    // The hook is cleared right after saving so later writes do not step a finished wait window or
    // reach a captured pointer.
    m_entry.store().afterLineWritten = nullptr;
    if (wait)
        wait->finish(QStringLiteral("Aktarma bitti."));
    // The grid is refreshed even after a failed save, so it shows what the entry now holds;
    // m_dirty is cleared only on success.
    refreshGrid();
    if (!saved) {
        show(saved.message());
        return false;
    }
    m_dirty = false;
    return true;
}

bool BookEntryWindow::resetReceipt()
{
    // Yes is the default answer here.
    if (m_app.prompt().question(kCaption, BookEntry::resetQuestion(), QuestionButtons::YesNo,
                                Answer::Yes) != Answer::Yes)
        return false;
    commitEditor();
    const QDate date = m_entry.receiptDate();
    // The reset keeps the receipt date, or takes today when that date is invalid.
    if (const Result r = m_entry.reset(date.isValid() ? date : QDate::currentDate()); !r)
        m_app.prompt().error(kCaption, r.message());
    m_dirty = false;
    setHeading(false);
    refreshGrid();
    return true;
}

void BookEntryWindow::showReceiptList()
{
    openReceiptList(m_app, m_side);
}

void BookEntryWindow::openTwoDates()
{
    TwoDateDialog *dialog = twoDateDialog(m_app);
    if (!dialog)
        return;
    commitEditor();
    // The dialog opens with all payment methods; when it finishes, it runs the loadPeriod attached
    // in the constructor.
    dialog->open(m_side == BookSide::Income ? TwoDateDialog::kIncomeTag
                                            : TwoDateDialog::kExpenseTag,
                 TwoDatePeriod::kAll);
}

Result BookEntryWindow::loadPeriod(const TwoDatePeriod &period)
{
    // Keeping the unsaved lines returns Result::cancelled() rather than an error, and leaves the
    // grid as it was.
    if (m_dirty && m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) != Answer::Yes)
        return Result::cancelled();
    const Result r = m_entry.loadPeriod(period.first, period.last, period.method);
    if (!r)
        return r;
    m_dirty = false;
    m_receiptDate->setDate(m_entry.receiptDate());
    setHeading(false);
    refreshGrid();
    return Result::success();
}

bool BookEntryWindow::reloadForPrint()
{
    commitEditor();
    if (m_dirty && m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) != Answer::Yes)
        return false;
    Result r = Result::success();
    // The screen is reloaded from storage in its current mode, so the printout uses stored data: a
    // receipt by its number, and a period with the dialog's dates and the entry's method filter
    // (or all methods when the filter is empty). In any other mode, or with no dialog, nothing is
    // reloaded and r stays a success.
    if (m_entry.mode() == BookEntry::Mode::Receipt) {
        r = m_entry.loadReceipt(m_entry.receiptNumber());
    } else if (m_entry.mode() == BookEntry::Mode::Period) {
        if (TwoDateDialog *dialog = twoDateDialog(m_app)) {
            const TwoDatePeriod period = dialog->period();
            r = m_entry.loadPeriod(period.first, period.last,
                                   m_entry.paymentMethodFilter().isEmpty()
                                       ? TwoDatePeriod::kAll
                                       : m_entry.paymentMethodFilter());
        }
    }
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    m_dirty = false;
    refreshGrid();
    return true;
}

bool BookEntryWindow::print()
{
    const QString method = m_entry.paymentMethodFilter();
    // In receipt mode the method filter is ignored, both in this notice and in
    // request.paymentMethod below.
    const bool filtered = !method.isEmpty() && m_entry.mode() != BookEntry::Mode::Receipt;
    if (filtered)
        m_app.prompt().information(
            kCaption, QStringLiteral("SADECE '") + method +
                          QStringLiteral("' ÖDEME ŞEKLİNE AİT RAPOR ALINACAKTIR. DEĞİŞTİRMEK İÇİN "
                                         "İKİ TARİH ARASI RAPORU TEKRAR ALIN."));
    if (!reloadForPrint())
        return false;

    // The list is always the two-date dialog's period.
    TwoDatePeriod period = TwoDatePeriod::initial(QDate::currentDate());
    // Without a two-date dialog, the period is TwoDatePeriod::initial of today.
    if (TwoDateDialog *dialog = twoDateDialog(m_app))
        period = dialog->period();
    // An invalid period is refused before any storage is read.
    if (const Result checked = period.check(); !checked) {
        show(checked.message());
        return false;
    }
    BookListRequest request;
    request.side = m_side;
    request.from = period.first;
    request.to = period.last;
    request.paymentMethod = filtered ? method : QString();
    // The brought-forward start, the yearly flag and the receipt date come from the entry, not
    // from the widgets.
    request.bookStart = m_entry.broughtForwardStart();
    request.yearly = m_entry.yearly();
    request.receiptDate = m_entry.receiptDate();
    const auto list = loadBookList(m_app.storage().ana(), request);
    if (!list) {
        m_app.prompt().error(kCaption, list.message());
        return false;
    }
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    const QString choice = m_printChoice->currentText();
    if (choice == QStringLiteral("Excel")) {
        // The export file name starts with a side-specific prefix and goes in exportFolder.
        const QString path = newExportPath(exportFolder(), m_side == BookSide::Income
                                                               ? QStringLiteral("IsletmeGelir")
                                                               : QStringLiteral("IsletmeGider"));
        if (const Result r = writeBookListExport(path, *list, site); !r) {
            m_app.prompt().error(kCaption, r.message());
            return false;
        }
        // With no opener set, the file is still written and the command returns true.
        if (openExportFile) {
            if (const Result opened = openExportFile(path); !opened) {
                show(opened.message());
                return false;
            }
        }
        return true;
    }
    // "Gelir Türlü", "Gider Türlü" and any text not matched below all print the typed layout.
    BookListLayout layout = BookListLayout::Typed;
    if (choice == QStringLiteral("Açıklamalı "))
        layout = BookListLayout::Described;
    else if (choice == QStringLiteral("Geniş Kağıt"))
        layout = BookListLayout::Wide;
    else if (choice == QStringLiteral("Gelir Türlü2"))
        layout = BookListLayout::TypedOwner;
    const Report report = bookListReport(*list, layout, site, QDateTime::currentDateTime());
    if (showReport)
        showReport(report);
    return true;
}

bool BookEntryWindow::deleteCurrentRow()
{
    commitEditor();
    const int row = currentRow();
    // Only rows from the first data row up to but not including lastRow() can be deleted.
    if (row < BookGrid::kFirstDataRow || row >= m_entry.grid().lastRow())
        return false;
    if (m_entry.grid().rowLocked(row)) {
        show(BookStore::lockedByCashMessage());
        return false;
    }
    const int number = row - BookGrid::kFirstDataRow + 1;
    if (m_app.prompt().question(kCaption, BookEntry::deleteQuestion(number), QuestionButtons::YesNo,
                                Answer::Yes) != Answer::Yes)
        return false;
    // Only a line already stored (id above zero) needs site write permission; an unsaved line is
    // removed without that check.
    if (m_entry.grid().line(row).id > 0 && !m_app.checkSiteWrite(this))
        return false;
    const Result r = m_entry.deleteRow(row);
    // The grid is refreshed before the result is tested, so the view shows whatever deleteRow left
    // even when it failed.
    refreshGrid();
    if (!r) {
        show(r.message());
        return false;
    }
    return true;
}

void BookEntryWindow::copyFromAbove(BookGrid::Copy what)
{
    commitEditor();
    const int row = currentRow();
    if (row < BookGrid::kFirstDataRow)
        return;
    m_entry.grid().copyFromAbove(row, what);
    // The screen is marked dirty even when the row above had nothing to copy.
    m_dirty = true;
    refreshGrid();
}

void BookEntryWindow::putReceiptDate()
{
    commitEditor();
    const int row = currentRow();
    if (row < BookGrid::kFirstDataRow)
        return;
    // F3 writes the entry's receipt date into the current row; BookGrid::putReceiptDate decides
    // which cells take it.
    m_entry.grid().putReceiptDate(row, m_entry.receiptDate());
    m_dirty = true;
    refreshGrid();
}

void BookEntryWindow::putNextDocumentNumber()
{
    commitEditor();
    const int row = currentRow();
    if (row < BookGrid::kFirstDataRow)
        return;
    // The screen is marked dirty and refreshed even when numbering failed.
    if (const Result r = m_entry.putNextDocumentNumber(row); !r)
        m_app.prompt().error(kCaption, r.message());
    m_dirty = true;
    refreshGrid();
}

QString BookEntryWindow::memberNeededMessage()
{
    return QStringLiteral("Bu işlem için üyeyi seçmelisiniz.");
}

QString BookEntryWindow::dropUnsavedQuestion()
{
    return QStringLiteral("Fişte kayıt edilmemiş satırlar var. Liste yeniden okunursa bu "
                          "satırlar kaybolacak. Devam edilsin mi?");
}

bool BookEntryWindow::memberRow(int row)
{
    const BookGrid &grid = m_entry.grid();
    // A member row needs a data row, a non-empty party cell and the member marker in MarkerColumn;
    // anything else warns and returns false.
    if (row < BookGrid::kFirstDataRow || grid.cell(row, BookGrid::PartyColumn).isEmpty() ||
        grid.cell(row, BookGrid::MarkerColumn) != BookGrid::kMemberMarker) {
        show(memberNeededMessage());
        return false;
    }
    return true;
}

bool BookEntryWindow::showMemberBalances()
{
    commitEditor();
    const int row = currentRow();
    if (!memberRow(row))
        return false;
    const BookGrid &grid = m_entry.grid();
    // The flat number is taken from the party cell's digits, and the holder is the name cell
    // exactly as typed.
    const int flat = int(parseDigits(grid.cell(row, BookGrid::PartyColumn)));
    const QString holder = grid.cell(row, BookGrid::NameColumn);

    // The balance list's report date is the receipt's while the panel is shown.
    BalanceListWindow *balances = balanceListWindow(m_app);
    // The balance list's own date is saved only when none is saved yet, so a second F11 does not
    // overwrite it with the receipt date; restoreBalanceDate puts it back.
    if (balances && !m_savedBalanceDate) {
        m_savedBalanceDate = balances->reportDate();
    }
    if (balances)
        balances->setReportDate(m_entry.receiptDate());

    BalanceListSettings settings;
    settings.reportDate = m_entry.receiptDate();
    settings.kind = BalanceListKind::TypedDetail;
    settings.includeTotals = false;
    // The list is built only for this flat, without totals, as a typed detail list.
    settings.onlyFlat = flat;
    BalanceList list;
    if (const Result r = buildBalanceList(m_app.storage().ana(), settings, list); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    m_balances->setRowCount(0);
    for (const BalanceRow &b : std::as_const(list.rows)) {
        // Total rows and rows of any other holder in the flat are skipped, and holders are
        // compared as exact strings.
        if (b.total || b.holder != holder)
            continue;
        const int at = m_balances->rowCount();
        m_balances->insertRow(at);
        const QStringList cells{b.type, b.currency, money(b.debit), money(b.credit),
                                money(b.remaining())};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_balances->setItem(at, c, item);
        }
    }
    // Column 0 keeps its fixed width of 220; the others fit their contents.
    for (int c = 1; c < m_balances->columnCount(); ++c)
        m_balances->resizeColumnToContents(c);
    m_balances->show();
    return true;
}

void BookEntryWindow::restoreBalanceDate()
{
    if (!m_savedBalanceDate)
        return;
    if (BalanceListWindow *balances = balanceListWindow(m_app))
        balances->setReportDate(*m_savedBalanceDate);
    // The saved date is cleared so the next showMemberBalances saves the list's date afresh.
    m_savedBalanceDate.reset();
}

bool BookEntryWindow::showMemberStatement()
{
    commitEditor();
    const int row = currentRow();
    if (!memberRow(row))
        return false;
    const BookGrid &grid = m_entry.grid();
    StatementOpening opening;
    // The statement opens for this holder within this flat, with the receipt date as its report
    // date.
    opening.selection =
        StatementSelection::holderInFlat(grid.cell(row, BookGrid::NameColumn),
                                         int(parseDigits(grid.cell(row, BookGrid::PartyColumn))));
    opening.selection.caption = grid.cell(row, BookGrid::NameColumn);
    opening.reportDate = m_entry.receiptDate();
    // Every movement of the member: no currency or type left over from the last use.
    opening.currency = opening.type = QString::fromLatin1(kAllChoice);
    openStatement(m_app, opening);
    return true;
}

void BookEntryWindow::pickFlat()
{
    const int row = currentRow();
    // A flat is picked only on the income side, on a data row that is not locked by a cash entry.
    if (m_side != BookSide::Income || row < BookGrid::kFirstDataRow ||
        m_entry.grid().rowLocked(row))
        return;
    commitEditor();
    registerPickers();
    // The pick comes back later through takeFlat, carrying this row.
    showFlatPicker(m_app, kIncomePickTag, row);
}

void BookEntryWindow::takeFlat(const FlatPick &pick)
{
    const int row = pick.row;
    BookGrid &grid = m_entry.grid();
    // The row is checked again because the grid may have changed while the picker was open.
    if (row < BookGrid::kFirstDataRow || row >= grid.rowCount())
        return;
    grid.setCell(row, BookGrid::PartyColumn, pick.flat.flatNumberText());
    grid.setCell(row, BookGrid::NameColumn, pick.holderName);
    // The picked holder is one of the flat's names, so the lookup keeps it and fills the rest.
    const auto flat =
        SingleEntry(m_app.storage().ana()).findFlat(int(parseDigits(pick.flat.flatNumberText())));
    // When findFlat fails, only the flat number and the name are set.
    if (flat) {
        const BookGrid::MemberLookup lookup = grid.lookUpMember(row, *flat);
        if (lookup.outcome == BookGrid::MemberLookup::Outcome::AskHolder)
            grid.answerHolder(row, **flat, pick.holderName != (*flat)->resident);
    }
    m_dirty = true;
    refreshGrid();
    // The window is brought back in front of the picker.
    showMaximized();
    raise();
    activateWindow();
}

const QString &BookEntryWindow::pickTag() const
{
    // The same tag is used for this side's flat or type picker and for its supplier picker.
    return m_side == BookSide::Income ? kIncomePickTag : kExpensePickTag;
}

void BookEntryWindow::pickSupplier()
{
    const int row = currentRow();
    if (row < BookGrid::kFirstDataRow || m_entry.grid().rowLocked(row))
        return;
    commitEditor();
    // Registered on the first pick, as the other pickers.
    if (!m_supplierPickRegistered) {
        setSupplierPickTarget(m_app, pickTag(), {[this](const SupplierChoice &card, int pickRow) {
                                  takeSupplier(pickRow, card);
                                  return Result::success();
                              }});
        m_supplierPickRegistered = true;
    }
    const BookLine line = m_entry.grid().line(row);
    QString search;
    // A supplier line searches by its name, or by its supplier code when the name is blank; any
    // other line opens the picker with no search text.
    if (line.party == LineParty::Supplier)
        search = line.name.trimmed().isEmpty() ? line.supplierCode : line.name;
    showSupplierPicker(m_app, pickTag(), search, row);
}

void BookEntryWindow::takeSupplier(int row, const SupplierChoice &supplier)
{
    BookGrid &grid = m_entry.grid();
    // The range and lock checks are repeated because the pick arrives after the picker closes.
    if (row < BookGrid::kFirstDataRow || row >= grid.rowCount() || grid.rowLocked(row))
        return;
    grid.takeSupplier(row, supplier);
    m_dirty = true;
    refreshGrid();
    showMaximized();
    raise();
    activateWindow();
}

void BookEntryWindow::pickType()
{
    const int row = currentRow();
    // A type is picked only on the expense side, and only on a data row.
    if (m_side != BookSide::Expense || row < BookGrid::kFirstDataRow)
        return;
    commitEditor();
    registerPickers();
    showTypePicker(m_app, kExpensePickTag, row);
}

void BookEntryWindow::pickStock()
{
    const int row = currentRow();
    if (m_side != BookSide::Expense || row < BookGrid::kFirstDataRow)
        return;
    commitEditor();
    registerPickers();
    // The pick returns through the stock target set in registerPickers.
    showStockPicker(m_app, kExpenseStockCaller, row);
}

bool BookEntryWindow::settlePendingEdit()
{
    // The grid keeps its lines while the screen is hidden; leaving the site lets them go
    // only with the user's word.
    commitEditor();
    // Returns true when nothing is unsaved or the user agrees to drop the lines; it clears nothing
    // itself, which dropSiteState does.
    if (!m_dirty)
        return true;
    return m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) == Answer::Yes;
}

void BookEntryWindow::dropSiteState()
{
    // The saved balance date is dropped without being written back to the balance list.
    m_savedBalanceDate.reset();
    m_balances->setRowCount(0);
    m_balances->hide();
    // The grid is cleared and m_dirty reset, so the next opening starts without asking about
    // unsaved lines.
    m_entry.grid().clear();
    m_dirty = false;
    // Nothing is read here: the next opening loads from the site that is open then.
    m_model->refresh();
}

void BookEntryWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 shows the same help topic as the YARDIM button.
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(m_side == BookSide::Income ? QStringLiteral("ygelirgiris")
                                                  : QStringLiteral("ygidergiris"));
        return;
    }
    // Escape never loses the lines.
    if (event->key() == Qt::Key_Escape)
        return;
    // All other keys go to QWidget; Return and Enter on the grid never reach here, because
    // eventFilter takes them.
    QWidget::keyPressEvent(event);
}

void BookEntryWindow::hideEvent(QHideEvent *event)
{
    // Hiding the screen, including through KAPAT, hides the balances panel and gives the balance
    // list back its own report date.
    m_balances->hide();
    restoreBalanceDate();
    QWidget::hideEvent(event);
}

} // namespace dalvira
