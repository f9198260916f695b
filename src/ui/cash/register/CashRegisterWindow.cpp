/*
 * Runs the daily cash register screen: a filter row, a splitter holding the list of cash days and
 * a calendar of the year, the movement grid with its balance panel, and a column of commands. The
 * currency and method filters feed loadDays, which lists the days. showSelectedDay then reads the
 * selected day into m_day and refills the title, grid, balances and calendar position from it.
 * m_loaded keeps the signal-driven refreshes from reading storage until refreshAll has loaded the
 * day list once. Entry, document, receipt and type-report work goes through the std::function
 * hooks, and a command whose hook is empty does nothing.
 */
#include "cash/register/CashRegisterWindow.h"

#include "book/TwoDateDialog.h"
#include "book/reports/ReportScreenParts.h"
#include "cash/CashMovementDeletion.h"
#include "cash/MethodLists.h"
#include "cash/register/CashBalancePanel.h"
#include "cash/register/CashCalendar.h"
#include "cash/register/CashDayExport.h"
#include "cash/register/CashDayReport.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Rows with a zero incoming amount use the out colour and every other row uses the in colour;
// weekend days in the calendar get the green background.
const QColor kMoneyInText{12, 47, 111};
const QColor kMoneyOutText{230, 98, 19};
const QColor kWeekend{192, 220, 192};

// Both lists get the same "Kasa Tarihi" box, and the splitter holds the boxes rather than the
// lists, so hiding a splitter widget hides the whole box.
QGroupBox *listBox(QListWidget *list, QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Kasa Tarihi"), parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(list);
    return box;
}

// Day and calendar items keep their QDate under Qt::UserRole; a null item gives an invalid date,
// which callers treat as no selection.
QDate itemDate(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

// The caption is also the object name. A shortcut only fires while focus is in the owner or one of
// its children, so the grid's Insert and Delete keys do nothing while focus is in the lists or
// filters.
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

} // namespace

