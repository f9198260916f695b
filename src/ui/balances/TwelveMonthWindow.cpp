/*
 * Builds and shows the twelve-month report for one kind and account date, with a name search, a
 * spreadsheet export and a switch between cell and whole-row selection. The controls feed
 * settings(), which also takes the balance list's currency restriction. build() fills a local
 * report and only on success hands it to the model, rewrites both date fields and moves to the
 * first row. refresh() checks the typed date, builds, then pushes the resulting account date back
 * to the balance list, so both screens keep one report date. exportReport() refreshes before
 * writing.
 */
#include "balances/TwelveMonthWindow.h"

#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "balances/twelve/TwelveMonthModel.h"
#include "balances/twelve/TwelveMonthSheet.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WaitWindow.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

TwelveMonthWindow::TwelveMonthWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_model(new TwelveMonthModel(this))
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Üye Aylık Borç Alacak ve Bakiye Listesi"));
    m_exportFolder = exportFolder();
    // The default opener hands the written path to openExport; a null opener skips opening in
    // exportReport.
    openExportFile = [](const QString &path) { return openExport(path); };
    buildLayout();
    installEnterMovesFocus(this);
    setEnterKeepsFocus(m_searchText);
    const QDate today = QDate::currentDate();
    // These start-up values last only until the first build, which overwrites both fields from the
    // built window.
    m_accountDate->setDate(today);
    m_carryOver->setDate(QDate(today.year(), 1, 1));
    resize(1300, 720);
}

void TwelveMonthWindow::buildLayout()
{
    auto *main = new QVBoxLayout(this);

    auto *heading =
        new QLabel(QStringLiteral("12 Aylık Üye Aidat, Ödeme Hareket ve Bakiye Raporu"), this);
    heading->setObjectName(QStringLiteral("baslik"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    main->addWidget(heading);

    auto *filters = new QGroupBox(this);
    auto *grid = new QGridLayout(filters);
    m_accountDate = new DateEdit(filters);
    m_accountDate->setObjectName(QStringLiteral("HesapTarihi"));
    m_accountDate->setPrompt(&m_app.prompt());
    // Set by each build from the window; shown for information.
    m_carryOver = new DateEdit(filters);
    m_carryOver->setObjectName(QStringLiteral("DevirTarihi"));
    m_carryOver->setReadOnly(true);
    m_carryOver->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(rightLabel(QStringLiteral("Hesap Tarihi"), filters), 0, 0);
    grid->addWidget(m_accountDate, 0, 1);
    grid->addWidget(rightLabel(QStringLiteral("Devir Tarihi"), filters), 1, 0);
    grid->addWidget(m_carryOver, 1, 1);

    auto *kinds = new QGridLayout;
    for (TwelveMonthKind kind : kAllTwelveMonthKinds) {
        // Kinds are numbered from one, so the slot is the value minus one and must stay below the
        // array's four slots. Placement fills two rows column by column: slot 0 at (0,0), 1 at
        // (1,0), 2 at (0,1), 3 at (1,1).
        const int i = int(kind) - 1;
        auto *choice = new QRadioButton(twelveMonthKindCaption(kind), filters);
        choice->setObjectName(choice->text());
        m_kinds[i] = choice;
        kinds->addWidget(choice, i % 2, i / 2);
        // A click builds the list at once; setChecked from code does not.
        connect(choice, &QRadioButton::clicked, this, [this] { refresh(); });
    }
    // Checking from code emits no clicked, so this default builds nothing.
    m_kinds[int(TwelveMonthKind::GeneralFlat) - 1]->setChecked(true);
    grid->addLayout(kinds, 0, 2, 2, 1);

    m_searchText = new QLineEdit(filters);
    m_searchText->setObjectName(QStringLiteral("UyeAdindanAra"));
    m_searchText->setMinimumWidth(200);
    connect(m_searchText, &QLineEdit::returnPressed, this, &TwelveMonthWindow::search);
    auto *find = new QPushButton(QStringLiteral("Ara"), filters);
    find->setObjectName(find->text());
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &TwelveMonthWindow::search);
    grid->addWidget(rightLabel(QStringLiteral("Üye Adından Ara"), filters), 0, 3);
    grid->addWidget(m_searchText, 0, 4);
    grid->addWidget(find, 0, 5);
    grid->setColumnStretch(6, 1);
    main->addWidget(filters);

    // The number, name and currency of the current row.
    m_rowNumber = new QLabel(this);
    m_rowNumber->setObjectName(QStringLiteral("Kayit"));
    m_rowName = new QLabel(this);
    m_rowName->setObjectName(QStringLiteral("AdiSoyadi"));
    m_rowCurrency = new QLabel(this);
    m_rowCurrency->setObjectName(QStringLiteral("PB"));
    auto *rowLabels = new QHBoxLayout;
    for (QLabel *label : {m_rowNumber, m_rowName, m_rowCurrency}) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    rowLabels->addWidget(m_rowNumber);
    rowLabels->addSpacing(24);
    rowLabels->addWidget(m_rowName, 1);
    rowLabels->addWidget(m_rowCurrency);
    main->addLayout(rowLabels);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("aylikListe"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    applyGridStyle(m_grid);
    // Cells are selected one by one until "Tümünü Göster" asks for whole rows.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Row height is the font's line height plus six pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->hide();
    // The selection model exists only after setModel, so this connection must follow it; it keeps
    // the row labels in step with the current cell.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showCurrentRow(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { toggleWholeRows(); });

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    auto *commands = new QVBoxLayout;
    const auto command = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(caption);
        b->setAutoDefault(false);
        b->setMinimumWidth(150);
        connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b);
        return b;
    };
    command(QStringLiteral("YENİLE"), [this] { refresh(); });
    command(QStringLiteral("Excel'e Aktar"), [this] { exportReport(); });
    m_wholeRows = command(QStringLiteral("Tümünü Göster"), [this] { toggleWholeRows(); });
    commands->addStretch(1);
    command(QStringLiteral("KAPAT"), [this] { hide(); });
    middle->addLayout(commands);
    main->addLayout(middle, 1);
    main->addWidget(new SiteStatusBar(this, SiteStatusBar::Panels::VersionSecondSiteThird));

    // Tab order: account date, then the kind choices, then the search field, then the list.
    setTabOrder(m_accountDate, m_kinds[0]);
    setTabOrder(m_kinds[3], m_searchText);
    setTabOrder(m_searchText, m_grid);
}

