/*
 * Shows late-payment interest as a summary grid of accounts and a detail grid for one account,
 * both filled from the InterestTable held in m_table. open stores the report date and rate in
 * m_opened and calls build. build runs the interest engine with fieldSettings, which is m_opened
 * plus the rounding and month-count fields, then resets the detail. selectAccount sets m_detailed,
 * and the payment, detail export and printout commands reach that account through detailed().
 * refresh rebuilds the balance list at the opened date, so it does nothing until open has run.
 */
#include "interest/table/InterestTableWindow.h"

#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "book/reports/ReportOutputs.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WaitWindow.h"
#include "interest/InterestBooking.h"
#include "interest/table/InterestGridModel.h"
#include "interest/table/InterestTableExport.h"
#include "interest/table/InterestTablePrintout.h"
#include "session/AppContext.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Grids are read-only with single selection, and rows the model reports as totals get the total
// style. Row height is the font height plus 6 pixels, and the caller's column list is hidden.
QTableView *makeGrid(InterestGridModel *model, const QList<int> &hidden, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    applyGridStyle(grid,
                   [model](const QModelIndex &index) { return model->isTotalRow(index.row()); });
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    for (int column : hidden)
        grid->setColumnHidden(column, true);
    return grid;
}

// Buttons are found later by object name through button(). Some names differ from their captions,
// such as both "Excel" buttons, so lookups must use the name.
QPushButton *commandButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Both models exist before buildLayout because makeGrid binds them to the grids. The final
// updateCommands disables "Tahsilat Ekle", since no account is detailed yet.
InterestTableWindow::InterestTableWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_outputs(std::make_unique<ReportOutputs>(app, this)),
      m_summaryModel(new InterestGridModel(interestSummaryGridCaptions(), this)),
      m_detailModel(new InterestGridModel(interestDetailGridCaptions(), this))
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Aylık Faiz Hesaplama Tablosu"));
    buildLayout();
    installEnterMovesFocus(this);
    // Keeps Enter from moving focus out of the search field, where returnPressed runs search.
    setEnterKeepsFocus(m_search);
    resize(1300, 720);
    updateCommands();
}

InterestTableWindow::~InterestTableWindow() = default;

