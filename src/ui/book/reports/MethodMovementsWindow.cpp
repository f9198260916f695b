/*
 * Shows one payment method's movement report in a grid under a heading and a period label, and
 * sends it to print or to a spreadsheet file. open stores the movements and fills the grid from
 * them. print and exportSheet both read the open site's letterhead through ReportOutputs first,
 * and stop when that fails. dropSiteState stores an empty MethodMovements and refills, which
 * clears the labels and leaves the grid with no rows, because fill treats an invalid from date as
 * nothing to show.
 */
#include "book/reports/MethodMovementsWindow.h"

#include "book/reports/MethodMovementsPrint.h"
#include "book/reports/ReportScreenParts.h"
#include "common/GridStyle.h"
#include "common/SiteStatusBar.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Giren, Çıkan and Bakiye.
bool isAmountColumn(int column)
{
    // Columns are counted from 0, so these are the sixth to eighth captions of
    // methodMovementsCaptions; fill right-aligns them and left-aligns every other column.
    return column >= 5 && column <= 7;
}

} // namespace

MethodMovementsWindow::MethodMovementsWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_outputs(app, this)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Raporlama - Ödeme Şekli Detay"));
    auto *main = new QVBoxLayout(this);
    const ReportHeading heading = addReportHeading(main, this);
    m_heading = heading.title;
    m_period = heading.period;
    m_grid = newReportGrid(this, QStringLiteral("hareketListesi"), methodMovementsCaptions());
    // The bold test reads m_grid's row count when it runs, not when the style is set, so the last
    // row stays bold after fill changes the number of rows.
    applyGridStyle(m_grid, [this](const QModelIndex &index) {
        // The opening and the total row are drawn bold.
        return index.row() == 0 || index.row() == m_grid->rowCount() - 1;
    });

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    auto *commands = new QVBoxLayout;
    addCommand(commands, this, QStringLiteral("Yazdır"), [this] { print(); });
    addCommand(commands, this, QStringLiteral("Excel"), [this] { exportSheet(); });
    commands->addStretch(1);
    addCommand(commands, this, QStringLiteral("Kapat"), [this] { hide(); });
    middle->addLayout(commands);
    main->addLayout(middle, 1);
    main->addWidget(new SiteStatusBar(this));
    resize(1250, 620);
}

void MethodMovementsWindow::open(const MethodMovements &movements)
{
    m_movements = movements;
    fill();
    // Raising and activating after showMaximized brings a window that is already open behind
    // others to the front.
    showMaximized();
    raise();
    activateWindow();
}

QString MethodMovementsWindow::headingText() const
{
    return m_heading->text();
}

QString MethodMovementsWindow::periodText() const
{
    return m_period->text();
}

void MethodMovementsWindow::fill()
{
    // An invalid from date marks an empty MethodMovements, such as the one dropSiteState leaves,
    // and the heading, period and grid are cleared instead of being built from it.
    const bool any = m_movements.from.isValid();
    m_heading->setText(any ? methodMovementsMethodText(m_movements) : QString());
    m_period->setText(any ? methodMovementsPeriodText(m_movements) : QString());
    const QList<QStringList> rows = any ? methodMovementsGrid(m_movements) : QList<QStringList>{};
    // Setting the row count first drops the rows of the previous report. A row shorter than the
    // captions leaves its remaining cells empty.
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).at(c));
            item->setTextAlignment((isAmountColumn(c) ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    // Columns are sized only after every item is set, so the widths fit the new report.
    m_grid->resizeColumnsToContents();
}

void MethodMovementsWindow::print()
{
    // When the letterhead cannot be read, nothing is shown beyond the error message that
    // ReportOutputs already gave.
    if (const auto site = m_outputs.letterhead())
        m_outputs.present(methodMovementsReport(m_movements, *site, QDateTime::currentDateTime()));
}

bool MethodMovementsWindow::exportSheet()
{
    const auto site = m_outputs.letterhead();
    if (!site)
        return false;
    // site is captured by reference, and ReportOutputs::exportSheet calls write before it returns,
    // so site is still alive during the write.
    return m_outputs.exportSheet(QStringLiteral("HareketRaporu"), [&](const QString &path) {
        return writeMethodMovementsExport(path, m_movements, *site);
    });
}

QPushButton *MethodMovementsWindow::button(const QString &caption) const
{
    // addCommand names each button after its caption, so only "Yazdır", "Excel" and "Kapat" are
    // found here; any other caption gives nullptr.
    return findChild<QPushButton *>(caption);
}

void MethodMovementsWindow::dropSiteState()
{
    m_movements = MethodMovements{};
    fill();
}

} // namespace dalvira