QRadioButton *TwelveMonthWindow::kindChoice(TwelveMonthKind kind) const
{
    return m_kinds[int(kind) - 1];
}

TwelveMonthKind TwelveMonthWindow::selectedKind() const
{
    for (TwelveMonthKind kind : kAllTwelveMonthKinds)
        if (kindChoice(kind)->isChecked())
            return kind;
    // Fallback when no choice is checked.
    return TwelveMonthKind::GeneralFlat;
}

TwelveMonthSettings TwelveMonthWindow::settings(const QDate &date) const
{
    TwelveMonthSettings s;
    s.reportDate = date;
    s.kind = selectedKind();
    if (BalanceListWindow *balances = balanceListWindow(m_app)) {
        // The currency is copied only when the balance list's restriction is switched on;
        // otherwise s.currency keeps its default and no currency filter is passed.
        const ListRestriction currency = balances->settings().currency;
        if (currency.on)
            s.currency = currency.text.trimmed();
    }
    return s;
}

const TwelveMonthReport &TwelveMonthWindow::report() const
{
    return m_model->report();
}

void TwelveMonthWindow::open()
{
    // A valid report date on the balance list takes precedence over the date typed here.
    QDate date = m_accountDate->date();
    if (BalanceListWindow *balances = balanceListWindow(m_app);
        balances && balances->reportDate().isValid())
        date = balances->reportDate();
    build(date);
    showMaximized();
    raise();
    activateWindow();
}

