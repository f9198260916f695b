/*
 * Shows each member's debt, credit, balance and computed interest for the current site in a table,
 * and leads from it to booking that interest. The filter fields feed settings(). build() adds the
 * site's monthly rate, builds an InterestReport and hands it to the model the grid shows. The
 * calculation date is kept in step with the balance list window: build() takes that window's
 * report date, and refresh() writes the edited date back first. One row can be prefilled into the
 * single-entry window, and the whole report can go to the batch sheet through the openBatchSheet
 * hook. open() is the way to show the screen, because it fills the type lists and rebuilds before
 * showing.
 */
#include "interest/report/InterestReportWindow.h"

#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "book/TypeLists.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "interest/InterestRate.h"
#include "interest/InterestTable.h"
#include "interest/report/InterestReportAccrual.h"
#include "interest/report/InterestReportExport.h"
#include "interest/report/InterestReportModel.h"
#include "ledger/SingleEntry.h"
#include "ledger/SingleEntryScreens.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// For a date anywhere in February of a leap year, daysInMonth() is 29, so the result is the 29th
// of that month.
QDate lastDayOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// The chosen type of a list whose first entry is "Hepsi": empty for "Hepsi".
QString typeChoice(const QComboBox *list)
{
    // An empty list has current index -1, so it gives an empty choice too, the same as "Hepsi".
    return list->currentIndex() > 0 ? list->currentText() : QString();
}

} // namespace

InterestReportWindow::InterestReportWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_model(new InterestReportModel(this))
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Üye Borç, Alacak, Bakiye ve Faiz Listesi"));
    // The folder is fixed once at construction. openExportFile is a public hook callers may
    // replace or clear, and exportList() skips opening the file when it is empty.
    m_exportFolder = exportFolder();
    openExportFile = [](const QString &path) { return openExport(path); };
    buildLayout();
    installEnterMovesFocus(this);
    // The search box is exempt from Enter moving focus, so its returnPressed, connected to
    // search(), can repeat the search.
    setEnterKeepsFocus(m_searchText);
    const QDate today = QDate::currentDate();
    // Starting dates: the carry-over is the first day of the current year and the calculation date
    // is the month's last day. open() may replace the first with the last accrual date, and
    // build() replaces the second with the balance list's report date.
    m_carryOver->setDate(QDate(today.year(), 1, 1));
    m_calculation->setDate(lastDayOfMonth(today));
    resize(1300, 720);
}

