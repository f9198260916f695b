#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QStringList>

namespace dalvira::test {

// A list as text rows: the captions first, then each row's cells. Screen tests compare what a
// grid shows with what the command line prints.
using Table = QList<QStringList>;

// The command line's CSV read back with a plain split: for data whose texts hold no ";" or
// quotes (the demo site's).
inline Table parseCsv(const QString &text)
{
    Table rows;
    for (const QString &line : text.split(QLatin1Char('\n')))
        rows << line.split(QLatin1Char(';'));
    while (!rows.isEmpty() && rows.last() == QStringList{QString()})
        rows.removeLast();
    return rows;
}

// The grid's captions and the display text of every cell.
inline Table shown(const QAbstractItemModel *model)
{
    Table rows;
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    rows << captions;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->data(model->index(r, c)).toString();
        rows << cells;
    }
    return rows;
}

} // namespace dalvira::test
