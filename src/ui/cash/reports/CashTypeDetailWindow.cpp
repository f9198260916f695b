/*
 * Lists the cash movements of one transaction type on one side, collections or payments, in a grid
 * with a bold total below it. open stores the request with its side forced to the window's own,
 * and reload reads the rows through loadCashTypeDetail; fill then writes the grid together with
 * the heading, period and total labels. The edit, delete and documents commands all act on
 * current() and reach other screens only through the openEntry, openDocuments and cashChanged
 * callbacks, each of which is skipped when unset. dropSiteState empties the request and the rows
 * and fills again, so the screen falls back to its blank captions.
 */
#include "cash/reports/CashTypeDetailWindow.h"

#include "book/reports/ReportScreenParts.h"
#include "cash/CashMovementDeletion.h"
#include "cash/reports/CashReportSheets.h"
#include "cash/reports/CashTypeReportPrints.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

bool isCollections(CashSide side)
{
    return side == CashSide::Collections;
}

// Every cell is vertically centred; the argument only chooses the horizontal side, which is left
// unless stated.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

const QString kTotalCaption = QStringLiteral("Toplam Tutar:");
const QString kPeriodCaption = QStringLiteral("Rapor Tarihi:");

} // namespace

// The object name depends only on the side; the constructor sets it, and exportSheet passes
// objectName() on to the sheet export.
QString CashTypeDetailWindow::screenName(CashSide side)
{
    return isCollections(side) ? QStringLiteral("gelirdetayKASAF")
                               : QStringLiteral("giderdetayKASAF");
}

CashTypeDetailWindow::CashTypeDetailWindow(AppContext &app, CashSide side, QWidget *parent)
    : QWidget(parent), m_app(app), m_side(side), m_outputs(app, this)
{
    setObjectName(screenName(side));
    setWindowTitle(isCollections(side) ? QStringLiteral("Tahsilat Detay")
                                       : QStringLiteral("Ödeme Detay"));
    // build must run before fill, because fill writes into the heading, period, grid and total
    // widgets that build creates.
    build();
    fill();
    resize(1000, 600);
}

void CashTypeDetailWindow::build()
{
    auto *main = new QVBoxLayout(this);
    // The heading's title and period labels are kept so that fill can write the request's type and
    // dates into them.
    const ReportHeading heading = addReportHeading(main, this);
    m_heading = heading.title;
    m_period = heading.period;

    m_grid = newReportGrid(
        this, QStringLiteral("detay"),
        {QStringLiteral("Tarih"), QStringLiteral("Belge No"), QStringLiteral("Açıklama"),
         isCollections(m_side) ? QStringLiteral("Tahsilat Tutarı") : QStringLiteral("Ödeme Tutarı"),
         QStringLiteral("PB"), QStringLiteral("D.Kuru"), QStringLiteral("G")});
    applyGridStyle(m_grid);
    // With ActionsContextMenu, the right-click menu shows exactly the actions added to the grid
    // below, and a double click takes the same path as "Kaydı Düzelt".
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action is parented to the grid, so it is deleted with the grid, and its slot runs in
    // this window's context.
    const auto action = [this](const QString &caption, auto slot) {
        auto *a = new QAction(caption, m_grid);
        connect(a, &QAction::triggered, this, slot);
        m_grid->addAction(a);
    };
    action(QStringLiteral("Kaydı Düzelt"), [this] { editCurrent(); });
    action(QStringLiteral("Kaydı Sil"), [this] { deleteCurrent(); });
    action(QStringLiteral("Evraklarına Bak/Ekle"), [this] { documentsOfCurrent(); });
    connect(m_grid, &QTableWidget::doubleClicked, this, [this] { editCurrent(); });

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    auto *commands = new QVBoxLayout;
    addCommand(commands, this, QStringLiteral("Yazdır"), [this] { print(); });
    addCommand(commands, this, QStringLiteral("Excel"), [this] { exportSheet(); });
    commands->addStretch(1);
    // "Kapat" goes through closeDetail, which drops the listing before hiding, so the window never
    // keeps stale rows while it is hidden.
    addCommand(commands, this, QStringLiteral("Kapat"), [this] { closeDetail(); });
    middle->addLayout(commands);
    main->addLayout(middle, 1);

    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("toplam"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);
    main->addWidget(m_total);
    main->addWidget(new SiteStatusBar(this));
}

bool CashTypeDetailWindow::open(const CashTypeDetailRequest &request)
{
    m_request = request;
    // The side is overwritten with the window's own, so a request built for the other side still
    // lists this window's side.
    m_request.side = m_side;
    // On a failed read the error has already been shown and the window is neither shown nor
    // raised.
    if (!reload())
        return false;
    show();
    raise();
    activateWindow();
    return true;
}

