/*
 * Shows the cash movements of a period chosen in the two-date dialog as a coloured grid, with
 * opening, in, out, net and closing figures beneath it, and prints or exports the same data.
 * prepare reads the movements for the period and filter and stores both; fill then writes the
 * labels and rows from them. A failed read leaves the earlier contents in place. build creates the
 * figure labels under names that fill looks up, so the two must use the same names. Editing a row
 * goes to openEntry, hiding calls tableHidden, and either hook may be empty.
 */
#include "cash/reports/CashTwoDateTableWindow.h"

#include "book/TwoDateDialog.h"
#include "book/reports/ReportScreenParts.h"
#include "cash/reports/CashReportSheets.h"
#include "cash/reports/CashTwoDateReports.h"
#include "cash/reports/CashTwoDateTable.h"
#include "common/Formats.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"

#include <QAction>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// The background is set only when the row colours give a valid one; the text colour is always set.
QTableWidgetItem *cell(const QString &text, const CashRowColours &colours,
                       Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    if (colours.background.isValid())
        item->setBackground(colours.background);
    item->setForeground(colours.text);
    return item;
}

// A zero side gives an empty cell, so each row shows money only in the column that has it.
QString sideText(Money amount)
{
    return amount.isZero() ? QString() : formatAmount(amount.toDouble(), kAmountFormatNoZero);
}

QLabel *namedLabel(QWidget *parent, const QString &name, bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

CashTwoDateTableWindow::CashTwoDateTableWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_outputs(app, this)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Kasa İki Tarih Arası Rapor"));
    build();
    resize(1280, 680);
}

void CashTwoDateTableWindow::build()
{
    auto *main = new QVBoxLayout(this);
    QLabel *title = namedLabel(this, QStringLiteral("title"), true);
    QFont large = title->font();
    large.setPointSizeF(large.pointSizeF() * 1.3);
    title->setFont(large);
    main->addWidget(title);

    // Columns 3 and 4 are the money columns that fill right-aligns; the texts in fill must keep
    // this order.
    m_grid =
        newReportGrid(this, QStringLiteral("hareketler"),
                      {QStringLiteral("Tarih"), QStringLiteral("Belge"), QStringLiteral("Açıklama"),
                       QStringLiteral("Giren Para"), QStringLiteral("Çıkan Para"),
                       QStringLiteral("PB"), QStringLiteral("Ödeme Şekli"),
                       QStringLiteral("İşlem Türü"), QStringLiteral("Üye Adı Soyadı")});
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *edit = new QAction(QStringLiteral("İşlemi Düzeltt"), m_grid);
    connect(edit, &QAction::triggered, this, [this] { editCurrent(); });
    m_grid->addAction(edit);
    // The context action and a double click both edit the current row.
    connect(m_grid, &QTableWidget::doubleClicked, this, [this] { editCurrent(); });

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    auto *commands = new QVBoxLayout;
    addCommand(commands, this, QStringLiteral("YAZDIR"), [this] { print(); });
    addCommand(commands, this, QStringLiteral("Excel"), [this] { exportSheet(); });
    commands->addStretch(1);
    addCommand(commands, this, QStringLiteral("KAPAT"), [this] { hide(); });
    middle->addLayout(commands);
    main->addLayout(middle, 1);

    // The balances under the grid: caption, amount (one line per currency with "Hepsi").
    auto *balances = new QGridLayout;
    // Adds a bold caption in column 0 and a right-aligned value in column 1 of the given row. The
    // opening caption starts empty because fill writes it.
    const auto pair = [&](int row, const QString &captionName, const QString &caption,
                          const QString &valueName) {
        QLabel *captionLabel = namedLabel(this, captionName, true);
        captionLabel->setText(caption);
        captionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QLabel *value = namedLabel(this, valueName, true);
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        value->setMinimumWidth(140);
        balances->addWidget(captionLabel, row, 0);
        balances->addWidget(value, row, 1);
    };
    pair(0, QStringLiteral("openingCaption"), QString(), QStringLiteral("opening"));
    pair(1, QStringLiteral("inCaption"), QStringLiteral("DÖNEM GİREN PARA"), QStringLiteral("in"));
    pair(2, QStringLiteral("outCaption"), QStringLiteral("DÖNEM ÇIKAN PARA"),
         QStringLiteral("out"));
    pair(3, QStringLiteral("netCaption"), QStringLiteral("DÖNEM BAKİYE"), QStringLiteral("net"));
    pair(4, QStringLiteral("closingCaption"), QStringLiteral("DÖNEM SONU KASA MEVCUDU"),
         QStringLiteral("closing"));
    // The closing date sits in column 2 of the closing row; the stretch in column 3 keeps the
    // figures packed to the left.
    balances->addWidget(namedLabel(this, QStringLiteral("closingDate"), true), 4, 2);
    balances->setColumnStretch(3, 1);
    main->addLayout(balances);
    main->addWidget(new SiteStatusBar(this));
}

