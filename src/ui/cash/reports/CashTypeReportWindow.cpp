/*
 * Sums the period's cash collections and payments by transaction type and currency into two grids,
 * with the period totals and the balance shown beside the date and currency fields. prepare checks
 * the two dates and reads a CashTypeReport through buildCashTypeReport, and fill writes both grids
 * and the three result labels from that report. The report's from date is valid only after a
 * successful prepare, and it decides whether the totals are shown. The detail of a type goes to
 * the CashTypeDetailWindow returned by the detailWindow callback, with a request built from the
 * report's own period and currency rather than from the fields. print presents one of five
 * printouts and prepares first when nothing has been prepared.
 */
#include "cash/reports/CashTypeReportWindow.h"

#include "book/TwoDatePeriod.h"
#include "book/reports/ReportScreenParts.h"
#include "cash/MethodLists.h"
#include "cash/reports/CashTypeDetailWindow.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// These captions are also the object names of the result labels, which is how result() finds each
// label.
const QString kCollected = QStringLiteral("Dönem Tahsilat Tutarı");
const QString kPaid = QStringLiteral("Dönem Ödeme Tutarı");
const QString kBalance = QStringLiteral("Dönem Kasa Bakiye");

// Amount cells are right-aligned; all other cells are left-aligned, and every cell is vertically
// centred.
QTableWidgetItem *cell(const QString &text, bool amount = false)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

} // namespace

CashTypeReportWindow::CashTypeReportWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_outputs(app, this)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Günlük Kasa İşlem Türü Raporlama"));
    build();
    // Installed after build, so the filter walks every field in one pass; widgets added later are
    // caught through their ChildAdded events.
    installEnterMovesFocus(this);
    const QDate today = QDate::currentDate();
    // The opening period runs from the first day of the year to the last day of the current month,
    // using daysInMonth; nothing is read until the report is prepared.
    setPeriod(QDate(today.year(), 1, 1), QDate(today.year(), today.month(), today.daysInMonth()));
    resize(1100, 660);
}

