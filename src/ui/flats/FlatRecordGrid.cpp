/*
 * Wraps a read-only table over FlatRecordGridModel and turns what the user does in it into
 * signals: a double click, Enter or "Detayına Bak" emit flatChosen with the row's hid, while
 * "Yenile" and "Fazla Boşluk Sil" are only passed on. Rows are read through reload, which reports
 * a failed read through the app's prompt and otherwise reselects the given hid. selectFlat stores
 * that hid in m_shown, so sortByColumn can reselect it after reordering. Column order, widths and
 * visibility travel as GridColumnLayout lists keyed by field name, between the header, a default
 * built from fixed widths, and the layout file.
 */
#include "flats/FlatRecordGrid.h"

#include "common/FailureMessage.h"
#include "common/GridStyle.h"
#include "common/Prompt.h"
#include "flats/FlatGridLayout.h"
#include "session/AppContext.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

FlatRecordGrid::FlatRecordGrid(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    m_model = new FlatRecordGridModel(this);
    m_view = new QTableView;
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(22);
    m_view->horizontalHeader()->setSectionsMovable(true);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The view's own key presses pass through eventFilter first, so Enter can choose the current
    // row.
    m_view->installEventFilter(this);
    applyGridStyle(m_view);
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { emit flatChosen(m_model->hidAt(index.row())); });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FlatRecordGrid::sortByColumn);
    auto *details = new QAction(QStringLiteral("Detayına Bak"), m_view);
    connect(details, &QAction::triggered, this, &FlatRecordGrid::chooseCurrentRow);
    auto *refresh = new QAction(QStringLiteral("Yenile"), m_view);
    connect(refresh, &QAction::triggered, this, &FlatRecordGrid::refreshWanted);
    m_removeBlanks = new QAction(QStringLiteral("Fazla Boşluk Sil"), m_view);
    connect(m_removeBlanks, &QAction::triggered, this, &FlatRecordGrid::removeBlanksWanted);
    m_view->addActions({details, refresh, m_removeBlanks});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new QLabel(QStringLiteral("    DAİRE LİSTESİ    (Üyeyi seçmek için fare ile çift "
                                  "tıklayın)")));
    layout->addWidget(m_view);
    // The default layout is applied at once so the header has its widths before any file is read;
    // readColumnLayout may later replace it.
    applyColumnLayout(defaultColumnLayout());
}

bool FlatRecordGrid::reload(qint64 hid)
{
    // showIfFailed has already shown the message under kCaption when it returns true, and the
    // selection is then left untouched.
    if (showIfFailed(m_app.prompt(), kCaption, m_model->reload(m_app.storage().ana())))
        return false;
    selectFlat(hid);
    return true;
}

void FlatRecordGrid::setRestrictions(const FlatRecordGridModel::Restrictions &restrictions)
{
    m_model->setRestrictions(restrictions);
}

void FlatRecordGrid::selectFlat(qint64 hid)
{
    // Stored even when the row is absent, so a later reload selects the flat again once a
    // restriction change brings it back.
    m_shown = hid;
    const int row = m_model->rowOfHid(hid);
    if (row < 0) {
        m_view->clearSelection();
        return;
    }
    // Keeps the column of the current cell; with no current index column() is -1, and max turns it
    // into 0.
    const int column = std::max(0, m_view->currentIndex().column());
    m_view->setCurrentIndex(m_model->index(row, column));
    m_view->scrollTo(m_model->index(row, column));
}

void FlatRecordGrid::clearSelection()
{
    m_view->clearSelection();
}

qint64 FlatRecordGrid::findNextMember(const QString &text) const
{
    const QModelIndex current = m_view->currentIndex();
    // With no current cell the model is given -1, so the search starts before the first row.
    const int row = m_model->findNextMember(current.isValid() ? current.row() : -1, text);
    // The flat of that very row, by its key: a name search must not land on a namesake.
    return row < 0 ? 0 : m_model->hidAt(row);
}

void FlatRecordGrid::sortByColumn(int column)
{
    const auto &columns = FlatRecordGridModel::gridColumns();
    if (column < 0 || column >= columns.size())
        return;
    // The clicked section is a logical index, which matches the order of gridColumns. The
    // direction comes from the session's flatListSort, which advances on each click.
    m_model->setOrder(columns.at(column).sortField, m_app.session().flatListSort.next());
    (void)reload(m_shown); // a failed read has shown its message; the list keeps its rows
}

void FlatRecordGrid::chooseCurrentRow()
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        emit flatChosen(m_model->hidAt(current.row()));
}

bool FlatRecordGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrentRow();
            // Returning true consumes the key, so the view does not act on Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- column layout -----------------------------------------------------------------------

void FlatRecordGrid::readColumnLayout()
{
    // Without the file, the layout already on the header stays.
    if (QFile::exists(flatGridLayoutPath()))
        applyColumnLayout(readFlatGridLayout(flatGridLayoutPath(), defaultColumnLayout()));
}

Result FlatRecordGrid::saveColumnLayout() const
{
    return writeFlatGridLayout(flatGridLayoutPath(), currentColumnLayout());
}

QList<GridColumnLayout> FlatRecordGrid::defaultColumnLayout() const
{
    // Indexed by the logical column, so gridColumns must not have more than these thirteen
    // entries.
    static const int widths[] = {40, 45, 40, 45, 140, 140, 75, 65, 65, 90, 90, 115, 115};
    QList<GridColumnLayout> out;
    const auto &columns = FlatRecordGridModel::gridColumns();
    for (int i = 0; i < columns.size(); ++i)
        out.append({columns.at(i).field, i, widths[i], true});
    return out;
}

QList<GridColumnLayout> FlatRecordGrid::currentColumnLayout() const
{
    QHeaderView *header = m_view->horizontalHeader();
    const auto &columns = FlatRecordGridModel::gridColumns();
    QList<GridColumnLayout> out;
    // Walks the visual positions, so each entry stores where its column now stands. For example,
    // if logical column 4 was dragged to the front, visual 0 gives {field of column 4, 0, its
    // width, visible}.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        out.append({columns.at(logical).field, visual, header->sectionSize(logical),
                    !header->isSectionHidden(logical)});
    }
    return out;
}

void FlatRecordGrid::applyColumnLayout(const QList<GridColumnLayout> &layout)
{
    QHeaderView *header = m_view->horizontalHeader();
    const auto &columns = FlatRecordGridModel::gridColumns();
    for (const GridColumnLayout &c : layout) {
        int logical = -1;
        // Matching by field name lets a stored layout apply whatever its order; fields no longer
        // in the grid are skipped.
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).field == c.field)
                logical = i;
        }
        if (logical < 0)
            continue;
        // Entries are moved in list order. If the positions ascend, each later move lands at or
        // after every column already placed, so none of them is shifted.
        header->moveSection(header->visualIndex(logical), c.position);
        // A width of 0 or less keeps the section's current size.
        if (c.width > 0)
            header->resizeSection(logical, c.width);
        header->setSectionHidden(logical, !c.visible);
    }
}

} // namespace dalvira