// Returns nullptr for an unknown name, and fill uses the result without checking, so every name
// fill uses must be created in build.
QLabel *CashTwoDateTableWindow::label(const QString &name) const
{
    return findChild<QLabel *>(name);
}

// On a failed read, the result is returned before m_period or m_movements change, so the shown
// table stays as it was. On success, the window is filled and brought to the front maximised.
Result CashTwoDateTableWindow::prepare(const TwoDatePeriod &period)
{
    const CashRegisterFilter filter =
        CashRegisterFilter::fromChoices(period.method, period.currency);
    const ResultOf<CashPeriodMovements> read =
        buildCashPeriodMovements(m_app.storage().ana(), period.first, period.last, filter);
    if (!read)
        return read.result();
    m_period = period;
    m_movements = read.value();
    fill();
    showMaximized();
    raise();
    activateWindow();
    return Result::success();
}

// Repeats prepare with the dialog's current period; a failure is shown as an error message.
void CashTwoDateTableWindow::prepareAgain()
{
    if (TwoDateDialog *dialog = twoDateDialog(m_app))
        if (const Result r = prepare(dialog->period()); !r)
            m_app.prompt().error(kCaption, r.message());
}

void CashTwoDateTableWindow::fill()
{
    // Movements without a valid from, such as the empty set dropSiteState leaves, mean nothing is
    // prepared, so every label is blanked.
    const bool prepared = m_movements.from.isValid();
    const CashTableLabels labels = cashTableLabels(m_movements, m_period.currency);
    label(QStringLiteral("title"))->setText(prepared ? labels.title : QString());
    label(QStringLiteral("openingCaption"))->setText(prepared ? labels.openingCaption : QString());
    label(QStringLiteral("opening"))->setText(prepared ? labels.opening : QString());
    label(QStringLiteral("in"))->setText(prepared ? labels.in : QString());
    label(QStringLiteral("out"))->setText(prepared ? labels.out : QString());
    label(QStringLiteral("net"))->setText(prepared ? labels.net : QString());
    label(QStringLiteral("closing"))->setText(prepared ? labels.closing : QString());
    label(QStringLiteral("closingDate"))->setText(prepared ? labels.closingDate : QString());

    m_grid->setRowCount(int(m_movements.rows.size()));
    for (int r = 0; r < m_movements.rows.size(); ++r) {
        const CashMovementRow &row = m_movements.rows.at(r);
        const CashRowColours colours = cashTableRowColours(row);
        const QStringList texts{formatDate(row.date), row.documentNumber, row.description,
                                sideText(row.in),     sideText(row.out),  row.currency,
                                row.method,           row.type,           row.memberName};
        for (int c = 0; c < texts.size(); ++c)
            m_grid->setItem(
                r, c,
                cell(texts.at(c), colours, c == 3 || c == 4 ? Qt::AlignRight : Qt::AlignLeft));
        // The nid is kept on the first cell; editCurrent reads the row by index from m_movements
        // instead.
        m_grid->item(r, 0)->setData(Qt::UserRole, row.nid);
    }
    // Columns are refitted on every fill, so widths the user set do not last.
    m_grid->resizeColumnsToContents();
    if (!m_movements.rows.isEmpty())
        m_grid->setCurrentCell(0, 0);
}

// Does nothing until a period is prepared or when there is no letterhead.
void CashTwoDateTableWindow::print()
{
    if (!m_movements.from.isValid())
        return;
    const auto site = m_outputs.letterhead();
    if (!site)
        return;
    m_outputs.present(cashMovementsReport(m_movements, true, *site, QDateTime::currentDateTime()));
}

// The object name, kName, is used as the sheet name. The result is false without a letterhead and
// otherwise whatever exportSheet returns.
bool CashTwoDateTableWindow::exportSheet()
{
    const auto site = m_outputs.letterhead();
    if (!site)
        return false;
    return m_outputs.exportSheet(objectName(), [&](const QString &path) {
        return writeCashTableSheet(path, m_movements, *site);
    });
}

// The grid row index matches m_movements.rows because fill writes them in the same order. The
// row's own day, currency and method are passed as the entry's filters, and the opening is marked
// as coming from this table.
void CashTwoDateTableWindow::editCurrent()
{
    const int row = m_grid->currentRow();
    if (!openEntry || row < 0 || row >= m_movements.rows.size())
        return;
    const CashMovementRow &movement = m_movements.rows.at(row);
    if (movement.nid <= 0)
        return;
    CashEntryOpening opening;
    opening.nid = movement.nid;
    opening.day = movement.date;
    opening.currencyFilter = movement.currency;
    opening.methodFilter = movement.method;
    opening.fromTwoDateTable = true;
    openEntry(opening);
}

// The hook runs before the base handler.
void CashTwoDateTableWindow::hideEvent(QHideEvent *event)
{
    if (tableHidden)
        tableHidden();
    QWidget::hideEvent(event);
}

// The empty period and movements make fill blank the labels and set the grid to zero rows.
void CashTwoDateTableWindow::dropSiteState()
{
    m_period = TwoDatePeriod{};
    m_movements = CashPeriodMovements{};
    fill();
}

} // namespace dalvira
