/*
 * Shows one account statement: a selection (a whole flat, a holder, or a holder in one flat) and a
 * filter of first day, report date, currency and type are loaded into a Statement, whose lines
 * fill the grid and whose sums fill three groups of figures. open() sets the filters and the
 * selection, then calls refresh(); later currency and type changes refresh again through
 * filterChanged, while m_refreshing holds back those calls during open() and loading. Each report,
 * receipt, export and mail first calls refresh() and then reads the site letterhead. Printouts go
 * through m_presenter, spreadsheets through m_exportOpener and mail through m_mailLauncher, all
 * function members set in the constructor.
 */
#include "ledger/StatementWindow.h"

#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/FileOpener.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "ledger/StatementExport.h"
#include "ledger/StatementMail.h"
#include "ledger/StatementModel.h"
#include "ledger/StatementPrintouts.h"
#include "report/ReportPreview.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

const QString kHelpTopic = QStringLiteral("yaidathareket");

// The position of each entry is the number runReport receives and entryAvailable tests, so entries
// must not be reordered without the matching StatementWindow values and StatementNotices.
const QStringList &reportEntries()
{
    static const QStringList entries = {
        QStringLiteral("Hesap Hareketleri"),        QStringLiteral("Excel'e Aktar"),
        QStringLiteral("Borç Bildirimi"),           QStringLiteral("Borç İhtarname"),
        QStringLiteral("Borç Bildirimi Faizli"),    QStringLiteral("Borç İhtarname Faizli"),
        QStringLiteral("Faizli Devirsiz Bildirim"), QStringLiteral("Faizli D.siz İhtarname"),
        QStringLiteral("Faiz Hesap Raporu"),        QStringLiteral("Faizli Hesap Hareket"),
        QStringLiteral("Faizli D.siz Hareket"),     QStringLiteral("Mail Olarak Gönder"),
        QStringLiteral("Faizli Hareket Excel"),     QStringLiteral("Faizli D.siz Excel")};
    return entries;
}

// Entries that are not available are greyed out in the report list and ignored by runReport.
bool entryAvailable(int entry)
{
    return entry == StatementWindow::MovementPrintout ||
           entry == StatementWindow::SpreadsheetExport || entry == StatementWindow::MailEntry ||
           StatementNotices::handles(entry);
}

// Result fields are read-only, right-aligned and have no focus, so tabbing and Enter skip them;
// figureText finds them by object name.
QLineEdit *figureField(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setFocusPolicy(Qt::NoFocus);
    field->setMinimumWidth(110);
    return field;
}

// The default mail launcher, passing the arguments to the xdg-email tool through FileOpener::run.
FileOpener::HandOff launchXdgEmail(const QStringList &arguments)
{
    return FileOpener::run(QStringLiteral("xdg-email"), arguments);
}

} // namespace

StatementWindow::StatementWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_notices(app)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Üye Aidat Borç-Alacak Hareket Raporu"));
    // Default output hooks; each is a member so that another presenter, opener or launcher can
    // replace it.
    m_presenter = [this](const Report &report) { ReportPreview::show(report, this); };
    m_exportOpener = [](const QString &path) { return openExport(path, true); };
    m_mailLauncher = launchXdgEmail;
    m_exportFolder = exportFolder();
    build();
    installEnterMovesFocus(this);
    resize(1300, 700);
}

// Makes three captioned figure fields named prefix plus Borcu, Odeme or Bakiye, such as
// "devirBakiye" or "tOdeme", and appends them to fields in that order, which showFigures relies
// on: at(0) debit, at(1) credit, at(2) balance.
QWidget *StatementWindow::buildFigures(const QString &prefix, const QStringList &captions,
                                       QList<QLineEdit *> &fields, bool vertical)
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const QStringList names = {QStringLiteral("Borcu"), QStringLiteral("Odeme"),
                               QStringLiteral("Bakiye")};
    for (int i = 0; i < captions.size(); ++i) {
        QLineEdit *field = figureField(prefix + names.at(i), box);
        fields << field;
        // Vertical puts pair i in row i; horizontal puts its caption in column 2i and its field in
        // 2i+1, so the third pair uses columns 4 and 5.
        if (vertical) {
            grid->addWidget(rightLabel(captions.at(i), box), i, 0);
            grid->addWidget(field, i, 1);
        } else {
            grid->addWidget(rightLabel(captions.at(i), box), 0, 2 * i);
            grid->addWidget(field, 0, 2 * i + 1);
        }
    }
    return box;
}