bool CashTypeDetailWindow::reload()
{
    const ResultOf<QList<CashMovementRow>> read =
        loadCashTypeDetail(m_app.storage().ana(), m_request);
    // On failure m_rows and the grid keep their previous contents.
    if (!read) {
        m_app.prompt().error(kCaption, read.message());
        return false;
    }
    m_rows = read.value();
    fill();
    return true;
}

void CashTypeDetailWindow::fill()
{
    // A valid from date marks a listed request; without one the heading is empty, the period label
    // shows only its caption and the total reads 0.00.
    const bool listed = m_request.from.isValid();
    m_heading->setText(listed ? m_request.type : QString());
    m_period->setText(listed ? cashDetailPeriodText(m_request.from, m_request.to) : kPeriodCaption);
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const CashMovementRow &row = m_rows.at(r);
        m_grid->setItem(r, 0, cell(formatDate(row.date), Qt::AlignCenter));
        m_grid->setItem(r, 1, cell(row.documentNumber));
        m_grid->setItem(r, 2, cell(row.description));
        // cashRowAmount picks the collection or payment amount that matches this window's side.
        m_grid->setItem(r, 3, cell(cashRowAmount(row, m_side).toText(), Qt::AlignRight));
        m_grid->setItem(r, 4, cell(row.currency));
        m_grid->setItem(r, 5, cell(formatAmount(row.rate, "#,##0.00000"), Qt::AlignRight));
        m_grid->setItem(r, 6, cell(row.inBook, Qt::AlignCenter));
    }
    m_grid->resizeColumnsToContents();
    // Selecting the first row gives current() a row, so the commands work without a click.
    if (!m_rows.isEmpty())
        m_grid->setCurrentCell(0, 0);
    m_total->setText(
        kTotalCaption + QLatin1Char(' ') +
        (listed ? currencyAmountsText(cashRowsTotal(m_rows, m_side)) : QStringLiteral("0.00")));
}

// Returns null when no row is selected, when the index is outside m_rows, or when the row's nid is
// zero or negative; such rows cannot be edited, deleted or given documents. The pointer points
// into m_rows and holds only until the next reload or clear.
const CashMovementRow *CashTypeDetailWindow::current() const
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).nid <= 0)
        return nullptr;
    return &m_rows.at(row);
}

void CashTypeDetailWindow::print()
{
    // Printing needs a listed request and reads it again first, so the printout matches storage; a
    // failed read stops it after the error message.
    if (!m_request.from.isValid() || !reload())
        return;
    const auto site = m_outputs.letterhead();
    // When no letterhead comes back, nothing is printed.
    if (!site)
        return;
    m_outputs.present(cashTypeDetailReport(m_rows,
                                           {m_side, m_request.type, m_request.from, m_request.to},
                                           *site, QDateTime::currentDateTime()));
}

bool CashTypeDetailWindow::exportSheet()
{
    const auto site = m_outputs.letterhead();
    if (!site)
        return false;
    // Unlike print, the sheet is written from the rows as they are now, with no reload. The lambda
    // captures by reference and runs inside this call.
    return m_outputs.exportSheet(objectName(), [&](const QString &path) {
        return writeCashDetailSheet(path, m_rows, m_side, m_request.type, *site);
    });
}

void CashTypeDetailWindow::closeDetail()
{
    dropSiteState();
    hide();
}

void CashTypeDetailWindow::editCurrent()
{
    const CashMovementRow *row = current();
    if (!row || !openEntry)
        return;
    // Along with the nid, the movement's day, currency and method are passed as filters, so the
    // entry screen opens on that movement.
    CashEntryOpening opening;
    opening.nid = row->nid;
    opening.day = row->date;
    opening.currencyFilter = row->currency;
    opening.methodFilter = row->method;
    openEntry(opening);
}

// The movement goes with its ledger movement and book line, as the register deletes it:
// the cash row alone would leave the member credited with money the cash book no longer holds.
bool CashTypeDetailWindow::deleteCurrent()
{
    const CashMovementRow *row = current();
    if (!row)
        return false;
    // A false result, whether the deletion was refused or failed, ends here without touching the
    // list.
    if (!deleteCashMovement(m_app, this, row->nid))
        return false;
    // The result of reload is ignored: the deletion stands even when the list cannot be read
    // again, and the register is still told.
    reload();
    if (cashChanged)
        cashChanged();
    return true;
}

void CashTypeDetailWindow::documentsOfCurrent()
{
    if (const CashMovementRow *row = current(); row && openDocuments)
        openDocuments(row->nid);
}

void CashTypeDetailWindow::dropSiteState()
{
    // The reset request is given the window's side again, so later requests and fills stay on this
    // side.
    m_request = CashTypeDetailRequest{};
    m_request.side = m_side;
    m_rows.clear();
    fill();
}

} // namespace dalvira