bool TwelveMonthWindow::build(const QDate &date)
{
    // A call made while a build is still running returns false with no message.
    if (m_building)
        return false;
    m_building = true;
    TwelveMonthReport built;
    // The report goes into a local value, so a failed query leaves the shown report and the date
    // fields as they were.
    const Result r =
        buildTwelveMonthReport(m_app.storage().ana(), settings(date), built, m_app.wait());
    // Cleared before the error message, so the next attempt is not blocked.
    m_building = false;
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The fields now show the dates the report used, which can differ from the requested date.
    m_accountDate->setDate(built.window.accountDate);
    m_carryOver->setDate(built.window.carryOverDate);
    m_model->setReport(std::move(built));
    m_grid->resizeColumnsToContents();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    showCurrentRow();
    return true;
}

bool TwelveMonthWindow::refresh()
{
    // An incomplete date field stops here without a message from this method.
    if (!m_accountDate->complete())
        return false;
    const QDate date = m_accountDate->date();
    if (!date.isValid()) {
        m_app.prompt().error(kCaption, QStringLiteral("Hesap tarihi geçerli bir tarih değil!"));
        return false;
    }
    if (!build(date))
        return false;
    // The balance list reports on the month end shown here from now on.
    if (BalanceListWindow *balances = balanceListWindow(m_app))
        balances->setReportDate(m_accountDate->date());
    return true;
}

bool TwelveMonthWindow::exportReport()
{
    // Refreshing first makes the export match the current controls and date.
    if (!refresh())
        return false;
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    // A new path in the export folder with the "AylikHareket" prefix.
    const QString path = newExportPath(m_exportFolder, QStringLiteral("AylikHareket"));
    if (const Result r = writeTwelveMonthExport(path, report(), site); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    if (openExportFile) {
        // A failure to open still returns false, although the file has been written.
        if (const Result opened = openExportFile(path); !opened) {
            m_app.prompt().error(kCaption, opened.message());
            return false;
        }
    }
    return true;
}

void TwelveMonthWindow::search()
{
    // The search starts from the current row, or from -1 when none is current; no match leaves the
    // selection unchanged.
    const int row = findTwelveMonthRow(report(), m_searchText->text(), currentRow());
    if (row < 0)
        return;
    // The current column is kept, so only the row moves.
    const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0;
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollTo(m_model->index(row, column));
}

void TwelveMonthWindow::toggleWholeRows()
{
    // True when switching to whole rows.
    const bool rows = m_grid->selectionBehavior() != QAbstractItemView::SelectRows;
    m_grid->setSelectionBehavior(rows ? QAbstractItemView::SelectRows
                                      : QAbstractItemView::SelectItems);
    m_wholeRows->setText(rows ? QStringLiteral("Tümünü Gösterme")
                              : QStringLiteral("Tümünü Göster"));
    const QModelIndex current = m_grid->currentIndex();
    // Reselecting the current index makes the visible selection follow the new behaviour at once,
    // not only on the next click.
    if (current.isValid())
        m_grid->selectionModel()->select(current, rows ? QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows
                                                       : QItemSelectionModel::ClearAndSelect);
}

void TwelveMonthWindow::dropSiteState()
{
    // Only the report, search text and labels are cleared; the dates and the kind choice stay.
    m_model->setReport(TwelveMonthReport{});
    m_searchText->clear();
    showCurrentRow();
}

int TwelveMonthWindow::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TwelveMonthWindow::showCurrentRow()
{
    // A current row of -1 or a null row from the model blanks all three labels.
    const TwelveMonthRow *row = m_model->row(currentRow());
    m_rowNumber->setText(row ? QString::number(row->flatNumber) : QString());
    m_rowName->setText(row ? row->name() : QString());
    m_rowCurrency->setText(row ? row->currency : QString());
}

QString TwelveMonthWindow::rowLabels() const
{
    // The three label texts joined by '|', for example "12|name|TL".
    return m_rowNumber->text() + QLatin1Char('|') + m_rowName->text() + QLatin1Char('|') +
           m_rowCurrency->text();
}

QPushButton *TwelveMonthWindow::button(const QString &caption) const
{
    // Buttons are found by object name, which the layout sets to the caption text.
    return findChild<QPushButton *>(caption);
}

} // namespace dalvira