void StatementWindow::build()
{
    auto *heading = new QLabel(QStringLiteral("Üye Aidat Borç-Ödeme Hareket Raporu"), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleLine"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    m_title->setFont(titleFont);

    // Period and filters.
    auto *filters = new QGroupBox(this);
    auto *fg = new QGridLayout(filters);
    m_firstDay = new DateEdit(filters);
    m_firstDay->setObjectName(QStringLiteral("ilkTarih"));
    m_reportDate = new DateEdit(filters);
    m_reportDate->setObjectName(QStringLiteral("raporTarihi"));
    m_currency = new QComboBox(filters);
    m_currency->setObjectName(QStringLiteral("paraCinsi"));
    m_type = new QComboBox(filters);
    m_type->setObjectName(QStringLiteral("gelirTuru"));
    m_type->setMinimumWidth(150);
    m_interestOnInterest = new QCheckBox(QStringLiteral("Faize Faiz Yürütme"), filters);
    // Checked by default; only the notices read it, in runReport's default case.
    m_interestOnInterest->setChecked(true);
    fg->addWidget(rightLabel(QStringLiteral("İlk Tarihi"), filters), 0, 0);
    fg->addWidget(m_firstDay, 0, 1);
    fg->addWidget(rightLabel(QStringLiteral("Rapor Tarihi"), filters), 1, 0);
    fg->addWidget(m_reportDate, 1, 1);
    fg->addWidget(rightLabel(QStringLiteral("Para Cinsi"), filters), 0, 2);
    fg->addWidget(m_currency, 0, 3);
    fg->addWidget(rightLabel(QStringLiteral("Gelir Türü"), filters), 1, 2);
    fg->addWidget(m_type, 1, 3);
    fg->addWidget(m_interestOnInterest, 2, 1, 1, 3);

    auto *devir = new QGroupBox(QStringLiteral("Devir"), this);
    auto *dl = new QVBoxLayout(devir);
    dl->addWidget(
        buildFigures(QStringLiteral("devir"),
                     {QStringLiteral("Borcu"), QStringLiteral("Ödemesi"), QStringLiteral("Bakiye")},
                     m_carryOver, false));

    auto *top = new QHBoxLayout;
    top->addWidget(filters);
    top->addWidget(devir);
    top->addStretch(1);

    m_model = new StatementModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("hareketler"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    applyGridStyle(m_grid);
    // One width per model column, indexed by column number, so the array needs at least
    // StatementModel::ColumnCount entries.
    const int widths[] = {40, 60, 50, 50, 80, 150, 210, 90, 90, 40, 110, 60};
    for (int c = 0; c < StatementModel::ColumnCount; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);

    m_gridMenu = new QMenu(this);
    QAction *deleteRow = m_gridMenu->addAction(QStringLiteral("Satır Sil"));
    deleteRow->setObjectName(QStringLiteral("satirSil"));
    connect(deleteRow, &QAction::triggered, this, [this] { deleteCurrentRow(); });
    QAction *correct = m_gridMenu->addAction(QStringLiteral("Değiştir"));
    correct->setObjectName(QStringLiteral("degistir"));
    connect(correct, &QAction::triggered, this, [this] { correctCurrentRow(); });
    QAction *move = m_gridMenu->addAction(QStringLiteral("Hareketleri Başkasına Aktar"));
    move->setObjectName(QStringLiteral("baskasinaAktar"));
    connect(move, &QAction::triggered, this, [this] { moveMovementsOfCurrentRow(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { correctCurrentRow(); });
    // A right click on a row selects it first, so the menu's actions, which use the current row,
    // act on that row; a click below the rows keeps the earlier selection.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = m_grid->indexAt(at);
        if (index.isValid())
            m_grid->selectRow(index.row());
        m_gridMenu->popup(m_grid->viewport()->mapToGlobal(at));
    });

    // Figures below the grid: totals on the left, the period on the right.
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buildFigures(
        QStringLiteral("t"),
        {QStringLiteral("T.Borcu"), QStringLiteral("T.Ödeme"), QStringLiteral("T.Bakiye")},
        m_totals, false));
    bottom->addStretch(1);
    bottom->addWidget(buildFigures(
        QStringLiteral("d"),
        {QStringLiteral("D.Borcu"), QStringLiteral("D.Ödeme"), QStringLiteral("D.Bakiye")},
        m_period, false));

    // Commands.
    auto *commands = new QVBoxLayout;
    // Each button gets its caption, an object name for lookups, a minimum width of 220 and the
    // given slot, and is added to the command column in the order the calls are made.
    auto button = [&](const QString &caption, const QString &name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setMinimumWidth(220);
        connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b);
        return b;
    };
    button(QStringLiteral("YENİLE"), QStringLiteral("yenile"), [this] { refresh(); });
    button(QStringLiteral("TAHSİLAT"), QStringLiteral("tahsilat"), [this] { printReceipt(); });
    button(QStringLiteral("ANTETLİ EKSTRE"), QStringLiteral("antetliEkstre"),
           [this] { printHeadedStatement(); });
    button(QStringLiteral("Hareketleri Başka Kişiye Aktar"), QStringLiteral("baskaKisiyeAktar"),
           [this] { moveMovementsOfCurrentRow(); });
    auto *reports = new QGroupBox(QStringLiteral("Raporlama Seçenekleri"), this);
    auto *rl = new QVBoxLayout(reports);
    m_reportList = new QComboBox(reports);
    m_reportList->setObjectName(QStringLiteral("raporlamaSecenekleri"));
    m_reportList->addItems(reportEntries());
    // The notices and interest printouts come with their own part of the program.
    if (auto *items = qobject_cast<QStandardItemModel *>(m_reportList->model())) {
        for (int i = 0; i < items->rowCount(); ++i)
            if (!entryAvailable(i))
                items->item(i)->setEnabled(false);
    }
    rl->addWidget(m_reportList);
    auto *run = new QPushButton(QStringLiteral("RAPORLA"), reports);
    run->setObjectName(QStringLiteral("raporla"));
    connect(run, &QPushButton::clicked, this, [this] { runReport(m_reportList->currentIndex()); });
    rl->addWidget(run);
    commands->addWidget(reports);
    commands->addStretch(1);
    auto *help = button(QStringLiteral("YARDIM"), QStringLiteral("yardim"),
                        [this] { m_app.showHelp(kHelpTopic); });
    // F1 is attached to the help button as its shortcut.
    help->setShortcut(QKeySequence(Qt::Key_F1));
    button(QStringLiteral("KAPAT"), QStringLiteral("kapat"), [this] { hide(); });

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(m_title);
    left->addLayout(top);
    left->addWidget(m_grid, 1);
    left->addLayout(bottom);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(commands);
    auto *main = new QVBoxLayout(this);
    main->addLayout(body, 1);
    main->addWidget(new SiteStatusBar(this));

    // The default period runs from 1 January of the current year to today; on 15 March that is 1
    // January to 15 March.
    const QDate today = QDate::currentDate();
    m_firstDay->setDate(QDate(today.year(), 1, 1));
    m_reportDate->setDate(today);

    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirstWithAll,
                         ListSelection::Keep);
    registerTypeList(m_app, m_type, TypeListKind::ShortWithAll, ListSelection::Keep);
    // These are connected last, so filling the lists during construction does not refresh;
    // filterChanged then refreshes only with a selection, outside open() or a load, and while
    // visible.
    connect(m_currency, &QComboBox::currentTextChanged, this, [this] { filterChanged(); });
    connect(m_type, &QComboBox::currentTextChanged, this, [this] { filterChanged(); });
}

