/*
 * Builds the supplier ledger screen: a firm balance list with per-currency totals on the left, the
 * current firm's movement panel with carry-over, period figures and totals in the middle, and a
 * command column on the right. refresh() remembers the current firm and currency, reloads the
 * balances through loadFirms(), makes that firm current again, and then lets rebuildPanel() load
 * the movements for the firm and date range. The fill methods only copy m_balances and m_panel
 * into the grids. Opening new or stored movements goes through the openNewMovement and
 * openMovement callbacks, which do nothing while unset; printing and sheet export reload the same
 * data first.
 */
#include "suppliers/ledger/SupplierLedgerWindow.h"

#include "book/reports/ReportScreenParts.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/ShownField.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"
#include "suppliers/ledger/SupplierLedgerReports.h"
#include "suppliers/ledger/SupplierLedgerSheets.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace dalvira {

namespace {

// Positions in the firm grid: the code sits in column 0, which is hidden, NameColumn is where the
// current cell is placed, and header clicks on NameColumn or CurrencyColumn choose the sort.
enum FirmColumn { CodeColumn, NameColumn, CurrencyColumn };

// The action's object name is its caption. A given shortcut is scoped to the owner and its
// children, so the Insert key can mean different actions on the firm grid and on the movement grid
// without clashing.
QAction *newAction(QWidget *owner, const QString &caption, const QKeySequence &key = {})
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(caption);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return action;
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Replaces the grid's rows with one new item per cell. Columns rightFrom to rightTo inclusive hold
// amounts and are right aligned; all other columns are left aligned. For example, fillRows(g,
// rows, 3, 5) right-aligns columns 3, 4 and 5.
void fillRows(QTableWidget *grid, const QList<QStringList> &rows, int rightFrom, int rightTo)
{
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &cells = rows.at(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            const bool amount = c >= rightFrom && c <= rightTo;
            item->setTextAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
}

// The totals grids are sized to their rows, one to four of them; more scroll.
void sizeTotals(QTableWidget *grid)
{
    // The header height, plus the clamped row count times the default row height, plus the frame
    // on both sides. An empty grid still keeps one row's space, and 6 rows get the height of 4.
    const int rows = std::clamp(int(grid->rowCount()), 1, 4);
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                         rows * grid->verticalHeader()->defaultSectionSize() +
                         2 * grid->frameWidth());
}

// Totals grids never scroll sideways. The first column is fitted to its contents and the others
// share the rest of the width; the height is set here for the empty grid and set again after each
// fill.
QTableWidget *newTotalsGrid(QWidget *parent, const QString &name, const QStringList &captions)
{
    QTableWidget *grid = newReportGrid(parent, name, captions);
    applyGridStyle(grid);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    sizeTotals(grid);
    return grid;
}

QString listCurrencyText(const QComboBox *list)
{
    return supplierCurrencyText(list->currentText());
}

} // namespace

