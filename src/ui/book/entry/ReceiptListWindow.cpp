/*
 * Lists the stored income or expense receipts (number, date, total and line count), filtered by a
 * date range and a receipt number, and hands a chosen receipt to the entry screen. filter()
 * gathers the fields and the sort order into a ReceiptListFilter; refresh loads rows through
 * loadReceiptList into m_rows, and fillTable redraws the table from them. print also reads m_rows.
 * Header clicks change m_order and m_descending and reload, so the query does the sorting, not the
 * table. Editing opens the receipt in the BookEntryWindow of the same side and hides this list
 * only when that succeeds.
 */
#include "book/entry/ReceiptListWindow.h"

#include "book/TwoDatePeriod.h"
#include "book/entry/BookEntryScreens.h"
#include "book/entry/BookEntryWindow.h"
#include "common/DateEdit.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Indexed by table column, so the order must match the four header labels; sortBy ignores clicks
// outside this range.
const ReceiptListFilter::Order kColumnOrder[] = {
    ReceiptListFilter::Order::Receipt, ReceiptListFilter::Order::Date,
    ReceiptListFilter::Order::Total, ReceiptListFilter::Order::Lines};

QString caption(BookSide side)
{
    return side == BookSide::Income ? QStringLiteral("Gelir Fişleri Listesi")
                                    : QStringLiteral("Gider Fişleri Listesi");
}

} // namespace

QString ReceiptListWindow::screenName(BookSide side)
{
    return side == BookSide::Income ? QStringLiteral("isletmeGelirFisleriF")
                                    : QStringLiteral("isletmeGiderFisleriF");
}

ReceiptListWindow::ReceiptListWindow(AppContext &app, BookSide side, QWidget *parent)
    : QWidget(parent), m_app(app), m_side(side)
{
    setWindowTitle(caption(side));
    auto *heading = new QLabel(caption(side), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    // The range defaults to the whole current year, and the date filter starts on.
    const QDate today = QDate::currentDate();
    m_first = new DateEdit(this);
    m_first->setPrompt(&m_app.prompt());
    m_first->setDate(QDate(today.year(), 1, 1));
    m_last = new DateEdit(this);
    m_last->setPrompt(&m_app.prompt());
    m_last->setDate(QDate(today.year(), 12, 31));
    m_byDate = new QCheckBox(QStringLiteral("Tarih Filtresi"), this);
    m_byDate->setChecked(true);
    m_receipt = new QLineEdit(this);
    // Up to nine digits, so toLongLong in filter() cannot overflow; an empty field reads as 0.
    m_receipt->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_receipt));
    m_receipt->setMaximumWidth(90);

    auto *filters = new QGridLayout;
    filters->addWidget(rightLabel(QStringLiteral("İlk Tarihi"), this), 0, 0);
    filters->addWidget(m_first, 0, 1);
    filters->addWidget(rightLabel(QStringLiteral("Son Tarihi"), this), 0, 2);
    filters->addWidget(m_last, 0, 3);
    filters->addWidget(m_byDate, 0, 4);
    filters->addWidget(rightLabel(QStringLiteral("Fiş No"), this), 0, 5);
    filters->addWidget(m_receipt, 0, 6);
    filters->setColumnStretch(7, 1);

    m_table = new QTableWidget(0, 4, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Fiş No"), QStringLiteral("Fiş Tarihi"),
                                        QStringLiteral("Fiş Toplamı"),
                                        QStringLiteral("Kayıt Sayısı")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    applyGridStyle(m_table);
    // The query sorts on header clicks through sortBy; the table widget's own sorting is never
    // switched on.
    m_table->horizontalHeader()->setSectionsClickable(true);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(column); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { editCurrent(); });
    // The context menu entry does the same as a double click or "Fişi Düzelt".
    auto *edit = new QAction(QStringLiteral("Düzelt"), m_table);
    connect(edit, &QAction::triggered, this, [this] { editCurrent(); });
    m_table->addAction(edit);
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *commands = new QHBoxLayout;
    // Buttons are kept by caption in m_buttons; autoDefault is off so Enter in a field does not
    // press one.
    auto addButton = [&](const QString &text, std::function<void()> run) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        commands->addWidget(b);
        m_buttons.insert(text, b);
    };
    addButton(QStringLiteral("Listeyi Yenile"), [this] { refresh(); });
    addButton(QStringLiteral("Fişi Düzelt"), [this] { editCurrent(); });
    addButton(QStringLiteral("Yazdır"), [this] { print(); });
    commands->addStretch(1);
    // Closing only hides the window; m_rows stays, and open() reloads before showing again.
    addButton(QStringLiteral("KAPAT"), [this] { hide(); });

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(filters);
    outer->addWidget(m_table, 1);
    outer->addLayout(commands);
    outer->addWidget(new SiteStatusBar(this));

    // showReport is a replaceable hook; by default it opens the preview with this window as
    // parent.
    showReport = [this](const Report &report) { ReportPreview::show(report, this); };
    resize(640, 560);
}