void StatementWindow::filterChanged()
{
    // This is the guard that stops list fills and programmatic changes from starting a second
    // load.
    if (m_hasSelection && !m_refreshing && isVisible())
        refresh();
}

void StatementWindow::setSelection(const StatementSelection &selection)
{
    m_selection = selection;
    m_hasSelection = true;
    m_title->setText(selection.title());
}

// m_refreshing is set while lists are filled and the currency and type are set, so the changes do
// not each refresh; a single refresh() follows once the selection is set.
void StatementWindow::open(const StatementOpening &opening)
{
    m_refreshing = true;
    // Lists still empty at this opening are filled here; a failure to fill the type list is shown,
    // but the opening goes on.
    if (m_currency->count() == 0)
        fillCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirstWithAll);
    if (m_type->count() == 0)
        showIfFailed(m_app.prompt(), kCaption,
                     fillTypeList(m_app, m_type, TypeListKind::ShortWithAll));
    if (opening.reportDate.isValid())
        m_reportDate->setDate(opening.reportDate);
    if (!opening.currency.isEmpty()) {
        // A currency the list does not offer is appended, so setCurrentText can select it and the
        // filter still applies.
        if (m_currency->findText(opening.currency) < 0)
            m_currency->addItem(opening.currency);
        m_currency->setCurrentText(opening.currency);
    }
    if (!opening.type.isEmpty()) {
        // The type is cut to kShortTypeChoiceLength to match the short entries of the type list,
        // so a full name selects its entry; an unknown type is appended.
        const QString type = opening.type.left(kShortTypeChoiceLength);
        if (m_type->findText(type) < 0)
            m_type->addItem(type);
        m_type->setCurrentText(type);
    }
    m_refreshing = false;
    setSelection(opening.selection);
    refresh();
    showCentred(this);
}