void InterestReportWindow::buildLayout()
{
    auto *main = new QVBoxLayout(this);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("baslik"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_heading->setFont(headingFont);
    m_rate = new QLabel(this);
    m_rateWarning = new QLabel(this);
    m_rateWarning->setObjectName(QStringLiteral("faizUyari"));
    QFont warningFont = m_rateWarning->font();
    warningFont.setBold(true);
    m_rateWarning->setFont(warningFont);
    m_rateWarning->hide();
    auto *headings = new QHBoxLayout;
    headings->addWidget(m_heading);
    headings->addStretch(1);
    headings->addWidget(m_rateWarning);
    headings->addWidget(m_rate);
    main->addLayout(headings);

    auto *filters = new QGroupBox(this);
    auto *grid = new QGridLayout(filters);
    m_carryOver = new DateEdit(filters);
    m_carryOver->setObjectName(QStringLiteral("DevirTarihi"));
    m_carryOver->setPrompt(&m_app.prompt());
    m_calculation = new DateEdit(filters);
    m_calculation->setObjectName(QStringLiteral("HesapTarihi"));
    m_calculation->setPrompt(&m_app.prompt());
    m_bearingType = new QComboBox(filters);
    m_bearingType->setObjectName(QStringLiteral("FaizHesaplanacakGelirTuru"));
    m_bearingType->setMinimumContentsLength(16);
    m_interestType = new QComboBox(filters);
    m_interestType->setObjectName(QStringLiteral("HesaplanmisFaizinGelirTuru"));
    m_interestType->setMinimumContentsLength(16);
    // The interest is booked under the type it is computed on unless the user says otherwise.
    connect(m_bearingType, &QComboBox::activated, this, [this](int index) {
        // The two lists are filled the same way, so equal indexes name the same type. The bound
        // check covers a second list that holds fewer entries.
        if (index >= 0 && index < m_interestType->count())
            m_interestType->setCurrentIndex(index);
    });
    m_searchText = new QLineEdit(filters);
    m_searchText->setObjectName(QStringLiteral("AranacakUyeAdi"));
    connect(m_searchText, &QLineEdit::returnPressed, this, &InterestReportWindow::search);

    grid->addWidget(rightLabel(QStringLiteral("Devir Tarihi"), filters), 0, 0);
    grid->addWidget(m_carryOver, 0, 1);
    grid->addWidget(rightLabel(QStringLiteral("Hesap Tarihi"), filters), 1, 0);
    grid->addWidget(m_calculation, 1, 1);
    grid->addWidget(rightLabel(QStringLiteral("Faiz Hesaplanacak Gelir Türü"), filters), 0, 2);
    grid->addWidget(m_bearingType, 0, 3);
    grid->addWidget(rightLabel(QStringLiteral("Hesaplanmış Faizin Gelir Türü"), filters), 1, 2);
    grid->addWidget(m_interestType, 1, 3);
    grid->addWidget(rightLabel(QStringLiteral("Aranacak Üye Adını Yaz"), filters), 0, 4);
    grid->addWidget(m_searchText, 0, 5);
    grid->setColumnStretch(5, 1);
    main->addWidget(filters);

    // The name, flat number and currency of the current row.
    m_rowName = new QLabel(this);
    m_rowName->setObjectName(QStringLiteral("adi_soyadi"));
    m_rowNumber = new QLabel(this);
    m_rowNumber->setObjectName(QStringLiteral("sicil_kodu"));
    m_rowNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for seven digits, so the flat number does not shift the layout as rows change.
    m_rowNumber->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    m_rowCurrency = new QLabel(this);
    m_rowCurrency->setObjectName(QStringLiteral("para_cinsi"));
    for (QLabel *label : {m_rowName, m_rowNumber, m_rowCurrency}) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    auto *rowLabels = new QHBoxLayout;
    rowLabels->addWidget(m_rowName, 1);
    rowLabels->addWidget(m_rowNumber);
    rowLabels->addSpacing(24);
    rowLabels->addWidget(m_rowCurrency);
    main->addLayout(rowLabels);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("faizListesi"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    applyGridStyle(m_grid,
                   [this](const QModelIndex &index) { return m_model->isTotalRow(index.row()); });
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->hide();
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Every move of the current row refreshes the name, number and currency labels above the grid.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentRow(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { singleAccrual(); });
    m_accrue = new QAction(QStringLiteral("Faizi Üyeye Tahakkuk Ettir"), m_grid);
    m_accrue->setObjectName(m_accrue->text());
    // WidgetWithChildrenShortcut limits Shift+Insert to when the grid has focus. The same action
    // is also in the grid's context menu.
    m_accrue->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    m_accrue->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_accrue, &QAction::triggered, this, [this] { singleAccrual(); });
    m_grid->addAction(m_accrue);

    // The column chooser: the header's menu shows and hides columns.
    QHeaderView *header = m_grid->horizontalHeader();
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    // One checkable action per model column, created in column order. Toggling action c hides or
    // shows column c.
    for (int c = 0; c < InterestReportModel::ColumnCount; ++c) {
        auto *a = new QAction(header);
        a->setCheckable(true);
        a->setChecked(true);
        connect(a, &QAction::toggled, this,
                [this, c](bool shown) { m_grid->setColumnHidden(c, !shown); });
        header->addAction(a);
    }
    // After each reset, action c takes the header text of column c. This relies on the actions
    // being added in column order, as in the loop above.
    connect(m_model, &QAbstractItemModel::modelReset, this, [header] {
        const QList<QAction *> actions = header->actions();
        for (int c = 0; c < actions.size(); ++c)
            actions.at(c)->setText(header->model()->headerData(c, Qt::Horizontal).toString());
    });

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    auto *commands = new QVBoxLayout;
    // The caption doubles as the object name, so button(caption) can find the button. Auto-default
    // is off so Enter in a field does not press a button.
    const auto command = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(caption);
        b->setAutoDefault(false);
        b->setMinimumWidth(170);
        connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b);
        return b;
    };
    command(QStringLiteral("YENİLE"), [this] { refresh(); });
    command(QStringLiteral("Excel'e Aktar"), [this] { exportList(); });
    m_bulk = command(QStringLiteral("Toplu Faiz Tahakkuku"), [this] { bulkAccrual(); });
    command(QStringLiteral("Listede Bu Kişiyi Ara"), [this] { search(); });
    commands->addStretch(1);
    command(QStringLiteral("Yardım"), [this] { m_app.showHelp(kHelpTopic); });
    // The report is dropped before hiding, so a later open shows nothing stale until build() fills
    // it again.
    command(QStringLiteral("KAPAT"), [this] {
        m_model->setReport(InterestReport{});
        hide();
    });
    middle->addLayout(commands);
    main->addLayout(middle, 1);
    main->addWidget(new SiteStatusBar(this, SiteStatusBar::Panels::VersionSecondSiteThird));

    setTabOrder(m_carryOver, m_calculation);
    setTabOrder(m_calculation, m_bearingType);
    setTabOrder(m_bearingType, m_interestType);
    setTabOrder(m_interestType, m_searchText);
    setTabOrder(m_searchText, m_grid);
}