void InterestTableWindow::buildLayout()
{
    auto *main = new QVBoxLayout(this);

    auto *heading = new QLabel(QStringLiteral("Aylık Faiz Hesaplama Tablosu"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is 1.4 times the default point size, e.g. 9 pt becomes 12.6 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    auto *remaining = new QLabel(QStringLiteral("Kalan Bakiyeye Hesaplama Yapar"), this);
    m_rate = new QLabel(this);
    m_rate->setObjectName(QStringLiteral("faizOrani"));
    QFont bold = m_rate->font();
    bold.setBold(true);
    m_rate->setFont(bold);
    // This field only displays the date set by open and cannot be edited or focused.
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("RaporTarihi"));
    m_date->setReadOnly(true);
    m_date->setFocusPolicy(Qt::NoFocus);
    m_date->setMaximumWidth(110);

    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addSpacing(20);
    top->addWidget(remaining);
    top->addStretch(1);
    top->addWidget(m_rate);
    top->addSpacing(20);
    top->addWidget(rightLabel(QStringLiteral("Rapor Tarihi:"), this));
    top->addWidget(m_date);
    main->addLayout(top);

    m_rounding = new QLineEdit(QStringLiteral("2"), this);
    m_rounding->setObjectName(QStringLiteral("Yuvarla"));
    // Accepts an empty field or one digit from 0 to 2. On editingFinished an emptied field becomes
    // "0", so clearing it means no decimals.
    m_rounding->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-2]?")), m_rounding));
    m_rounding->setMaximumWidth(50);
    m_rounding->setAlignment(Qt::AlignRight);
    connect(m_rounding, &QLineEdit::editingFinished, this, [this] {
        if (m_rounding->text().isEmpty())
            m_rounding->setText(QStringLiteral("0"));
    });
    m_minimumCount = new QLineEdit(QStringLiteral("0"), this);
    m_minimumCount->setObjectName(QStringLiteral("AY"));
    // Up to four digits, or empty; interestMinimumCount turns the text into the setting.
    m_minimumCount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,4}")), m_minimumCount));
    m_minimumCount->setMaximumWidth(60);
    m_minimumCount->setAlignment(Qt::AlignRight);
    auto *refreshButton = commandButton(QStringLiteral("Yenile"), QStringLiteral("Yenile"), this);
    connect(refreshButton, &QPushButton::clicked, this, &InterestTableWindow::refresh);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("aramaMetni"));
    m_search->setMinimumWidth(220);
    auto *searchButton = commandButton(QStringLiteral("ARA"), QStringLiteral("ARA"), this);
    connect(searchButton, &QPushButton::clicked, this, &InterestTableWindow::search);
    connect(m_search, &QLineEdit::returnPressed, this, &InterestTableWindow::search);

    auto *fields = new QHBoxLayout;
    fields->addWidget(rightLabel(QStringLiteral("Yuvarla"), this));
    fields->addWidget(m_rounding);
    fields->addSpacing(12);
    fields->addWidget(rightLabel(QStringLiteral("AY"), this));
    fields->addWidget(m_minimumCount);
    fields->addSpacing(12);
    fields->addWidget(refreshButton);
    fields->addStretch(1);
    fields->addWidget(rightLabel(QStringLiteral("Oturan"), this));
    fields->addWidget(m_search);
    fields->addWidget(searchButton);
    main->addLayout(fields);

    m_rateWarning = new QLabel(this);
    m_rateWarning->setObjectName(QStringLiteral("faizUyarisi"));
    m_rateWarning->setFont(bold);
    m_rateWarning->hide();
    main->addWidget(m_rateWarning);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(buildSummarySide());
    splitter->addWidget(buildDetailSide());
    // The summary and detail sides share extra width 3 to 2.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    main->addWidget(splitter, 1);

    auto *closing = new QHBoxLayout;
    closing->addStretch(1);
    auto *help = commandButton(QStringLiteral("Yardım"), QStringLiteral("Yardım"), this);
    connect(help, &QPushButton::clicked, this, [this] { m_app.showHelp(kHelpTopic); });
    auto *close = commandButton(QStringLiteral("Kapat"), QStringLiteral("Kapat"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    closing->addWidget(help);
    closing->addWidget(close);
    main->addLayout(closing);
    main->addWidget(new SiteStatusBar(this));
}

QWidget *InterestTableWindow::buildSummarySide()
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    m_summaryGrid = makeGrid(m_summaryModel, interestSummaryHiddenColumns(), side);
    m_summaryGrid->setObjectName(QStringLiteral("ozetTablo"));
    connect(m_summaryGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { showDetail(index.row()); });

    // Right-clicking the summary grid lists the actions added below; popupAction finds them by
    // their text.
    m_summaryGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The slot is generic so both lambdas and member function pointers can be connected.
    const auto popup = [this](const QString &caption, auto slot) {
        auto *a = new QAction(caption, m_summaryGrid);
        a->setObjectName(caption);
        connect(a, &QAction::triggered, this, slot);
        m_summaryGrid->addAction(a);
    };
    // Does nothing when the summary grid has no current cell.
    popup(QStringLiteral("Detayına Bak"), [this] {
        const QModelIndex current = m_summaryGrid->currentIndex();
        if (current.isValid())
            showDetail(current.row());
    });
    popup(QStringLiteral("Faizi Hesaba Tahakkuk Ettir"),
          &InterestTableWindow::bookSelectedInterest);
    layout->addWidget(m_summaryGrid, 1);

    auto *commands = new QHBoxLayout;
    auto *excel = commandButton(QStringLiteral("Excel"), QStringLiteral("ozetExcel"), side);
    connect(excel, &QPushButton::clicked, this, &InterestTableWindow::exportSummary);
    commands->addWidget(excel);
    commands->addStretch(1);
    layout->addLayout(commands);
    return side;
}

QWidget *InterestTableWindow::buildDetailSide()
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    m_detailTitle = new QLabel(side);
    m_detailTitle->setObjectName(QStringLiteral("detayBasligi"));
    QFont bold = m_detailTitle->font();
    bold.setBold(true);
    m_detailTitle->setFont(bold);
    layout->addWidget(m_detailTitle);
    m_detailGrid = makeGrid(m_detailModel, interestDetailHiddenColumns(), side);
    m_detailGrid->setObjectName(QStringLiteral("detayTablo"));
    layout->addWidget(m_detailGrid, 1);

    auto *commands = new QHBoxLayout;
    m_payment =
        commandButton(QStringLiteral("Tahsilat Ekle"), QStringLiteral("Tahsilat Ekle"), side);
    connect(m_payment, &QPushButton::clicked, this, &InterestTableWindow::payment);
    auto *excel = commandButton(QStringLiteral("Excel"), QStringLiteral("detayExcel"), side);
    connect(excel, &QPushButton::clicked, this, &InterestTableWindow::exportDetail);
    auto *print = commandButton(QStringLiteral("Yazdır"), QStringLiteral("Yazdır"), side);
    connect(print, &QPushButton::clicked, this, &InterestTableWindow::printDetail);
    commands->addWidget(m_payment);
    commands->addWidget(excel);
    commands->addWidget(print);
    commands->addStretch(1);
    layout->addLayout(commands);
    return side;
}