void StatementWindow::dropSiteState()
{
    // Without a selection, refresh() and filterChanged do nothing until the next open();
    // showFigures writes the sums of the emptied statement.
    m_selection = {};
    m_hasSelection = false;
    m_statement = {};
    m_title->clear();
    m_model->setLines({});
    showFigures();
}

QString StatementWindow::titleLine() const
{
    return m_title->text();
}

QString StatementWindow::figureText(const QString &objectName) const
{
    const auto *field = findChild<QLineEdit *>(objectName);
    return field ? field->text() : QString();
}

StatementFilter StatementWindow::currentFilter() const
{
    StatementFilter filter;
    filter.firstDay = m_firstDay->date();
    filter.reportDate = m_reportDate->date();
    // An empty list text leaves that member of the filter unset.
    if (!m_currency->currentText().isEmpty())
        filter.currency = m_currency->currentText();
    if (!m_type->currentText().isEmpty())
        filter.type = m_type->currentText();
    return filter;
}

bool StatementWindow::refresh()
{
    if (!m_hasSelection)
        return false;
    const StatementFilter filter = currentFilter();
    // Both dates must be valid calendar dates; otherwise a warning is shown and nothing is loaded.
    if (!filter.firstDay.isValid() || !filter.reportDate.isValid()) {
        m_app.prompt().warning(kCaption, QStringLiteral("Tarih hatalı!"));
        return false;
    }
    // m_refreshing is held during the load so filterChanged cannot start another refresh
    // meanwhile. On failure the previous statement stays on screen.
    m_refreshing = true;
    Statement loaded;
    const Result r = loadStatement(m_app.storage().ana(), m_selection, filter, loaded);
    m_refreshing = false;
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    m_statement = std::move(loaded);
    m_model->setLines(m_statement.lines);
    showFigures();
    return true;
}

void StatementWindow::showFigures()
{
    const auto put = [](const QList<QLineEdit *> &fields, const LedgerSums &sums,
                        const char *format) {
        fields.at(0)->setText(formatAmount(sums.debit.toDouble(), format));
        fields.at(1)->setText(formatAmount(sums.credit.toDouble(), format));
        fields.at(2)->setText(formatAmount(sums.balance().toDouble(), format));
    };
    put(m_carryOver, m_statement.carryOver, kAmountFormat);
    put(m_totals, m_statement.totals, kAmountFormat);
    // The period figures use kAmountFormatNoZero, while carry-over and totals use kAmountFormat.
    put(m_period, m_statement.period(), kAmountFormatNoZero);
}

void StatementWindow::deleteCurrentRow()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    // The movement's cid is taken from the grid row before any question is asked.
    const qint64 cid = current.data(StatementModel::CidRole).toLongLong();
    if (!m_app.checkSiteWrite(this))
        return;
    // The first question goes on only with Yes, and No is the default button.
    if (m_app.prompt().question(kCaption, deleteMovementQuestion(), QuestionButtons::YesNoCancel,
                                Answer::No) != Answer::Yes)
        return;
    // The second question goes on only when answered No; Yes is the default, so Enter, Yes or
    // Cancel stops here.
    if (m_app.prompt().question(kCaption, deleteMovementSecondQuestion(),
                                QuestionButtons::YesNoCancel, Answer::Yes) != Answer::No)
        return;
    MovementDeletion outcome;
    if (const Result r = deleteStatementMovement(m_app.storage().ana(), cid, &outcome); !r) {
        m_app.prompt().error(kCaption, r.message());
        return;
    }
    // After the reload the same row position is selected, or the last row if it no longer exists:
    // deleting row 4 of 5 leaves 4 rows and selects min(4, 3) = 3.
    const int row = current.row();
    refresh();
    if (m_model->rowCount() > 0)
        m_grid->selectRow(std::min(row, m_model->rowCount() - 1));
}

const StatementLine *StatementWindow::currentLine() const
{
    const QModelIndex current = m_grid->currentIndex();
    // The row is also checked against m_statement.lines, so an index beyond the loaded lines gives
    // nullptr.
    if (!current.isValid() || current.row() >= m_statement.lines.size())
        return nullptr;
    return &m_statement.lines.at(current.row());
}

void StatementWindow::correctCurrentRow()
{
    const StatementLine *line = currentLine();
    // correctMovement is a callback member; when it is empty, or no row is current, nothing
    // happens.
    if (line && correctMovement)
        correctMovement(line->cid);
}