void InterestReportWindow::showEvent(QShowEvent *event)
{
    // Checked on each show, since the batch sheet hook or the single-entry window may appear only
    // after construction.
    updateCommands();
    QWidget::showEvent(event);
}

void InterestReportWindow::updateCommands()
{
    // Bulk accrual needs the hook set; single accrual needs the single-entry window to exist.
    m_bulk->setEnabled(bool(openBatchSheet));
    m_accrue->setEnabled(singleEntryWindow(m_app) != nullptr);
}

void InterestReportWindow::fillTypeLists()
{
    // The ShortWithAll kind is relied on to put "Hepsi" first, the layout typeChoice() and
    // bulkAccrual() expect. The fill result is ignored.
    for (QComboBox *list : {m_bearingType, m_interestType})
        (void)fillTypeList(m_app, list, TypeListKind::ShortWithAll);
}

void InterestReportWindow::open()
{
    fillTypeLists();
    // The last accrual date stored for this site code becomes the carry-over date. Without one,
    // the date already shown stays.
    if (const auto last =
            lastInterestAccrualDate(Session::settingsPath(), m_app.session().siteCode))
        m_carryOver->setDate(*last);
    updateCommands();
    build();
    showMaximized();
    raise();
    activateWindow();
}

InterestReportSettings InterestReportWindow::settings() const
{
    InterestReportSettings s;
    s.carryOverDate = m_carryOver->date();
    s.calculationDate = m_calculation->date();
    s.interestBearingType = typeChoice(m_bearingType);
    s.interestType = typeChoice(m_interestType);
    // The balance list's currency limits the report only while that restriction is switched on.
    if (BalanceListWindow *balances = balanceListWindow(m_app)) {
        const ListRestriction currency = balances->settings().currency;
        if (currency.on)
            s.currency = currency.text.trimmed();
    }
    return s;
}

const InterestReport &InterestReportWindow::report() const
{
    return m_model->report();
}

bool InterestReportWindow::build()
{
    // Guards against re-entry while buildInterestReport runs; a nested call returns false and
    // changes nothing.
    if (m_building)
        return false;
    // The balance list's report date wins on every build. refresh() writes the edited date there
    // first, so a user's change survives.
    if (BalanceListWindow *balances = balanceListWindow(m_app))
        m_calculation->setDate(balances->reportDate());
    InterestReportSettings s = settings();
    const ResultOf<double> rate = siteMonthlyRate(m_app.storage(), m_app.session().siteCode);
    // Without a rate nothing is built, and the report already shown stays in the grid.
    if (!rate) {
        m_app.prompt().error(kCaption, rate.message());
        return false;
    }
    s.monthlyRate = *rate;
    m_rate->setText(interestRateLabel(s.monthlyRate));
    // The warning label is shown only when interestRateWarning gives text for this rate.
    const QString warning = interestRateWarning(s.monthlyRate);
    m_rateWarning->setText(warning);
    m_rateWarning->setVisible(!warning.isEmpty());

    m_building = true;
    InterestReport built;
    const Result r = buildInterestReport(m_app.storage().ana(), s, built);
    m_building = false;
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    m_heading->setText(interestReportHeading(s));
    m_model->setReport(std::move(built));
    m_grid->resizeColumnsToContents();
    // The first row becomes current when there is one. showCurrentRow() then fills the labels, or
    // clears them for an empty report.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    showCurrentRow();
    return true;
}

bool InterestReportWindow::refresh()
{
    // Either date still being typed stops the rebuild, and callers get false.
    if (!m_calculation->complete() || !m_carryOver->complete())
        return false;
    // An invalid date is not pushed to the balance list, and build() then takes that list's date
    // unchanged.
    if (BalanceListWindow *balances = balanceListWindow(m_app);
        balances && m_calculation->date().isValid())
        balances->setReportDate(m_calculation->date());
    return build();
}

