/*
 * Builds the heading row and the grid that the book's report screens share. Both helpers create
 * their widgets with the given parent and leave the filling of text and rows to the caller. The
 * object names "baslik" and "raporTarihi" let the labels be found by name.
 */
#include "book/reports/ReportScreenParts.h"

#include "common/GridStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace dalvira {

ReportHeading addReportHeading(QBoxLayout *layout, QWidget *parent)
{
    ReportHeading heading;
    heading.title = new QLabel(parent);
    heading.title->setObjectName(QStringLiteral("baslik"));
    QFont font = heading.title->font();
    font.setBold(true);
    // The title is 1.4 times the label's default point size; for example, 10 points becomes 14.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading.title->setFont(font);
    heading.period = new QLabel(parent);
    heading.period->setObjectName(QStringLiteral("raporTarihi"));
    auto *row = new QHBoxLayout;
    row->addWidget(heading.title);
    row->addStretch(1);
    row->addWidget(heading.period);
    layout->addLayout(row);
    return heading;
}

QTableWidget *newReportGrid(QWidget *parent, const QString &name, const QStringList &captions)
{
    // The grid starts with no rows and one column per caption, and callers set the row count when
    // they fill it.
    auto *grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // Rows are the font's line height plus 6 pixels; a 16-pixel font gives 22-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

} // namespace dalvira