void StatementWindow::moveMovementsOfCurrentRow()
{
    const StatementLine *line = currentLine();
    if (!line || !moveMovements)
        return;
    QList<qint64> listed;
    // The callback gets the chosen line and the cids of every line currently listed, in grid
    // order.
    for (const StatementLine &l : m_statement.lines)
        listed << l.cid;
    moveMovements(*line, listed);
}

bool StatementWindow::siteLetterhead(SiteLetterhead &site)
{
    // Read from the general database for the session's site; an error text means the letterhead
    // could not be read, and it is shown.
    site = readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    if (!site.error.isEmpty()) {
        m_app.prompt().error(kCaption, site.error);
        return false;
    }
    return true;
}

void StatementWindow::runReport(int entry)
{
    if (!entryAvailable(entry))
        return;
    // Every report first reloads with the current filters, so it matches what the filters select;
    // a failed load or letterhead stops it.
    if (!refresh())
        return;
    SiteLetterhead site;
    if (!siteLetterhead(site))
        return;
    switch (entry) {
    case MovementPrintout:
        m_presenter(statementMovementReport(m_statement, site, QDateTime::currentDateTime()));
        break;
    case SpreadsheetExport:
        exportToSpreadsheet();
        break;
    case MailEntry:
        sendMail();
        break;
    default: {
        // The notices get the text of every currency in the list, the "all" choice included when
        // the list has it.
        QStringList currencies;
        for (int i = 0; i < m_currency->count(); ++i)
            currencies << m_currency->itemText(i);
        m_notices.run(entry, {m_selection, m_statement.filter, m_interestOnInterest->isChecked(),
                              currencies, m_presenter, m_exportOpener, m_exportFolder, this});
        break;
    }
    }
}

void StatementWindow::printReceipt()
{
    if (!refresh())
        return;
    SiteLetterhead site;
    if (!siteLetterhead(site))
        return;
    QList<StatementLine> charges;
    // The charges are loaded separately, with the same selection and the filter of the statement
    // just refreshed.
    if (const Result r =
            loadStatementCharges(m_app.storage().ana(), m_selection, m_statement.filter, charges);
        !r) {
        m_app.prompt().error(kCaption, r.message());
        return;
    }
    m_presenter(statementReceiptReport(m_statement, charges, site));
}

void StatementWindow::printHeadedStatement()
{
    if (!refresh())
        return;
    SiteLetterhead site;
    if (!siteLetterhead(site))
        return;
    m_presenter(headedStatementReport(m_statement, site));
}

bool StatementWindow::writeExport(const QString &path)
{
    SiteLetterhead site;
    if (!siteLetterhead(site))
        return false;
    if (const Result r = writeStatementExport(path, m_statement, site); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The path is remembered only after a successful write.
    m_lastExportPath = path;
    return true;
}

void StatementWindow::exportToSpreadsheet()
{
    // newExportPath gives a path in the export folder based on "HesapHareketleri"; if opening the
    // written file fails, the error is shown and the file stays.
    const QString path = newExportPath(m_exportFolder, QStringLiteral("HesapHareketleri"));
    if (!writeExport(path))
        return;
    if (m_exportOpener) {
        if (const Result opened = m_exportOpener(path); !opened)
            m_app.prompt().error(kCaption, opened.message());
    }
}

void StatementWindow::sendMail()
{
    QString recipients;
    // Recipients are looked up first; if that fails, no attachment is written.
    if (const Result r = statementMailRecipients(m_app.storage().ana(), m_statement, recipients);
        !r) {
        m_app.prompt().error(kCaption, r.message());
        return;
    }
    const QString path = statementMailAttachmentPath();
    // The previous attachment at the fixed path is removed before the new one is written.
    QFile::remove(path);
    if (!writeExport(path))
        return;
    SiteLetterhead site;
    if (!siteLetterhead(site))
        return;
    const StatementMail mail = buildStatementMail(m_statement, site, recipients, path);
    // The attachment stays for the mail client; the next start of the program removes it.
    const FileOpener::HandOff handOff =
        m_mailLauncher ? m_mailLauncher(mail.xdgEmailArguments())
                       : FileOpener::HandOff{FileOpener::Outcome::ToolMissing, {}};
    if (handOff.outcome == FileOpener::Outcome::ToolMissing)
        m_app.prompt().warning(kCaption, mailClientMissingMessage());
    else if (!handOff.ok())
        m_app.prompt().warning(kCaption, fileOpenFailure(handOff, path));
}

} // namespace dalvira