bool InterestReportWindow::exportList()
{
    // Rebuilding first means the file matches the filters now on screen, not the last build.
    if (!refresh())
        return false;
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    const QString path = newExportPath(m_exportFolder, QStringLiteral("FaizRaporu"));
    if (const Result r = writeInterestReportExport(path, report(), site); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    // A failure to open the file is reported as failure even though the file was already written.
    if (openExportFile) {
        if (const Result opened = openExportFile(path); !opened) {
            m_app.prompt().error(kCaption, opened.message());
            return false;
        }
    }
    return true;
}

bool InterestReportWindow::bulkAccrual()
{
    // Both the hook and a successful rebuild are needed before anything is passed to the sheet.
    if (!openBatchSheet || !refresh())
        return false;

    // The sheet books in the balance list's currency, under the interest type chosen here
    // (the sheet's list has no "Hepsi": its first type otherwise).
    QString currency;
    if (BalanceListWindow *balances = balanceListWindow(m_app))
        currency = balances->settings().currency.text;
    // With "Hepsi" (index 0) selected, index 1, the first real type, is used. If the list holds
    // only "Hepsi", count is 1 and the type is left empty.
    const int typeIndex = m_interestType->currentIndex() > 0 ? m_interestType->currentIndex() : 1;
    const QString type =
        typeIndex < m_interestType->count() ? m_interestType->itemText(typeIndex) : QString();
    const ResultOf<SheetFill> fill =
        interestAccrualSheet(m_app.storage().ana(), report(), currency, type);
    if (!fill) {
        m_app.prompt().error(kCaption, fill.message());
        return false;
    }
    // When the sheet refuses the fill, this window stays open and the session flag is left unset.
    if (!openBatchSheet(*fill))
        return false;
    // The session is marked as coming from interest accrual only after the sheet accepted the
    // fill.
    m_app.session().fromInterestAccrual = true;
    hide();
    return true;
}

bool InterestReportWindow::singleAccrual()
{
    // currentRow() gives -1 with no current index; a null row means there is nothing to accrue.
    const InterestReportRow *row = m_model->row(currentRow());
    if (!row)
        return false;
    // singleInterestAccrual may give nothing for a row, and then no entry window is opened.
    const auto accrual = singleInterestAccrual(*row, report().settings.calculationDate);
    SingleEntryWindow *entry = singleEntryWindow(m_app);
    if (!accrual || !entry)
        return false;

    SingleEntryWindow::Prefill prefill;
    prefill.flatNumber = accrual->flatNumber;
    // When the flat is found, the holder choice comes from its record. When the lookup fails or
    // finds no flat, only the holder's name is passed as text.
    const ResultOf<std::optional<SingleEntryFlat>> flat =
        SingleEntry(m_app.storage().ana()).findFlat(accrual->flatNumber);
    if (flat && *flat)
        prefill.holder = interestAccrualHolder(**flat, accrual->holder);
    else
        prefill.holderName = accrual->holder;
    prefill.debit = accrual->amount.toDouble();
    prefill.date = accrual->date;
    prefill.description = accrual->description;
    prefill.interest = true;
    prefill.currency = accrual->currency;
    // Focus lands on the type field, since the amount, date and description are already filled.
    prefill.focus = SingleEntryWindow::Focus::Type;
    entry->open(prefill);
    return true;
}

void InterestReportWindow::search()
{
    // The search starts from the current row, so pressing again moves to the next match. With no
    // match, the selection stays put.
    const int row = findInterestReportRow(report(), m_searchText->text(), currentRow());
    if (row < 0)
        return;
    // The current column is kept, so the view does not jump sideways to the first column.
    const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0;
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollTo(m_model->index(row, column));
}

void InterestReportWindow::dropSiteState()
{
    // Everything tied to the site is cleared. The type lists stay empty until open() fills them
    // again.
    m_model->setReport(InterestReport{});
    m_bearingType->clear();
    m_interestType->clear();
    m_searchText->clear();
    showCurrentRow();
}

int InterestReportWindow::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void InterestReportWindow::showCurrentRow()
{
    const InterestReportRow *row = m_model->row(currentRow());
    m_rowName->setText(row ? row->holder : QString());
    // Total rows show their holder text and currency but no flat number.
    m_rowNumber->setText(row && !row->total ? QString::number(row->flatNumber) : QString());
    m_rowCurrency->setText(row ? row->currency : QString());
}

QPushButton *InterestReportWindow::button(const QString &caption) const
{
    // Finds the button whose object name command() set to this caption; nullptr if none matches.
    return findChild<QPushButton *>(caption);
}

} // namespace dalvira