void CashTypeReportWindow::build()
{
    auto *main = new QVBoxLayout(this);
    auto *fields = new QGroupBox(this);
    auto *form = new QGridLayout(fields);
    m_first = new DateEdit(fields);
    m_first->setObjectName(QStringLiteral("ilkTarih"));
    m_first->setPrompt(&m_app.prompt());
    m_last = new DateEdit(fields);
    m_last->setObjectName(QStringLiteral("sonTarih"));
    m_last->setPrompt(&m_app.prompt());
    m_currency = new QComboBox(fields);
    m_currency->setObjectName(QStringLiteral("paraBirimi"));
    registerCurrencyList(m_app, m_currency, CurrencyListKind::AllFirst, ListSelection::Keep);
    // Made after the site's lists were filled, the screen fills its own once.
    fillCurrencyList(m_app, m_currency, CurrencyListKind::AllFirst);
    // A change of the currency prepares the report again at once.
    connect(m_currency, &QComboBox::activated, this, [this] { prepare(); });
    form->addWidget(rightLabel(QStringLiteral("İlk Tarih"), fields), 0, 0);
    form->addWidget(m_first, 0, 1);
    form->addWidget(rightLabel(QStringLiteral("Son Tarih"), fields), 1, 0);
    form->addWidget(m_last, 1, 1);
    form->addWidget(rightLabel(QStringLiteral("Para Birimi"), fields), 2, 0);
    form->addWidget(m_currency, 2, 1);
    // The three result labels go down rows 0 to 2 in column 3, with their captions in column 2,
    // beside the date and currency rows.
    int row = 0;
    for (const QString &caption : {kCollected, kPaid, kBalance}) {
        auto *value = new QLabel(fields);
        // result() looks the label up by this name.
        value->setObjectName(caption);
        value->setFrameShape(QFrame::StyledPanel);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(150);
        form->addWidget(rightLabel(caption, fields), row, 2);
        form->addWidget(value, row, 3);
        ++row;
    }
    // The empty stretching column 4 keeps the fields packed to the left.
    form->setColumnStretch(4, 1);
    main->addWidget(fields);

    auto *middle = new QHBoxLayout;
    // Builds one side's grid. Both sides get the same two actions and the same double click, each
    // bound to the side captured by value.
    const auto gridBox = [&](CashSide side, const QString &title, const QStringList &captions) {
        auto *box = new QGroupBox(title, this);
        auto *layout = new QVBoxLayout(box);
        QTableWidget *grid =
            newReportGrid(box,
                          side == CashSide::Collections ? QStringLiteral("tahsilatlar")
                                                        : QStringLiteral("odemeler"),
                          captions);
        applyGridStyle(grid);
        // The type column takes the spare width; the amount and currency columns keep their own
        // widths.
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *show = new QAction(QStringLiteral("Detay Göster"), grid);
        connect(show, &QAction::triggered, this, [this, side] { showDetail(side); });
        auto *print = new QAction(QStringLiteral("Detay Yazdır"), grid);
        // this->print is needed because the local QAction named print hides the member function
        // inside this lambda.
        connect(print, &QAction::triggered, this, [this, side] {
            this->print(side == CashSide::Collections ? CashTypePrint::CollectionsDetail
                                                      : CashTypePrint::PaymentsDetail);
        });
        grid->addActions({show, print});
        connect(grid, &QTableWidget::doubleClicked, this, [this, side] { showDetail(side); });
        layout->addWidget(grid);
        middle->addWidget(box, 1);
        return grid;
    };
    m_collections = gridBox(
        CashSide::Collections, QStringLiteral("Tahsilatlar"),
        {QStringLiteral("Tahsilat Türü"), QStringLiteral("Tahsilat Tutarı"), QStringLiteral("PB")});
    m_payments = gridBox(
        CashSide::Payments, QStringLiteral("Ödemeler"),
        {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Tutarı"), QStringLiteral("PB")});

    auto *commands = new QVBoxLayout;
    addCommand(commands, this, QStringLiteral("Raporu Hazırla"), [this] { prepare(); });
    addCommand(commands, this, QStringLiteral("Tahsilat Detay"),
               [this] { showDetail(CashSide::Collections); });
    addCommand(commands, this, QStringLiteral("Ödeme Detay"),
               [this] { showDetail(CashSide::Payments); });
    commands->addWidget(new QLabel(QStringLiteral("Yazdırma Seçenekleri"), this));
    m_printChoice = new QComboBox(this);
    m_printChoice->setObjectName(QStringLiteral("yazdirmaSecenekleri"));
    m_printChoice->addItems(cashTypePrintChoices());
    commands->addWidget(m_printChoice);
    // The choice's index is cast straight to CashTypePrint, so the order of cashTypePrintChoices
    // must follow the order of the enum's values.
    addCommand(commands, this, QStringLiteral("Yazdır"),
               [this] { print(CashTypePrint(m_printChoice->currentIndex())); });
    commands->addStretch(1);
    addCommand(commands, this, QStringLiteral("Kapat"), [this] {
        // Closing clears the report, so the next time the window opens the grids and totals are
        // blank until it is prepared.
        hide();
        dropSiteState();
    });
    middle->addLayout(commands);
    main->addLayout(middle, 1);
    main->addWidget(new SiteStatusBar(this));
}

void CashTypeReportWindow::setPeriod(const QDate &from, const QDate &to)
{
    m_first->setDate(from);
    m_last->setDate(to);
}

bool CashTypeReportWindow::prepare()
{
    // An incomplete date ends preparing with false and leaves the current report in place.
    if (!m_first->complete() || !m_last->complete())
        return false;
    TwoDatePeriod period;
    period.first = m_first->date();
    period.last = m_last->date();
    // An invalid period gives a warning rather than an error, and the report already shown stays
    // as it is.
    if (const Result checked = period.check(); !checked) {
        m_app.prompt().warning(kCaption, checked.message());
        return false;
    }
    const ResultOf<CashTypeReport> read =
        buildCashTypeReport(m_app.storage().ana(), period.first, period.last,
                            currencyChoice(m_currency->currentText()));
    if (!read) {
        m_app.prompt().error(kCaption, read.message());
        return false;
    }
    // The report is replaced only after a successful read, so a failure keeps the previous grids.
    m_report = read.value();
    fill();
    return true;
}

void CashTypeReportWindow::openForYear(const QDate &today)
{
    // Unlike the constructor's default, this covers the whole year, from 1 January to 31 December.
    setPeriod(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31));
    // When preparing fails, the window is not shown; any message has already been given.
    if (!prepare())
        return;
    show();
    raise();
    activateWindow();
}

void CashTypeReportWindow::fill()
{
    for (const CashSide side : {CashSide::Collections, CashSide::Payments}) {
        QTableWidget *table = grid(side);
        const QList<CashTypeAmount> &lines = m_report.side(side);
        // Row counts follow the report's lines, so grid rows and report lines stay index for
        // index, which currentType relies on.
        table->setRowCount(int(lines.size()));
        for (int r = 0; r < lines.size(); ++r) {
            table->setItem(r, 0, cell(lines.at(r).type));
            table->setItem(r, 1, cell(lines.at(r).amount.toText(), true));
            table->setItem(r, 2, cell(lines.at(r).currency));
        }
        // Selecting the first line gives the detail and detail-print commands a current type
        // without a click.
        if (!lines.isEmpty())
            table->setCurrentCell(0, 0);
    }
    // Without a prepared report the three labels are emptied rather than showing zeros.
    const bool prepared = m_report.from.isValid();
    result(kCollected)->setText(prepared ? currencyAmountsText(m_report.collected()) : QString());
    result(kPaid)->setText(prepared ? currencyAmountsText(m_report.paid()) : QString());
    result(kBalance)->setText(prepared ? currencyAmountsText(m_report.balance()) : QString());
}

QTableWidget *CashTypeReportWindow::grid(CashSide side) const
{
    return side == CashSide::Collections ? m_collections : m_payments;
}

QLabel *CashTypeReportWindow::result(const QString &caption) const
{
    // findChild searches all descendants by object name, and build named the result labels after
    // their captions.
    return findChild<QLabel *>(caption);
}

std::optional<QString> CashTypeReportWindow::currentType(CashSide side) const
{
    const int row = grid(side)->currentRow();
    const QList<CashTypeAmount> &lines = m_report.side(side);
    // Returns nullopt when there is no selection or the row is outside the report's lines.
    if (row < 0 || row >= lines.size())
        return std::nullopt;
    return lines.at(row).type;
}

// The period and currency come from the prepared report, not from the fields, so the detail
// matches what the grids show even if the fields were edited since.
CashTypeDetailRequest CashTypeReportWindow::detailRequest(CashSide side, const QString &type) const
{
    CashTypeDetailRequest request;
    request.side = side;
    request.from = m_report.from;
    request.to = m_report.to;
    request.type = type;
    request.currency = m_report.currency;
    return request;
}

bool CashTypeReportWindow::showDetail(CashSide side)
{
    const std::optional<QString> type = currentType(side);
    // When the callback is unset, or the side has no current type, nothing opens and the result is
    // false.
    CashTypeDetailWindow *window = detailWindow ? detailWindow(side) : nullptr;
    if (!type || !window)
        return false;
    return window->open(detailRequest(side, *type));
}

void CashTypeReportWindow::print(CashTypePrint choice)
{
    // A report that is already prepared is printed as it is, even if the fields have changed
    // since.
    if (!m_report.from.isValid() && !prepare())
        return;
    const auto site = m_outputs.letterhead();
    if (!site)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The three summary choices return from the switch; only the two detail choices fall through
    // to the code below.
    switch (choice) {
    case CashTypePrint::CollectionsSummary:
        m_outputs.present(cashTypeSummaryReport(m_report, CashSide::Collections, *site, now));
        return;
    case CashTypePrint::PaymentsSummary:
        m_outputs.present(cashTypeSummaryReport(m_report, CashSide::Payments, *site, now));
        return;
    case CashTypePrint::Combined:
        m_outputs.present(cashTypeCombinedReport(m_report, *site, now));
        return;
    case CashTypePrint::CollectionsDetail:
    case CashTypePrint::PaymentsDetail:
        break;
    }
    const CashSide side =
        choice == CashTypePrint::CollectionsDetail ? CashSide::Collections : CashSide::Payments;
    const std::optional<QString> type = currentType(side);
    // With no current line on that side, nothing is printed and no message is given.
    if (!type)
        return;
    // The detail rows are read from storage here for the printout alone; no detail window is
    // opened.
    const ResultOf<QList<CashMovementRow>> rows =
        loadCashTypeDetail(m_app.storage().ana(), detailRequest(side, *type));
    if (!rows) {
        m_app.prompt().error(kCaption, rows.message());
        return;
    }
    m_outputs.present(
        cashTypeDetailReport(rows.value(), {side, *type, m_report.from, m_report.to}, *site, now));
}

void CashTypeReportWindow::dropSiteState()
{
    // fill runs on the reset report, so the grids and labels are redrawn from it straight away.
    m_report = CashTypeReport{};
    fill();
}

} // namespace dalvira