// Only the decimals and the minimum count come from the fields; the report date and rate stay as
// read at opening. Edits to the two fields therefore take effect on the next build.
InterestSettings InterestTableWindow::fieldSettings() const
{
    InterestSettings s = m_opened;
    s.decimals = interestRoundingDecimals(m_rounding->text());
    s.minimumCount = interestMinimumCount(m_minimumCount->text());
    return s;
}

void InterestTableWindow::open(const BalanceList &balances, const QDate &reportDate,
                               double monthlyRate)
{
    // Starting from fresh settings keeps nothing from a previous opening except what is set here.
    m_opened = InterestSettings();
    m_opened.reportDate = reportDate;
    m_opened.monthlyRate = monthlyRate;
    m_rate->setText(interestRateLabel(monthlyRate));
    m_date->setText(formatDate(reportDate));
    // The warning label shows only when interestRateWarning returns text for this rate.
    const QString warning = interestRateWarning(monthlyRate);
    m_rateWarning->setText(warning);
    m_rateWarning->setVisible(!warning.isEmpty());
    build(balances);
    showMaximized();
    raise();
    activateWindow();
}

bool InterestTableWindow::build(const BalanceList &balances)
{
    InterestTable table;
    // The returned table is stored and shown even when the engine reports a failure. The message
    // comes after the grids are updated, and the first account is selected only on success.
    const Result r = buildInterestTable(m_app.storage().ana(), balances, fieldSettings(), table);
    m_table = std::move(table);
    m_summaryModel->setRows(interestSummaryRows(m_table));
    // The previous detail is dropped because its index may not refer to the same account in the
    // new table.
    m_detailed = -1;
    m_detailModel->setRows({});
    m_detailTitle->clear();
    // Summary columns are fitted once, on the first build that has accounts, and later builds keep
    // those widths.
    if (!m_columnsFitted && !m_table.accounts.isEmpty()) {
        m_summaryGrid->resizeColumnsToContents();
        m_columnsFitted = true;
    }
    updateCommands();
    if (showIfFailed(m_app.prompt(), kCaption, r))
        return false;
    // The first listed account is detailed at once.
    selectAccount(0);
    return true;
}

void InterestTableWindow::refresh()
{
    // Before any opening, or after dropSiteState, the date is invalid and nothing is rebuilt.
    if (!m_opened.reportDate.isValid())
        return;
    // The balance list's filters as they are now, at the date read at opening.
    BalanceListSettings s;
    // Without a balance list window, default filters are used with the general flat kind and the
    // opened date.
    if (BalanceListWindow *list = balanceListWindow(m_app))
        s = list->settings();
    s.kind = BalanceListKind::GeneralFlat;
    s.reportDate = m_opened.reportDate;
    BalanceList balances;
    const Result r = buildBalanceList(m_app.storage().ana(), s, balances, m_app.wait());
    if (showIfFailed(m_app.prompt(), kCaption, r))
        return;
    build(balances);
}

void InterestTableWindow::refreshAfterPayment()
{
    // The account is remembered by flat number and currency because its index can change in the
    // rebuilt table. With no detailed account, these are 0 and an empty currency.
    const InterestAccount *before = detailed();
    const int flat = before ? before->flatNumber : 0;
    const QString currency = before ? before->currency : QString();
    refresh();
    // The first account with the same flat and currency is detailed. If none matches, the
    // selection stays as build left it, normally the first account.
    for (int i = 0; i < m_table.accounts.size(); ++i) {
        const InterestAccount &a = m_table.accounts.at(i);
        if (a.flatNumber == flat && a.currency == currency) {
            selectAccount(i);
            return;
        }
    }
}

void InterestTableWindow::selectAccount(int account)
{
    // An account with no summary row is ignored and leaves the current detail unchanged. Otherwise
    // column 1 of its row becomes current and is scrolled into view.
    const int row = m_summaryModel->rowOfAccount(account);
    if (row < 0)
        return;
    m_summaryGrid->setCurrentIndex(m_summaryModel->index(row, 1));
    m_summaryGrid->scrollTo(m_summaryModel->index(row, 1));
    m_detailed = account;
    const InterestAccount &a = m_table.accounts.at(account);
    m_detailTitle->setText(interestDetailTitle(a));
    m_detailModel->setRows(interestDetailRows(a));
    // Fitted to the first debits shown (to the headings until then), then kept.
    if (!m_detailFitted) {
        m_detailGrid->resizeColumnsToContents();
        m_detailFitted = !a.lines.isEmpty();
    }
    updateCommands();
}

void InterestTableWindow::showDetail(int summaryRow)
{
    // A summary row that maps to no account (negative index) leaves the detail unchanged.
    const int account = m_summaryModel->accountAt(summaryRow);
    if (account >= 0)
        selectAccount(account);
}