// m_outputs is built with the app and this window; print() and exportSheet() take the letterhead
// from it and hand it their reports and sheets.
SupplierLedgerWindow::SupplierLedgerWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_outputs(app, this)
{
    setObjectName(kScreenName);
    setWindowTitle(
        QStringLiteral("Tolvek Dalvira Programı - Firma/Cari Borç Alacak ve Bakiye Listesi"));

    auto *heading = new QLabel(QStringLiteral("Firma/Cari Borç Alacak ve Bakiye Listesi"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    m_reportDate = new DateEdit(this);
    m_reportDate->setObjectName(QStringLiteral("gununTarihi"));
    m_reportDate->setPrompt(&m_app.prompt());
    m_listCurrency = new QComboBox(this);
    m_listCurrency->setObjectName(QStringLiteral("listeParaCinsi"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("ara"));
    // Enter keeps focus in the search field instead of moving on, so pressing Enter again
    // (returnPressed is connected below) steps to the next match.
    setEnterKeepsFocus(m_search);
    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch(1);
    top->addWidget(rightLabel(QStringLiteral("GününTarihi"), this));
    top->addWidget(m_reportDate);
    top->addWidget(rightLabel(QStringLiteral("Para Cinsi"), this));
    top->addWidget(m_listCurrency);
    top->addSpacing(12);
    top->addWidget(m_search);
    addCommand(top, this, QStringLiteral("Ara"), [this] { search(); });
    addCommand(top, this, QStringLiteral("BİLGİLERİ GÜNCELLE"), [this] { refresh(); });

    // The firm list with its currency totals.
    m_listCaption = boldLabel(QString(), this);
    m_firms = newReportGrid(this, QStringLiteral("cariHesaplar"), supplierBalanceCaptions());
    applyGridStyle(m_firms);
    // The code column is hidden but still filled; currentFirm() takes the code from m_balances,
    // not from the cell.
    m_firms->setColumnHidden(CodeColumn, true);
    m_totals = newTotalsGrid(this, QStringLiteral("paraCinsiToplamlari"), supplierTotalCaptions());
    auto *left = new QVBoxLayout;
    left->addWidget(m_listCaption);
    left->addWidget(m_firms, 1);
    left->addWidget(m_totals);

    // The movement panel of the current firm.
    m_firstDate = new DateEdit(this);
    m_firstDate->setObjectName(QStringLiteral("ilkTarihi"));
    m_firstDate->setPrompt(&m_app.prompt());
    m_lastDate = new DateEdit(this);
    m_lastDate->setObjectName(QStringLiteral("sonTarihi"));
    m_lastDate->setPrompt(&m_app.prompt());
    m_movementCurrency = new QComboBox(this);
    m_movementCurrency->setObjectName(QStringLiteral("hareketParaCinsi"));
    // Each figure is a right-aligned field from shownField, stored in m_figures under its object
    // name. showFigures() and figureText() find fields by these same names, so renaming one here
    // breaks both.
    const auto figure = [this](const QString &name) {
        QLineEdit *field = shownField(this);
        field->setObjectName(name);
        field->setAlignment(Qt::AlignRight);
        m_figures.insert(name, field);
        return field;
    };
    auto *panelFilters = new QHBoxLayout;
    panelFilters->addWidget(rightLabel(QStringLiteral("İlk Tarihi"), this));
    panelFilters->addWidget(m_firstDate);
    panelFilters->addWidget(rightLabel(QStringLiteral("Son Tarihi"), this));
    panelFilters->addWidget(m_lastDate);
    panelFilters->addWidget(rightLabel(QStringLiteral("Para Cinsi"), this));
    panelFilters->addWidget(m_movementCurrency);
    panelFilters->addStretch(1);
    auto *carried = new QHBoxLayout;
    carried->addWidget(rightLabel(QStringLiteral("Devir Borç"), this));
    carried->addWidget(figure(QStringLiteral("devirBorc")));
    carried->addWidget(rightLabel(QStringLiteral("Alacak"), this));
    carried->addWidget(figure(QStringLiteral("devirAlacak")));
    carried->addWidget(rightLabel(QStringLiteral("Bakiye"), this));
    carried->addWidget(figure(QStringLiteral("devirBakiye")));
    m_panelCaption = boldLabel(QString(), this);
    m_movements = newReportGrid(this, QStringLiteral("cariHareketler"), supplierMovementCaptions());
    applyGridStyle(m_movements);
    auto *totals = new QHBoxLayout;
    totals->addWidget(rightLabel(QStringLiteral("Borç"), this));
    totals->addWidget(figure(QStringLiteral("toplamBorc")));
    totals->addWidget(rightLabel(QStringLiteral("Alacak"), this));
    totals->addWidget(figure(QStringLiteral("toplamAlacak")));
    totals->addWidget(rightLabel(QStringLiteral("Bakiye"), this));
    totals->addWidget(figure(QStringLiteral("toplamBakiye")));
    // The period totals grid uses the same columns as the list totals, with only the first caption
    // changed.
    QStringList periodCaptions = supplierTotalCaptions();
    periodCaptions.first() = QStringLiteral("Para Cinsi");
    m_periodTotals = newTotalsGrid(this, QStringLiteral("donemToplamlari"), periodCaptions);
    auto *right = new QVBoxLayout;
    right->addLayout(panelFilters);
    right->addLayout(carried);
    right->addWidget(m_panelCaption);
    right->addWidget(m_movements, 1);
    right->addLayout(totals);
    right->addWidget(m_periodTotals);

    auto *commandsBox = new QWidget(this);
    auto *commands = new QVBoxLayout(commandsBox);
    commands->setContentsMargins(0, 0, 0, 0);
    addCommand(commands, this, QStringLiteral("YENİ CARİ HAREKET EKLE"), [this] { newMovement(); });
    addCommand(commands, this, QStringLiteral("CARİ HESABA YENİ HAREKET EKLE"),
               [this] { newMovementForFirm(); });
    auto *reports = new QGroupBox(QStringLiteral("Raporlama Seçenekleri"), commandsBox);
    auto *reportsLayout = new QVBoxLayout(reports);
    m_reports = new QComboBox(reports);
    m_reports->setObjectName(QStringLiteral("raporlamaSecenekleri"));
    m_reports->addItems(supplierReportChoices());
    reportsLayout->addWidget(m_reports);
    addCommand(reportsLayout, this, QStringLiteral("YAZDIR"), [this] { print(); });
    addCommand(reportsLayout, this, QStringLiteral("EXCEL"), [this] { exportSheet(); });
    commands->addWidget(reports);
    commands->addStretch(1);
    addCommand(commands, this, QStringLiteral("YARDIM"), [this] {
        m_app.showHelp(kHelpTopic);
    })->setShortcut(QKeySequence(Qt::Key_F1));
    addCommand(commands, this, QStringLiteral("KAPAT"), [this] { hide(); });
    commandsBox->setMinimumWidth(230);

    auto *body = new QHBoxLayout;
    // The firm list shows its balance and side mark without scrolling on a 1366 pixel screen.
    body->addLayout(left, 1);
    body->addLayout(right, 1);
    body->addWidget(commandsBox);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(body, 1);
    main->addWidget(new SiteStatusBar(this));

    // Qt runs the filter installed last first, so this one sees Enter on the firm grid before any
    // filter installed earlier by installEnterMovesFocus.
    buildContextMenus();
    installEnterMovesFocus(this);
    m_firms->installEventFilter(this);

    // The report date defaults to today, and the movement range runs from 1 January of the current
    // year to today.
    const QDate today = QDate::currentDate();
    m_reportDate->setDate(today);
    m_firstDate->setDate(QDate(today.year(), 1, 1));
    m_lastDate->setDate(today);
    registerCurrencyList(m_app, m_listCurrency, CurrencyListKind::AllFirst, ListSelection::Keep);
    registerCurrencyList(m_app, m_movementCurrency, CurrencyListKind::AllFirst,
                         ListSelection::Keep);
    m_listCaption->setText(listCaption());

    // A new list currency always retitles the caption, but reloads the balances only while the
    // window is shown; a hidden window gets its data when openFromMenu refreshes it.
    connect(m_listCurrency, &QComboBox::currentTextChanged, this, [this] {
        m_listCaption->setText(listCaption());
        if (isVisible())
            refresh();
    });
    // A new movement currency rebuilds the panel only while the window is shown.
    connect(m_movementCurrency, &QComboBox::currentTextChanged, this, [this] {
        if (isVisible())
            rebuildPanel();
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(m_firms, &QTableWidget::cellDoubleClicked, this, [this] { showFirmMovements(); });
    connect(m_movements, &QTableWidget::cellDoubleClicked, this, [this] { editMovement(); });
    // Only the Name and currency headers sort; clicks on any other header do nothing.
    connect(m_firms->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == NameColumn)
            sortBy(SupplierSortColumn::Name);
        else if (column == CurrencyColumn)
            sortBy(SupplierSortColumn::Currency);
    });
    resize(1300, 700);
}

// Both grids show their actions as a right-click menu. Insert on the firm grid adds a movement for
// the current firm row, while Insert on the movement grid adds one for the firm the panel was
// loaded for. Shift+Insert edits and Shift+Delete deletes the current movement.
void SupplierLedgerWindow::buildContextMenus()
{
    QAction *showMovements =
        newAction(m_firms, QStringLiteral("Cari Hesabın Hareketlerini Göster"));
    connect(showMovements, &QAction::triggered, this, [this] { showFirmMovements(); });
    QAction *addForFirm = newAction(m_firms, QStringLiteral("Cari Hesaba Borç/Alacak Ekle "),
                                    QKeySequence(Qt::Key_Insert));
    connect(addForFirm, &QAction::triggered, this, [this] { newMovementForFirm(); });
    m_firms->addActions({showMovements, addForFirm});
    m_firms->setContextMenuPolicy(Qt::ActionsContextMenu);

    QAction *addForListed =
        newAction(m_movements, QStringLiteral("  Cari Hesaba Borç/Alacak Ekle "),
                  QKeySequence(Qt::Key_Insert));
    connect(addForListed, &QAction::triggered, this, [this] { newMovementForListed(); });
    QAction *edit = newAction(m_movements, QStringLiteral("  Cari Hareketini Düzelt"),
                              QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    connect(edit, &QAction::triggered, this, [this] { editMovement(); });
    QAction *remove = newAction(m_movements, QStringLiteral("  Cari Hareket Satırını Sil   "),
                                QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(remove, &QAction::triggered, this, [this] { deleteMovement(); });
    m_movements->addActions({addForListed, edit, remove});
    m_movements->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QString SupplierLedgerWindow::listCaption() const
{
    return QStringLiteral("Cari Hesaplar (") + listCurrencyText(m_listCurrency) + QLatin1Char(')');
}

QString SupplierLedgerWindow::panelCaption() const
{
    return m_panelCaption->text();
}

// Text of a figure field looked up by object name; an unknown name gives an empty string.
QString SupplierLedgerWindow::figureText(const QString &name) const
{
    const QLineEdit *field = m_figures.value(name);
    return field ? field->text() : QString();
}

// Reloads before showing, so the window always opens on fresh data. raise and activateWindow bring
// a window that is already open to the front.
void SupplierLedgerWindow::openFromMenu()
{
    refresh();
    showMaximized();
    raise();
    activateWindow();
}

// Takes the current firm's code and currency before the reload replaces m_balances, so loadFirms
// can make the same firm current again. The panel is then rebuilt for whichever firm ends up
// current.
void SupplierLedgerWindow::refresh()
{
    const int row = currentFirmRow();
    const QString code = row >= 0 ? m_balances.rows.at(row).code : QString();
    const QString currency = row >= 0 ? m_balances.rows.at(row).sums.currency : QString();
    // The next refresh sorts by name again, in the direction last chosen.
    m_balances.query.sortColumn = SupplierSortColumn::Name;
    loadFirms(code, currency);
    rebuildPanel();
}

// Returns false without touching the grids while the report date is incomplete. A failed load
// shows its error and empties the list. The sort column comes from the last query and the
// direction from m_direction.
bool SupplierLedgerWindow::loadFirms(const QString &keepCode, const QString &keepCurrency)
{
    if (!m_reportDate->complete())
        return false;
    SupplierBalanceQuery query;
    query.reportDate = m_reportDate->date();
    query.currency = m_listCurrency->currentText();
    query.sortColumn = m_balances.query.sortColumn;
    query.direction = m_direction;
    const ResultOf<SupplierBalances> loaded = loadSupplierBalances(m_app.storage().ana(), query);
    if (showIfFailed(m_app.prompt(), kCaption, loaded)) {
        m_balances = SupplierBalances{};
        fillFirms();
        return false;
    }
    m_balances = loaded.value();
    fillFirms();
    // The same firm current again: its row in the same currency, else its first row.
    int select = -1;
    for (int r = 0; r < m_balances.rows.size(); ++r) {
        const SupplierBalanceRow &b = m_balances.rows.at(r);
        if (b.code != keepCode || keepCode.isEmpty())
            continue;
        // Among rows of the kept firm, the first one is taken and a later one replaces it only
        // when its currency matches. Example: keep A/EUR with A/TL at row 2 and A/EUR at row 3
        // gives 2, then 3.
        if (select < 0 || b.sums.currency == keepCurrency)
            select = r;
    }
    // No firm kept, or the firm no longer listed, leaves the first row current.
    if (select < 0 && !m_balances.rows.isEmpty())
        select = 0;
    if (select >= 0) {
        // Signals are blocked, so setting the cell triggers nothing here; refresh rebuilds the
        // panel itself, and sortBy keeps the same firm.
        const QSignalBlocker blocker(m_firms);
        m_firms->setCurrentCell(select, NameColumn);
    }
    return true;
}

// The firm grid's amount columns are 3 to 5, and the totals grid's are 1 to 3.
void SupplierLedgerWindow::fillFirms()
{
    QList<QStringList> rows;
    for (const SupplierBalanceRow &row : m_balances.rows)
        rows << supplierBalanceCells(row);
    fillRows(m_firms, rows, 3, 5);
    QList<QStringList> totals;
    for (const SupplierSums &sums : m_balances.totals)
        totals << supplierTotalCells(sums);
    fillRows(m_totals, totals, 1, 3);
    sizeTotals(m_totals);
    m_listCaption->setText(listCaption());
    // Columns are fitted only on the first non-empty fill, so later reloads keep the current
    // widths.
    if (!m_columnsFitted && !rows.isEmpty()) {
        m_firms->resizeColumnsToContents();
        m_columnsFitted = true;
    }
}

// The current row counts only if it indexes m_balances; with no current row, or a row past the end
// of a shorter reload, the result is -1.
int SupplierLedgerWindow::currentFirmRow() const
{
    const int row = m_firms->currentRow();
    return row >= 0 && row < m_balances.rows.size() ? row : -1;
}

// Gives an empty choice when no row is current; rebuildPanel and the entry callbacks then see an
// empty code.
SupplierChoice SupplierLedgerWindow::currentFirm() const
{
    const int row = currentFirmRow();
    if (row < 0)
        return {};
    return {m_balances.rows.at(row).code, m_balances.rows.at(row).name};
}

// The panel is loaded only when there is a firm and both dates are complete. Otherwise, or when
// the load fails (its error is shown), the panel is emptied. When the loaded panel has no name,
// the name from the list is used.
void SupplierLedgerWindow::rebuildPanel()
{
    const SupplierChoice firm = currentFirm();
    if (!firm.code.isEmpty() && m_firstDate->complete() && m_lastDate->complete()) {
        const ResultOf<SupplierPanel> loaded = loadSupplierPanel(
            m_app.storage().ana(), {firm.code, m_firstDate->date(), m_lastDate->date(),
                                    m_movementCurrency->currentText()});
        if (showIfFailed(m_app.prompt(), kCaption, loaded))
            m_panel = SupplierPanel{};
        else
            m_panel = loaded.value();
        if (m_panel.name.isEmpty())
            m_panel.name = firm.name;
    } else {
        m_panel = SupplierPanel{};
    }
    fillPanel();
}

void SupplierLedgerWindow::fillPanel()
{
    QList<QStringList> rows;
    for (const SupplierMovementRow &row : m_panel.movements)
        rows << supplierMovementCells(row);
    fillRows(m_movements, rows, 5, 7);
    // Each movement's chid is stored in column 0's UserRole data; currentMovement() reads it back
    // for editing and deleting.
    for (int r = 0; r < m_panel.movements.size(); ++r)
        m_movements->item(r, 0)->setData(Qt::UserRole, m_panel.movements.at(r).chid);
    if (!rows.isEmpty()) {
        if (!m_movementColumnsFitted) {
            m_movements->resizeColumnsToContents();
            m_movementColumnsFitted = true;
        }
        // The first movement becomes current after every fill that has rows.
        m_movements->setCurrentCell(0, 0);
    }
    QList<QStringList> period;
    for (const SupplierSums &sums : m_panel.periodTotals)
        period << supplierTotalCells(sums);
    fillRows(m_periodTotals, period, 1, 3);
    sizeTotals(m_periodTotals);
    showFigures();
    // With no firm the caption starts with an empty name, since m_panel was reset.
    m_panelCaption->setText(m_panel.name + QStringLiteral(" (") +
                            listCurrencyText(m_movementCurrency) +
                            QStringLiteral(") Hesap Hareketleri"));
}

// Each of the six fields shows one figure (debit, credit or balance) of either the carry-over sums
// or the period totals, as text from supplierFigureText.
void SupplierLedgerWindow::showFigures()
{
    const struct
    {
        const char *name;
        const QList<SupplierSums> *sums;
        SupplierFigure figure;
    } figures[] = {
        {"devirBorc", &m_panel.carryOver, SupplierFigure::Debit},
        {"devirAlacak", &m_panel.carryOver, SupplierFigure::Credit},
        {"devirBakiye", &m_panel.carryOver, SupplierFigure::Balance},
        {"toplamBorc", &m_panel.totals, SupplierFigure::Debit},
        {"toplamAlacak", &m_panel.totals, SupplierFigure::Credit},
        {"toplamBakiye", &m_panel.totals, SupplierFigure::Balance},
    };
    for (const auto &f : figures) {
        const QString text = supplierFigureText(*f.sums, f.figure);
        QLineEdit *field = m_figures.value(QString::fromLatin1(f.name));
        // Several currencies give one line each: the field shows them side by side.
        field->setText(QString(text).replace(QLatin1Char('\n'), QStringLiteral("  ")));
        // The tooltip keeps the line-broken text, one currency per line.
        field->setToolTip(text);
    }
}

// Returns 0 for no movement: no current row, no item in column 0, or data that does not convert to
// a number.
qint64 SupplierLedgerWindow::currentMovement() const
{
    const int row = m_movements->currentRow();
    if (row < 0 || !m_movements->item(row, 0))
        return 0;
    return m_movements->item(row, 0)->data(Qt::UserRole).toLongLong();
}

// An empty search does nothing, and no match leaves the selection where it is. The search starts
// from the current row, so repeating it steps through the matches. The panel is not rebuilt; the
// firm's movements show on Enter, a double click or the menu action.
void SupplierLedgerWindow::search()
{
    const QString text = m_search->text().trimmed();
    if (text.isEmpty())
        return;
    const int row = findNextSupplier(m_balances.rows, m_firms->currentRow(), text);
    if (row < 0)
        return;
    const QSignalBlocker blocker(m_firms);
    m_firms->setCurrentCell(row, NameColumn);
    m_firms->scrollToItem(m_firms->item(row, NameColumn));
}

void SupplierLedgerWindow::showFirmMovements()
{
    rebuildPanel();
}

// The direction flips on every header click, whichever column was clicked. Example: Name, Name,
// Currency sort ascending, then descending, then ascending.
void SupplierLedgerWindow::sortBy(SupplierSortColumn column)
{
    m_direction = m_direction == SortDirection::Ascending ? SortDirection::Descending
                                                          : SortDirection::Ascending;
    // The first click sorts ascending: the direction starts out unset.
    if (!m_sortChosen) {
        m_direction = SortDirection::Ascending;
        m_sortChosen = true;
    }
    const int row = currentFirmRow();
    const QString code = row >= 0 ? m_balances.rows.at(row).code : QString();
    const QString currency = row >= 0 ? m_balances.rows.at(row).sums.currency : QString();
    // Stored where loadFirms copies it from; the next refresh sets it back to Name but keeps
    // m_direction.
    m_balances.query.sortColumn = column;
    loadFirms(code, currency);
}

// An empty choice opens the entry screen with no firm filled in.
void SupplierLedgerWindow::newMovement()
{
    if (openNewMovement)
        openNewMovement({});
}

void SupplierLedgerWindow::newMovementForFirm()
{
    if (openNewMovement)
        openNewMovement(currentFirm());
}

// Uses the firm the panel was loaded for, which can differ from the current firm row after a
// search; nothing happens while the panel has no movements.
void SupplierLedgerWindow::newMovementForListed()
{
    if (m_panel.movements.isEmpty() || !openNewMovement)
        return;
    openNewMovement({m_panel.query.code, m_panel.name});
}

void SupplierLedgerWindow::editMovement()
{
    const qint64 chid = currentMovement();
    if (chid > 0 && openMovement)
        openMovement(chid);
}

// Deletes only after three steps: a movement must be current, the first question must be answered
// Yes, and the warning must be answered No. The site write check comes only after the questions.
bool SupplierLedgerWindow::deleteMovement()
{
    const qint64 chid = currentMovement();
    if (chid <= 0) {
        m_app.prompt().information(kCaption, supplierNothingToDeleteMessage());
        return false;
    }
    if (m_app.prompt().question(kCaption, supplierDeleteQuestion()) != Answer::Yes)
        return false;
    // The second question asks whether to stop: only "Hayır" deletes.
    if (m_app.prompt().question(kCaption, supplierDeleteSecondQuestion(), QuestionButtons::YesNo,
                                Answer::Yes, MessageKind::Warning) != Answer::No)
        return false;
    if (!m_app.checkSiteWrite(this))
        return false;
    const Result deleted = deleteSupplierMovement(m_app.storage().ana(), chid);
    if (showIfFailed(m_app.prompt(), kCaption, deleted))
        return false;
    // The whole screen reloads, so both the balances and the panel show the deletion.
    refresh();
    return true;
}

// Choice 0, or no choice (-1), prints the balance list after a refresh. Choice 1 prints the detail
// report and any higher choice prints Detail2, both for the firm after rebuilding the panel.
// Without a letterhead or a firm nothing is printed.
void SupplierLedgerWindow::print()
{
    const auto site = m_outputs.letterhead();
    if (!site)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const int choice = m_reports->currentIndex();
    if (choice <= 0) {
        refresh();
        m_outputs.present(supplierBalancesReport(m_balances, *site, now));
        return;
    }
    rebuildPanel();
    if (m_panel.query.code.isEmpty())
        return;
    m_outputs.present(supplierDetailReport(m_panel, *site, now,
                                           choice == 1 ? SupplierReportKind::Detail
                                                       : SupplierReportKind::Detail2));
}

// Chooses the sheet the same way print() chooses the report. The result is the export's result, or
// false when there is no letterhead or no firm.
bool SupplierLedgerWindow::exportSheet()
{
    const auto site = m_outputs.letterhead();
    if (!site)
        return false;
    const QDate today = QDate::currentDate();
    if (m_reports->currentIndex() <= 0) {
        refresh();
        return m_outputs.exportSheet(QStringLiteral("CariHesapMizani"), [&](const QString &path) {
            return writeSupplierBalancesSheet(path, m_balances, *site, today);
        });
    }
    rebuildPanel();
    if (m_panel.query.code.isEmpty())
        return false;
    return m_outputs.exportSheet(QStringLiteral("CariHesapMuavin"), [&](const QString &path) {
        return writeSupplierPanelSheet(path, m_panel, *site, today);
    });
}

// Empties both data sets and their grids. m_direction, the sort choice and the fitted column
// widths are kept.
void SupplierLedgerWindow::dropSiteState()
{
    m_balances = SupplierBalances{};
    m_panel = SupplierPanel{};
    fillFirms();
    fillPanel();
}

// Enter or Return on the firm grid is consumed and shows that firm's movements; every other event
// goes on to normal handling.
bool SupplierLedgerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_firms && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showFirmMovements();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
