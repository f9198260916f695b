/*
 * Shows one cash register day: the figure labels on the left and the per-currency grid on the
 * right. The constructor makes one bold label per CashFigure and keeps it in m_figures. showDay
 * walks m_figures to set each label's text from the day's totals, refills the grid with the day's
 * lines, and shows or hides the grid. fitAccountHeight runs after each fill, so the grid's fixed
 * height follows its row count.
 */
#include "cash/register/CashBalancePanel.h"

#include "book/reports/ReportScreenParts.h"
#include "common/GridStyle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace dalvira {

namespace {

// Right-aligned, bold, in a sunken panel, and selectable with the mouse but not editable; the
// object name lets the label be found by name.
QLabel *figureLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(130);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

CashBalancePanel::CashBalancePanel(QWidget *parent) : QWidget(parent)
{
    auto *balances = new QGroupBox(this);
    auto *grid = new QGridLayout(balances);
    // Makes the figure's label and files it under the figure so showDay can reach it. It then puts
    // the caption and the label in columns 0 and 1 of the row. A figure added twice would keep
    // only its last label.
    const auto add = [&](QWidget *box, QGridLayout *layout, int row, const QString &text,
                         CashFigure figure, const QString &name) {
        QLabel *value = figureLabel(box, name);
        m_figures.insert(figure, value);
        layout->addWidget(caption(text, box), row, 0);
        layout->addWidget(value, row, 1);
    };
    add(balances, grid, 0, QStringLiteral("GÜN BAŞI KASA MEVCUDU"), CashFigure::Opening,
        QStringLiteral("gunBasi"));
    auto *day = new QGroupBox(QStringLiteral("GÜNE AİT KASA TOPLAMLARI"), balances);
    auto *dayGrid = new QGridLayout(day);
    add(day, dayGrid, 0, QStringLiteral("GİREN PARA"), CashFigure::In, QStringLiteral("giren"));
    add(day, dayGrid, 1, QStringLiteral("ÇIKAN PARA"), CashFigure::Out, QStringLiteral("cikan"));
    add(day, dayGrid, 2, QStringLiteral("GÜN BAKİYE"), CashFigure::Net,
        QStringLiteral("gunBakiye"));
    grid->addWidget(day, 1, 0, 1, 2);
    add(balances, grid, 2, QStringLiteral("GÜN SONU KASA MEVCUDU"), CashFigure::Closing,
        QStringLiteral("gunSonu"));

    // The long captions on two lines, so the amounts keep their room.
    QStringList captions = cashAccountCaptions();
    // Each " Kasa Mevcudu" in a caption becomes a line break followed by "Kasa Mevcudu", so the
    // caption wraps onto two lines.
    for (QString &caption : captions)
        caption.replace(QStringLiteral(" Kasa Mevcudu"), QStringLiteral("\nKasa Mevcudu"));
    m_accounts = newReportGrid(this, QStringLiteral("paraBirimleri"), captions);
    applyGridStyle(m_accounts);
    m_accounts->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The vertical policy is fixed because fitAccountHeight sets the height; with no focus,
    // tabbing skips the grid.
    m_accounts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_accounts->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(balances);
    layout->addWidget(m_accounts, 1, Qt::AlignTop);
    // Starts from an empty day with the grid hidden, so the labels already show what
    // cashFigureText gives for empty totals.
    showDay(CashDay{}, false);
}

void CashBalancePanel::showDay(const CashDay &day, bool accountsShown)
{
    for (auto it = m_figures.cbegin(); it != m_figures.cend(); ++it)
        it.value()->setText(cashFigureText(day.totals, it.key()));

    QList<CashRegisterLine> lines;
    // Only lines dated day.day fill the grid; lines of other dates in day.lines are left out.
    for (const CashRegisterLine &line : day.lines)
        if (line.date == day.day)
            lines << line;
    m_accounts->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList cells = cashAccountCells(lines.at(r));
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment((c >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // setItem deletes any item left in that cell by the previous fill.
            m_accounts->setItem(r, c, item);
        }
    }
    m_accounts->setVisible(accountsShown);
    fitAccountHeight();
}

QString CashBalancePanel::figureText(CashFigure figure) const
{
    return m_figures.value(figure)->text();
}

// One line, two lines, or three and more (then the list scrolls): three heights.
void CashBalancePanel::fitAccountHeight()
{
    // For example, 0 rows gives the height of 1 row, 2 rows the height of 2, and 7 rows the height
    // of 3 with the rest scrolled. The extra 2 pixels come on top of the header, the rows and two
    // frame widths.
    const int shown = std::clamp(m_accounts->rowCount(), 1, 3);
    const int height = m_accounts->horizontalHeader()->sizeHint().height() +
                       shown * m_accounts->verticalHeader()->defaultSectionSize() +
                       2 * m_accounts->frameWidth() + 2;
    m_accounts->setFixedHeight(height);
}

} // namespace dalvira