ReceiptListFilter ReceiptListWindow::filter() const
{
    ReceiptListFilter f;
    f.byDate = m_byDate->isChecked();
    f.from = m_first->date();
    f.to = m_last->date();
    f.receipt = m_receipt->text().toLongLong();
    f.order = m_order;
    f.descending = m_descending;
    return f;
}

void ReceiptListWindow::open()
{
    refresh();
    showMaximized();
    raise();
    activateWindow();
}

bool ReceiptListWindow::refresh()
{
    const ReceiptListFilter f = filter();
    // Both dates must be valid only while the date filter is on, so a half-typed date does not
    // block a search by receipt number.
    if (f.byDate && (!f.from.isValid() || !f.to.isValid())) {
        m_app.prompt().warning(kCaption, TwoDatePeriod::missingDateMessage());
        return false;
    }
    const auto rows = loadReceiptList(m_app.storage().ana(), m_side, f);
    // When the load fails, m_rows and the table keep their previous contents.
    if (!rows) {
        m_app.prompt().error(kCaption, rows.message());
        return false;
    }
    m_rows = *rows;
    fillTable();
    return true;
}

void ReceiptListWindow::fillTable()
{
    // Setting the count to 0 first drops the old items before the table is sized for the new rows.
    m_table->setRowCount(0);
    m_table->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const ReceiptListRow &row = m_rows.at(r);
        const QStringList cells{QString::number(row.receipt), formatDate(row.date),
                                formatAmount(row.total.toDouble(), kAmountFormat),
                                QString::number(row.lines)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            // The date column is centred, and the number, total and count columns are
            // right-aligned.
            item->setTextAlignment(c == 1 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
    // Selecting the first row lets "Fişi Düzelt" work without a click first.
    if (!m_rows.isEmpty())
        m_table->setCurrentCell(0, 0);
    m_table->resizeColumnsToContents();
}

void ReceiptListWindow::sortBy(int column)
{
    if (column < 0 || column >= int(std::size(kColumnOrder)))
        return;
    const ReceiptListFilter::Order order = kColumnOrder[column];
    // The first click on a column sorts it rising, the next one falling, and so on.
    m_descending = order == m_order ? !m_descending : false;
    m_order = order;
    // The new order is kept even if refresh fails, so the next successful refresh uses it.
    refresh();
}

bool ReceiptListWindow::editCurrent()
{
    const int row = m_table->currentRow();
    // Guards an empty table or no current row.
    if (row < 0 || row >= m_rows.size())
        return false;
    BookEntryWindow *entry = bookEntryWindow(m_app, m_side);
    // When no entry window is found or openReceipt refuses, the list stays open.
    if (!entry || !entry->openReceipt(m_rows.at(row).receipt))
        return false;
    hide();
    return true;
}

bool ReceiptListWindow::print()
{
    Report report;
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    // Each line of the site letterhead becomes a bold page header.
    for (const QString &line : site.lines())
        report.addPageHeaderText(QStringLiteral("site"), line, 9.0, true);
    QString title = caption(m_side);
    const ReceiptListFilter f = filter();
    // The date range goes into the title only while the date filter is on.
    if (f.byDate)
        title += QStringLiteral(" (") + formatDate(f.from) + QStringLiteral(" - ") +
                 formatDate(f.to) + QLatin1Char(')');
    report.addTitleText(QStringLiteral("title"), title, 11.0, true, Qt::AlignCenter);
    report.footerText = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    report.addColumn(QStringLiteral("FİŞ NO"), 1.0, ColumnKind::Integer);
    report.addColumn(QStringLiteral("FİŞ TARİHİ"), 1.0, ColumnKind::Date);
    report.addColumn(QStringLiteral("FİŞ TOPLAMI"), 1.5, ColumnKind::Amount, true);
    report.addColumn(QStringLiteral("KAYIT SAYISI"), 1.0, ColumnKind::Integer);
    // The rows are printed as last loaded, while the title follows the current fields, so filter
    // changes made since the last refresh appear in the title but not in the rows.
    for (const ReceiptListRow &row : std::as_const(m_rows))
        report.addRow({row.receipt, row.date, row.total, row.lines});
    report.summary.totalsCaption = QStringLiteral("TOPLAM");
    if (showReport)
        showReport(report);
    return true;
}

void ReceiptListWindow::dropSiteState()
{
    // Clears both the rows and the table so that a later print or edit cannot reach the previous
    // site's receipts.
    m_rows.clear();
    m_table->setRowCount(0);
}

} // namespace dalvira