// The combos are filled by registerCurrencyList and registerMethodList before their signals are
// connected, so filling them never reaches filterChanged; the lists and grid exist before
// buildContextMenus attaches actions to them.
CashRegisterWindow::CashRegisterWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_outputs(app, this)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Günlük Kasa Takip İşlemleri"));

    auto *heading = new QLabel(QStringLiteral("Günlük Kasa Takip İşlemleri"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    m_currency = new QComboBox(this);
    m_currency->setObjectName(QStringLiteral("paraBirimi"));
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("odemeSekli"));
    m_method->setMinimumWidth(140);
    m_date = new DateEdit(this);
    m_date->setObjectName(QStringLiteral("tarih"));
    m_date->setPrompt(&m_app.prompt());
    auto *filters = new QHBoxLayout;
    filters->addWidget(heading);
    filters->addStretch(1);
    filters->addWidget(rightLabel(QStringLiteral("Para Birimi"), this));
    filters->addWidget(m_currency);
    filters->addWidget(rightLabel(QStringLiteral("Ödeme Şekli"), this));
    filters->addWidget(m_method);
    filters->addSpacing(16);
    filters->addWidget(rightLabel(QStringLiteral("Tarih"), this));
    filters->addWidget(m_date);
    // GİT selects the typed date in the day list; see goToDate.
    addCommand(filters, this, QStringLiteral("GİT"), [this] { goToDate(); });

    m_days = new QListWidget(this);
    m_days->setObjectName(QStringLiteral("kasaTarihleri"));
    m_calendar = new QListWidget(this);
    m_calendar->setObjectName(QStringLiteral("takvim"));
    m_lists = new QSplitter(Qt::Vertical, this);
    m_lists->addWidget(listBox(m_days, m_lists));
    m_lists->addWidget(listBox(m_calendar, m_lists));
    m_lists->setMinimumWidth(210);
    m_lists->setMaximumWidth(260);

    // An invalid date gives the title used while no day is shown.
    m_title = new QLabel(cashMovementListTitle({}), this);
    m_title->setObjectName(QStringLiteral("hareketBasligi"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_movements = newReportGrid(this, QStringLiteral("kasaHareketleri"), cashMovementCaptions());
    applyGridStyle(m_movements);
    m_balances = new CashBalancePanel(this);
    auto *centre = new QVBoxLayout;
    centre->addWidget(m_title);
    centre->addWidget(m_movements, 1);
    centre->addWidget(m_balances);

    auto *commands = new QWidget(this);
    // Creates m_reports, which print reads later.
    buildCommands(commands);

    auto *body = new QHBoxLayout;
    body->addWidget(m_lists);
    body->addLayout(centre, 1);
    body->addWidget(commands);
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addLayout(body, 1);
    main->addWidget(new SiteStatusBar(this, SiteStatusBar::Panels::VersionSecondSiteThird));

    // Needs m_movements, m_days and m_calendar, so it must stay after they are created.
    buildContextMenus();
    installEnterMovesFocus(this);

    // The calendar starts on today, but the day list stays empty until openFromMenu, refreshAll or
    // movementSaved loads it.
    const QDate today = QDate::currentDate();
    m_date->setDate(today);
    fillCalendar(today.year());
    moveCalendarTo(today);

    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirstWithAll);
    registerMethodList(m_app, m_method, MethodListKind::MethodsWithAll);
    connect(m_currency, &QComboBox::currentTextChanged, this, [this] { filterChanged(); });
    connect(m_method, &QComboBox::currentTextChanged, this, [this] { filterChanged(); });
    connect(m_days, &QListWidget::currentRowChanged, this, [this] { daySelected(); });
    connect(m_calendar, &QListWidget::itemDoubleClicked, this, [this] { calendarActivated(); });
    connect(m_movements, &QTableWidget::cellDoubleClicked, this, [this] { changeMovement(); });
    // Finishing an edit of the date only moves the calendar; selecting that day in the day list is
    // left to GİT.
    connect(m_date, &QLineEdit::editingFinished, this, [this] {
        if (m_date->date().isValid())
            moveCalendarTo(m_date->date());
    });
    resize(1300, 700);
}

void CashRegisterWindow::buildCommands(QWidget *commands)
{
    auto *column = new QVBoxLayout(commands);
    column->setContentsMargins(0, 0, 0, 0);
    // Forwards to addCommand with the right-hand column, so buttons appear in call order; the
    // returned value is used below to give YARDIM its F1 shortcut.
    const auto command = [&](const QString &caption, auto slot) {
        return addCommand(column, this, caption, slot);
    };
    command(QStringLiteral("YENİ"), [this] { newMovement(); });
    command(QStringLiteral("DEĞİŞTİR"), [this] { changeMovement(); });
    command(QStringLiteral("SİL"), [this] { deleteMovement(); });
    command(QStringLiteral("BELGE EKLE"), [this] { showDocuments(); });
    command(QStringLiteral("Tahsilat/Tediye Mkb."), [this] { printMovementReceipt(); });
    column->addSpacing(12);
    command(QStringLiteral("BİLGİLERİ GÜNCELLE"), [this] { refreshAll(); });
    // The two-date dialog may not be registered; a nullptr skips the command.
    command(QStringLiteral("İki Tarih Arası Rapor"), [this] {
        if (TwoDateDialog *dialog = twoDateDialog(m_app))
            dialog->open(kTwoDateTableTag);
    });
    command(QStringLiteral("İşlem Türü Raporu"), [this] {
        if (openTypeReport)
            openTypeReport();
    });
    // YAZDIR runs the entry chosen in this combo; its index order is the one reportChoices gives.
    auto *reports = new QGroupBox(QStringLiteral("Raporlama Seçenekleri"), commands);
    auto *reportsLayout = new QVBoxLayout(reports);
    m_reports = new QComboBox(reports);
    m_reports->setObjectName(QStringLiteral("raporlamaSecenekleri"));
    m_reports->addItems(reportChoices());
    reportsLayout->addWidget(m_reports);
    addCommand(reportsLayout, this, QStringLiteral("YAZDIR"), [this] { print(); });
    column->addWidget(reports);
    command(QStringLiteral("Excel"), [this] { exportDay(); });
    column->addStretch(1);
    command(QStringLiteral("YARDIM"), [this] {
        m_app.showHelp(kHelpTopic);
    })->setShortcut(QKeySequence(Qt::Key_F1));
    // Only hides the window, so m_day, the lists and the filters are kept for the next opening.
    command(QStringLiteral("KAPAT"), [this] { hide(); });
    commands->setMinimumWidth(190);
}

// The three list actions are shared by the grid and both lists, so any of their context menus can
// hide or show either list.
void CashRegisterWindow::buildContextMenus()
{
    QAction *hideUpper = newAction(this, QStringLiteral("Üst Listeyi Gizle"));
    QAction *hideLower = newAction(this, QStringLiteral("Alt Listeyi Gizle"));
    QAction *showAll = newAction(this, QStringLiteral("Tüm Listeyi Göster"));
    connect(hideUpper, &QAction::triggered, this, [this] { hideUpperList(); });
    connect(hideLower, &QAction::triggered, this, [this] { hideLowerList(); });
    connect(showAll, &QAction::triggered, this, [this] { showBothLists(); });
    const QList<QAction *> listActions{hideUpper, hideLower, showAll};

    // deleteMovement returns bool and cannot fit the void member-pointer type, so its entry holds
    // nullptr and the lambda calls it directly.
    const struct
    {
        QString caption;
        QKeySequence key;
        void (CashRegisterWindow::*run)();
    } movementCommands[] = {
        {QStringLiteral("Para Giriş Çıkışı Yap"), QKeySequence(Qt::Key_Insert),
         &CashRegisterWindow::newMovement},
        {QStringLiteral("Kaydı Düzelt"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
         &CashRegisterWindow::changeMovement},
        {QStringLiteral("Kaydı Sil"), QKeySequence(Qt::Key_Delete), nullptr},
        {QStringLiteral("Evraklarına Bak/Ekle"), {}, &CashRegisterWindow::showDocuments},
        {QStringLiteral("Tahsilat/Tediye Mkb."), {}, &CashRegisterWindow::printMovementReceipt},
    };
    for (const auto &c : movementCommands) {
        QAction *action = newAction(m_movements, c.caption, c.key);
        // The member pointer is copied because the lambda outlives the local array.
        const auto run = c.run;
        connect(action, &QAction::triggered, this, [this, run] {
            if (run)
                (this->*run)();
            else
                deleteMovement();
        });
        // With Qt::ActionsContextMenu, each added action is both a context-menu entry and a live
        // shortcut on the grid.
        m_movements->addAction(action);
    }
    auto *separator = new QAction(m_movements);
    separator->setSeparator(true);
    m_movements->addAction(separator);
    m_movements->addActions(listActions);
    m_movements->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QListWidget *list : {m_days, m_calendar}) {
        list->addActions(listActions);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

// runReportChoice depends on this order: 0 and 1 are the day reports, and 2 to 5 map in order to
// the four two-date tags.
QStringList CashRegisterWindow::reportChoices()
{
    return {QStringLiteral("Günlük Kasa Raporu"),    QStringLiteral("Günlük Kasa Detay"),
            QStringLiteral("İki Tarih Arası Rapor"), QStringLiteral("İki Tarih Detay Raporu"),
            QStringLiteral("İşlem Türü Raporu"),     QStringLiteral("Gün Toplamları Raporu")};
}

// Built from the combos' current texts each time, so it always follows what is shown.
CashRegisterFilter CashRegisterWindow::filter() const
{
    return CashRegisterFilter::fromChoices(m_method->currentText(), m_currency->currentText());
}

void CashRegisterWindow::openFromMenu()
{
    refreshAll();
    showMaximized();
    raise();
    activateWindow();
}

// The current day is passed on so it stays selected. m_loaded is set only when the days load.
// showSelectedDay runs even after a failure, and then works with an empty list and an invalid day.
void CashRegisterWindow::refreshAll()
{
    if (loadDays(selectedDay()))
        m_loaded = true;
    showSelectedDay();
}

void CashRegisterWindow::movementSaved(const QDate &date)
{
    if (loadDays(date))
        m_loaded = true;
    showSelectedDay();
}

// Loads first when nothing has been read. If the day is found but nid is not, the day list still
// moves and false is returned.
bool CashRegisterWindow::showMovement(const QDate &day, qint64 nid)
{
    if (!m_loaded)
        refreshAll();
    int dayRow = -1;
    for (int r = 0; r < m_days->count() && dayRow < 0; ++r)
        if (itemDate(m_days->item(r)) == day)
            dayRow = r;
    if (dayRow < 0)
        return false;
    {
        // Blocked so daySelected does not run showSelectedDay as well; it is called once,
        // explicitly, below.
        const QSignalBlocker blocker(m_days);
        m_days->setCurrentRow(dayRow);
    }
    showSelectedDay();
    for (int r = 0; r < m_movements->rowCount(); ++r) {
        // fillMovements stores each movement's nid on its column-0 item.
        if (m_movements->item(r, 0)->data(Qt::UserRole).toLongLong() == nid) {
            m_movements->setCurrentCell(r, 0);
            m_movements->scrollToItem(m_movements->item(r, 0));
            return true;
        }
    }
    return false;
}

// The list is cleared before the failure check, so a failed read leaves it empty and returns
// false. Signals are blocked, so the caller must call showSelectedDay itself.
bool CashRegisterWindow::loadDays(const QDate &select)
{
    const ResultOf<QList<QDate>> days = loadCashDays(m_app.storage().ana(), filter());
    const QSignalBlocker blocker(m_days);
    m_days->clear();
    if (showIfFailed(m_app.prompt(), kCaption, days))
        return false;
    // The day itself, or where it would stand among the listed days (newest first).
    int row = 0;
    // row counts the listed days newer than select. For days 10, 8, 5 and select 9, row is 1 and
    // day 8 is selected; select 11 gives row 0; select 1 gives 3, clamped to row 2. An invalid
    // select picks row 0, the newest day.
    for (const QDate &day : days.value()) {
        if (select.isValid() && day > select)
            ++row;
        auto *item = new QListWidgetItem(cashDayListText(day), m_days);
        item->setData(Qt::UserRole, day);
    }
    if (m_days->count() > 0)
        m_days->setCurrentRow(std::min(row, m_days->count() - 1));
    return true;
}

void CashRegisterWindow::daySelected()
{
    if (m_loaded)
        showSelectedDay();
}

QDate CashRegisterWindow::selectedDay() const
{
    return itemDate(m_days->currentItem());
}

// On a failed read the message is shown and m_day becomes empty, so the grid, title and balances
// show nothing. The panel's second argument is true when the filter lacks a currency or a method.
void CashRegisterWindow::showSelectedDay()
{
    const QDate day = selectedDay();
    const ResultOf<CashDay> loaded = loadCashDay(m_app.storage().ana(), day, filter());
    if (showIfFailed(m_app.prompt(), kCaption, loaded))
        m_day = CashDay{};
    else
        m_day = loaded.value();
    m_title->setText(cashMovementListTitle(m_day.day));
    fillMovements();
    const CashRegisterFilter f = filter();
    m_balances->showDay(m_day, !f.currency || !f.method);
    // Only a valid day moves the calendar, so an empty day list leaves the calendar where it is.
    if (day.isValid())
        moveCalendarTo(day);
}

void CashRegisterWindow::fillMovements()
{
    // setRowCount drops the old rows, and every cell gets a fresh item; the nid goes on column 0
    // for currentMovement and showMovement.
    m_movements->setRowCount(int(m_day.movements.size()));
    for (int r = 0; r < m_day.movements.size(); ++r) {
        const CashMovementRow &row = m_day.movements.at(r);
        const QStringList cells = cashMovementCells(row);
        const QColor text = row.in.isZero() ? kMoneyOutText : kMoneyInText;
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setForeground(text);
            item->setTextAlignment(
                (isCashMovementAmountColumn(c) ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
            if (c == 0)
                item->setData(Qt::UserRole, row.nid);
            m_movements->setItem(r, c, item);
        }
    }
    // Fitted to the first movements shown; afterwards a column only grows to what it shows,
    // so widths the user set are kept.
    if (m_day.movements.isEmpty())
        return;
    // Only the first non-empty fill fits every column to its contents.
    if (!m_columnsFitted) {
        m_movements->resizeColumnsToContents();
        m_columnsFitted = true;
    }
    QHeaderView *header = m_movements->horizontalHeader();
    const QAbstractItemView *view = m_movements;
    // A column never shrinks. At 120 px with content needing 90 it stays 120; if the content needs
    // 150 it grows to 150.
    for (int c = 0; c < m_movements->columnCount(); ++c)
        header->resizeSection(c, std::max(header->sectionSize(c), view->sizeHintForColumn(c)));
    // An empty day returns before this line, so there is no current cell and currentMovement gives
    // 0.
    m_movements->setCurrentCell(0, 0);
}

// Returns 0 when no row is current or the row has no column-0 item; callers take any nid of 0 or
// less as no movement.
qint64 CashRegisterWindow::currentMovement() const
{
    const int row = m_movements->currentRow();
    if (row < 0 || !m_movements->item(row, 0))
        return 0;
    return m_movements->item(row, 0)->data(Qt::UserRole).toLongLong();
}

// moveCalendarTo selects row dayOfYear - 1, so this list must hold the year's days in order,
// starting from January 1. Signals are blocked during the fill.
void CashRegisterWindow::fillCalendar(int year)
{
    const QSignalBlocker blocker(m_calendar);
    m_calendar->clear();
    for (const CashCalendarDay &day : cashCalendar(year)) {
        auto *item = new QListWidgetItem(day.text, m_calendar);
        item->setData(Qt::UserRole, day.date);
        if (day.weekend)
            item->setBackground(kWeekend);
    }
    m_calendarYear = year;
}

void CashRegisterWindow::moveCalendarTo(const QDate &day)
{
    if (!day.isValid())
        return;
    // The calendar holds one year at a time and is rebuilt when the day falls in another year. For
    // example, 1 March 2024 is day 61 and takes row 60.
    if (day.year() != m_calendarYear)
        fillCalendar(day.year());
    const QSignalBlocker blocker(m_calendar);
    m_calendar->setCurrentRow(day.dayOfYear() - 1);
    m_calendar->scrollToItem(m_calendar->currentItem(), QAbstractItemView::PositionAtCenter);
}

// A double click on a calendar day copies it into the date field and then behaves like GİT,
// including the message when the day has no movements.
void CashRegisterWindow::calendarActivated()
{
    const QDate day = itemDate(m_calendar->currentItem());
    if (!day.isValid())
        return;
    m_date->setDate(day);
    goToDate();
}

// An incomplete date returns false without a message. A complete date that is invalid or not
// listed shows cashDayMissingMessage.
bool CashRegisterWindow::goToDate()
{
    if (!m_date->complete())
        return false;
    const QDate day = m_date->date();
    for (int r = 0; day.isValid() && r < m_days->count(); ++r) {
        if (itemDate(m_days->item(r)) == day) {
            {
                const QSignalBlocker blocker(m_days);
                m_days->setCurrentRow(r);
            }
            showSelectedDay();
            return true;
        }
    }
    m_app.prompt().information(kCaption, cashDayMissingMessage());
    return false;
}

// Before the first load, filter changes do nothing; after it they rebuild the days under the new
// filter.
void CashRegisterWindow::filterChanged()
{
    if (m_loaded)
        refreshAll();
}

// The nid is left at its default; the entry screen gets the selected day and the filter texts as
// they are shown.
void CashRegisterWindow::newMovement()
{
    if (!openEntry)
        return;
    CashEntryOpening opening;
    opening.day = selectedDay();
    opening.currencyFilter = m_currency->currentText();
    opening.methodFilter = m_method->currentText();
    openEntry(opening);
}

// A double click on the grid also comes here, so an empty grid or a missing hook does nothing.
void CashRegisterWindow::changeMovement()
{
    const qint64 nid = currentMovement();
    if (nid <= 0 || !openEntry)
        return;
    CashEntryOpening opening;
    opening.nid = nid;
    openEntry(opening);
}

// The current row is remembered before the delete. After refreshAll, the same row index is
// selected, or the last row if the list got shorter. Deleting row 4 of 5 leaves rows 0 to 3, so
// row 3 is selected.
bool CashRegisterWindow::deleteMovement()
{
    const qint64 nid = currentMovement();
    if (nid <= 0)
        return false;
    const int row = m_movements->currentRow();
    if (!deleteCashMovement(m_app, this, nid))
        return false;
    refreshAll();
    if (m_movements->rowCount() > 0)
        m_movements->setCurrentCell(std::min(row, m_movements->rowCount() - 1), 0);
    return true;
}

// Both a selected movement and the hook are needed.
void CashRegisterWindow::showDocuments()
{
    const qint64 nid = currentMovement();
    if (nid > 0 && openDocuments)
        openDocuments(nid);
}

void CashRegisterWindow::printMovementReceipt()
{
    const qint64 nid = currentMovement();
    if (nid > 0 && printReceipt)
        printReceipt(nid);
}

void CashRegisterWindow::print()
{
    runReportChoice(m_reports->currentIndex());
}

// Index 0 gives the day report and 1 gives the detail report. Both need a loaded day and a
// letterhead, and stop quietly without one. Other indices map to the two-date tags: index 4 opens
// the dialog with tags[2], kTypeTag. Any index outside 0 to 5 is ignored.
void CashRegisterWindow::runReportChoice(int index)
{
    if (index == 0 || index == 1) {
        if (!m_day.day.isValid())
            return;
        if (const auto site = m_outputs.letterhead())
            m_outputs.present(
                cashDayReport(m_day, *site, QDateTime::currentDateTime(),
                              index == 0 ? CashDayReportKind::Day : CashDayReportKind::Detail));
        return;
    }
    const QStringList tags{kPeriodTag, kPeriodDetailTag, kTypeTag, kDayTotalsTag};
    if (index < 2 || index - 2 >= tags.size())
        return;
    if (TwoDateDialog *dialog = twoDateDialog(m_app))
        dialog->open(tags.at(index - 2));
}

// Returns false when no day is shown or there is no letterhead; otherwise it returns the result of
// exportSheet for the sheet "GunlukKasa".
bool CashRegisterWindow::exportDay()
{
    if (!m_day.day.isValid())
        return false;
    const auto site = m_outputs.letterhead();
    if (!site)
        return false;
    return m_outputs.exportSheet(QStringLiteral("GunlukKasa"), [&](const QString &path) {
        return writeCashDayExport(path, m_day, *site);
    });
}

// Widget 0 is the day list's box and widget 1 is the calendar's box.
QWidget *CashRegisterWindow::upperList() const
{
    return m_lists->widget(0);
}

QWidget *CashRegisterWindow::lowerList() const
{
    return m_lists->widget(1);
}

// Hiding one list always shows the other, so the menu never leaves both hidden.
void CashRegisterWindow::hideUpperList()
{
    upperList()->hide();
    lowerList()->show();
}

void CashRegisterWindow::hideLowerList()
{
    lowerList()->hide();
    upperList()->show();
}

void CashRegisterWindow::showBothLists()
{
    upperList()->show();
    lowerList()->show();
}

QString CashRegisterWindow::figureText(CashFigure figure) const
{
    return m_balances->figureText(figure);
}

QString CashRegisterWindow::movementTitle() const
{
    return m_title->text();
}

QTableWidget *CashRegisterWindow::accountGrid() const
{
    return m_balances->accountGrid();
}

// Found by object name, which must equal the caption.
QPushButton *CashRegisterWindow::button(const QString &caption) const
{
    return findChild<QPushButton *>(caption);
}

// Clears m_loaded so that filter and day signals do nothing until the next refreshAll. The empty
// m_day sets the grid to zero rows. The calendar and filters are left as they were.
void CashRegisterWindow::dropSiteState()
{
    m_loaded = false;
    m_day = CashDay{};
    {
        const QSignalBlocker blocker(m_days);
        m_days->clear();
    }
    m_title->setText(cashMovementListTitle({}));
    fillMovements();
    m_balances->showDay(m_day, false);
}

} // namespace dalvira