void InterestTableWindow::search()
{
    // The current account is passed so findInterestAccount can search from that position. A miss
    // changes nothing.
    const int current = m_summaryModel->accountAt(m_summaryGrid->currentIndex().row());
    const int found = findInterestAccount(m_table, m_search->text(), current);
    if (found < 0)
        return;
    selectAccount(found);
    // Focus moves to the grid so the found row is the active one.
    m_summaryGrid->setFocus();
}

void InterestTableWindow::bookSelectedInterest()
{
    // The account comes from the grid's current row, not from the detailed account, so the two can
    // differ.
    const int account = m_summaryModel->accountAt(m_summaryGrid->currentIndex().row());
    if (account < 0)
        return;
    // Only an explicit Yes continues; No, Cancel and closing the question all stop here.
    if (m_app.prompt().question(kCaption, interestBookingQuestion(), QuestionButtons::YesNoCancel,
                                Answer::Yes) != Answer::Yes)
        return;
    if (!m_app.checkSiteWrite(this))
        return;
    // The summary stays as it is: a second booking on the date is refused by the engine.
    const Result r = bookInterest(m_app.storage().ana(), m_table, {m_table.accounts.at(account)});
    showIfFailed(m_app.prompt(), kCaption, r);
}

void InterestTableWindow::exportSummary()
{
    // With no accounts, no file dialog or export happens.
    if (m_table.accounts.isEmpty())
        return;
    m_outputs->exportSheet(QStringLiteral("AylikFaizTablosu"), [this](const QString &path) {
        // The lambda reads m_table and the site name when the sheet is written, not when the
        // button is pressed.
        return exportInterestSummary(path, m_table, m_app.session().siteName);
    });
}

void InterestTableWindow::exportDetail()
{
    // The detail sheet needs a detailed account and is written for that single index.
    if (m_detailed < 0)
        return;
    m_outputs->exportSheet(QStringLiteral("AylikFaizDetayi"), [this](const QString &path) {
        return exportInterestDetail(path, m_table, {m_detailed}, m_app.session().siteName);
    });
}

void InterestTableWindow::printDetail()
{
    const InterestAccount *a = detailed();
    if (!a)
        return;
    // The printout is stamped with the current date and time.
    m_outputs->present(interestDetailPrintout(m_table, *a, m_app.session().siteName,
                                              QDateTime::currentDateTime()));
}

void InterestTableWindow::payment()
{
    const InterestAccount *a = detailed();
    // Without a detailed account or an openPayment handler, nothing happens.
    if (!a || !openPayment)
        return;
    InterestPaymentOpening opening;
    opening.flatNumber = a->flatNumber;
    opening.currency = a->currency;
    opening.owner = a->owner;
    opening.resident = a->resident;
    // The date, rate and decimals come from the table's settings, i.e. those of the last build,
    // not from fields edited since.
    opening.reportDate = m_table.settings.reportDate;
    opening.monthlyRate = m_table.settings.monthlyRate;
    opening.decimals = m_table.settings.decimals;
    // Each detail line contributes its date, principal and interest.
    for (const InterestLine &l : a->lines)
        opening.detail << InterestDetailLine{l.date, l.principal, l.interest};
    openPayment(opening);
}

const InterestAccount *InterestTableWindow::detailed() const
{
    // Returns nullptr for -1 or for any index outside the current table.
    return m_detailed >= 0 && m_detailed < m_table.accounts.size()
               ? &m_table.accounts.at(m_detailed)
               : nullptr;
}

void InterestTableWindow::updateCommands()
{
    const InterestAccount *a = detailed();
    // The button is enabled only when openPayment is set and the detailed account has at least one
    // line. Setting openPayment later takes effect at the next updateCommands.
    m_payment->setEnabled(bool(openPayment) && a && !a->lines.isEmpty());
}

// The fields return to the constructor's defaults of "2" and "0". Column fitting is not reset, so
// widths fitted earlier are kept.
void InterestTableWindow::dropSiteState()
{
    m_table = InterestTable();
    m_opened = InterestSettings();
    m_detailed = -1;
    m_summaryModel->setRows({});
    m_detailModel->setRows({});
    m_detailTitle->clear();
    m_rate->clear();
    m_date->clear();
    m_rateWarning->clear();
    m_rateWarning->hide();
    m_search->clear();
    m_rounding->setText(QStringLiteral("2"));
    m_minimumCount->setText(QStringLiteral("0"));
    updateCommands();
}

QPushButton *InterestTableWindow::button(const QString &objectName) const
{
    // Searches all child widgets by object name and returns nullptr when none matches.
    return findChild<QPushButton *>(objectName);
}

QAction *InterestTableWindow::popupAction(const QString &caption) const
{
    // Matches on the action's visible text and returns nullptr if no action has that caption.
    for (QAction *a : m_summaryGrid->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace dalvira
