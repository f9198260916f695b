/*
 * Shows the site's flats in one editable grid backed by QuickFlatEntryModel, where a row the user
 * has typed into stays pending in the model until it is stored. storeRow stores a pending row
 * after a site write check. It runs when the cursor leaves a row (currentRowChanged), and through
 * storePendingRow before a reload, an insert, "Detaylı Giriş", close and settlePendingEdit. When a
 * store is refused, the cursor goes back to that row. m_returning keeps the window's own cursor
 * moves from triggering a store. eventFilter maps Enter, Down on the last row, Insert and
 * Ctrl+Delete to their actions, and hideEvent discards a pending row when the window is hidden by
 * anything other than the window system.
 */
#include "flats/import/QuickFlatEntryWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/EntryCellDelegate.h"
#include "common/FailureMessage.h"
#include "common/GridStyle.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "flats/import/EntryGridMoves.h"
#include "flats/import/QuickFlatEntryModel.h"
#include "session/AppContext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace dalvira {

namespace {

using Kind = QuickFlatEntryModel::Kind;

// Looks up the kind in gridColumns() by column number, so the index's column must be within that
// list.
Kind kindOf(const QModelIndex &index)
{
    return QuickFlatEntryModel::gridColumns().at(index.column()).kind;
}

// The cell editors: digits only for the number and the identity numbers (at most 11), amounts
// as typed amounts, telephones through the mask; odd rows light yellow, even rows white.
class QuickEntryDelegate : public EntryCellDelegate
{
public:
    using EntryCellDelegate::EntryCellDelegate;

    // The kind is stored on the editor as a dynamic property because acceptsKey receives only the
    // editor, not the model index.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = EntryCellDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setProperty("kind", int(kindOf(index)));
            if (kindOf(index) == Kind::Phone)
                line->setInputMask(QString::fromLatin1(QuickFlatEntryModel::kPhoneMask));
            if (kindOf(index) == Kind::Identity)
                line->setMaxLength(11);
        }
        return editor;
    }

    // Model row 0 is the first row on screen, which counts as odd from one, so even model rows get
    // kOddRowColor.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        EntryCellDelegate::initStyleOption(option, index);
        option->backgroundBrush =
            index.row() % 2 == 0 ? GridRowDelegate::kOddRowColor : GridRowDelegate::kEvenRowColor;
    }

protected:
    // The kind read back from the editor's property picks the allowed characters. Text, and any
    // kind not listed, accepts every key.
    bool acceptsKey(QWidget *editor, QChar key) const override
    {
        switch (Kind(editor->property("kind").toInt())) {
        case Kind::Number:
        case Kind::Identity:
        case Kind::Phone:
            return key.isDigit();
        case Kind::Amount:
            return key.isDigit() || key == QLatin1Char(',') || key == QLatin1Char('.') ||
                   key == QLatin1Char('-');
        case Kind::Text:
            break;
        }
        return true;
    }
};

} // namespace

// The constructor builds the grid, its delegate and the buttons. The row height is the font height
// plus 8 pixels.
QuickFlatEntryWindow::QuickFlatEntryWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_model(new QuickFlatEntryModel(this)),
      m_grid(new QTableView(this))
{
    setWindowTitle(kWindowCaption);

    auto *heading = new QLabel(kHeading);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);

    m_grid->setModel(m_model);
    auto *cells = new QuickEntryDelegate(m_grid);
    cells->onEnter = [this] { moveOnEnter(false); };
    m_grid->setItemDelegate(cells);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->installEventFilter(this);
    setEnterKeepsFocus(m_grid);
    // Only changes of row are forwarded, so moving between cells of the same row never stores
    // anything.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current.row() != previous.row())
                    currentRowChanged(current, previous);
            });

    auto *commands = new QHBoxLayout;
    const auto add = [&](const QString &caption, std::function<void()> handler) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        b->setMinimumHeight(28);
        b->setMinimumWidth(140);
        connect(b, &QPushButton::clicked, this, std::move(handler));
        m_buttons.insert(caption, b);
        commands->addWidget(b);
    };
    add(QStringLiteral("Detaylı Giriş"), [this] { detailedEntry(); });
    add(QStringLiteral("YARDIM"), [this] { m_app.showHelp(kHelpTopic); });
    commands->addStretch(1);
    add(QStringLiteral("KAPAT"), [this] { closeScreen(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(commands);
    layout->addWidget(new SiteStatusBar(this));
    installEnterMovesFocus(this);
    resize(1300, 700);
}

// When the pending row is refused, the screen is shown without rereading, so the typed row is not
// lost. When the reload fails, the screen is not shown at all. Columns are fitted to their
// contents once, on the first open that has rows.
void QuickFlatEntryWindow::open(qint64 currentHid)
{
    // A row left typed from before is stored before rereading; refused, it stays on screen.
    if (!storePendingRow()) {
        showMaximized();
        raise();
        activateWindow();
        return;
    }
    if (showIfFailed(m_app.prompt(), kCaption, m_model->reload(m_app.storage().ana())))
        return;
    if (!m_columnsFitted && m_model->rowCount() > 0) {
        m_grid->resizeColumnsToContents();
        m_columnsFitted = true;
    }
    // A negative row from rowOfHid is clamped to 0, so the cursor lands on the first row.
    const int row = std::max(0, m_model->rowOfHid(currentHid));
    if (m_model->rowCount() > 0)
        setCurrentCell(row, 0);
    showMaximized();
    raise();
    activateWindow();
    m_grid->setFocus();
}

// A row that is not pending returns true without touching storage. Every warning is shown even
// when the row was stored, and the row is reported as stored only when the result did not fail.
bool QuickFlatEntryWindow::storeRow(int row)
{
    if (!m_model->isPending(row))
        return true;
    if (!m_app.checkSiteWrite(this))
        return false;
    const QuickFlatEntryModel::StoreOutcome outcome = m_model->storeRow(m_app.storage().ana(), row);
    for (const QString &warning : outcome.warnings)
        m_app.prompt().warning(kCaption, warning);
    return !showIfFailed(m_app.prompt(), kCaption, outcome.result);
}

// A focused widget whose parent is the viewport is the open cell editor. Committing and closing it
// first puts the text still being typed into the model before the pending row is looked up. A
// negative pendingRow means there is nothing to store.
bool QuickFlatEntryWindow::storePendingRow()
{
    // What is in an open cell belongs to the row.
    QWidget *editor = QApplication::focusWidget();
    if (editor && editor->parentWidget() == m_grid->viewport()) {
        emit m_grid->itemDelegate()->commitData(editor);
        emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    const int row = m_model->pendingRow();
    return row < 0 || storeRow(row);
}

// Skipped during the window's own moves and on the first current cell, which has no previous row.
// When a pending row is refused, a zero-delay timer puts the cursor back; the rowCount check
// covers rows removed in the meantime.
void QuickFlatEntryWindow::currentRowChanged(const QModelIndex &current,
                                             const QModelIndex &previous)
{
    if (m_returning || !previous.isValid())
        return;
    const int left = previous.row();
    if (!m_model->isPending(left))
        return;
    if (storeRow(left))
        return;
    // Refused: back to the row with what was typed, once the view has finished its move.
    const int column = current.isValid() ? current.column() : 0;
    QTimer::singleShot(0, this, [this, left, column] {
        if (left < m_model->rowCount())
            setCurrentCell(left, column);
    });
}

// The flag is set only for the length of this call. The connection delivers currentChanged
// synchronously, so currentRowChanged sees it and skips storing.
void QuickFlatEntryWindow::setCurrentCell(int row, int column)
{
    m_returning = true;
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_returning = false;
}

// This uses setCurrentIndex, not setCurrentCell, so leaving a row with Enter stores it like any
// other move.
void QuickFlatEntryWindow::moveOnEnter(bool backwards)
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const GridCell next = quickEntryEnterMove(
        {current.row(), current.column()}, m_model->rowCount(), m_model->columnCount(), backwards);
    m_grid->setCurrentIndex(m_model->index(next.row, next.column));
}

// When the last row is new and nothing has been typed into it, Down does nothing, so blank rows do
// not pile up. Otherwise a row is added at the end and the cursor moves there in the same column,
// which stores the row being left. For example, with 10 rows and the cursor on row 9, a new row 10
// is added.
void QuickFlatEntryWindow::moveDownFromLastRow()
{
    const QModelIndex current = m_grid->currentIndex();
    const int last = m_model->rowCount() - 1;
    if (last >= 0 && m_model->isNew(last) && !m_model->isPending(last))
        return;
    const int row = m_model->addRow(m_model->rowCount());
    m_grid->setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : 0));
}

// The position is captured before storing and then clamped to the row count. The new row is
// entered through setCurrentCell, because the row being left has already been stored.
void QuickFlatEntryWindow::insertRow()
{
    const QModelIndex current = m_grid->currentIndex();
    const int at = current.isValid() ? current.row() : m_model->rowCount();
    // The row being left is stored first; a refusal keeps the cursor there.
    if (!storePendingRow())
        return;
    const int row = m_model->addRow(std::min(at, m_model->rowCount()));
    setCurrentCell(row, current.isValid() ? current.column() : 0);
}

// The site write check is asked only for rows that are not new. m_returning stays set during the
// removal, because the view moves its current cell as the row goes, and that move must not store
// anything or lead back to the removed row.
void QuickFlatEntryWindow::deleteCurrentFlat()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    if (m_app.prompt().question(kCaption, kDeleteQuestion) != Answer::Yes)
        return;
    if (!m_model->isNew(current.row()) && !m_app.checkSiteWrite(this))
        return;
    m_returning = true;
    const Result removed = m_model->removeFlat(m_app.storage().ana(), current.row());
    m_returning = false;
    showIfFailed(m_app.prompt(), kCaption, removed);
}

// The hid is taken from the current row after it has been stored, so the flat record opens on that
// flat; the screen then hides.
void QuickFlatEntryWindow::detailedEntry()
{
    if (!storePendingRow())
        return;
    const qint64 hid = m_model->hidAt(m_grid->currentIndex().row());
    if (openFlatRecord)
        openFlatRecord(hid);
    hide();
}

void QuickFlatEntryWindow::closeScreen()
{
    if (!storePendingRow())
        return;
    hide();
}

// Lets SiteBound have a pending row stored before the site changes, using the same path as the
// commands.
bool QuickFlatEntryWindow::settlePendingEdit()
{
    return storePendingRow();
}

// Empties the model, taking any pending row with it.
void QuickFlatEntryWindow::dropSiteState()
{
    m_model->clear();
}

void QuickFlatEntryWindow::hideEvent(QHideEvent *event)
{
    // Hidden another way than by its commands (leaving the site settles the row first): what
    // was not stored goes. A minimised window keeps it.
    const int row = m_model->pendingRow();
    // Spontaneous hides, such as minimising, come from the window system; only hides made by the
    // program discard the pending row.
    if (row >= 0 && !event->spontaneous())
        m_model->discardRow(row);
    QWidget::hideEvent(event);
}

bool QuickFlatEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter) {
            // Shift+Enter moves backwards.
            moveOnEnter(key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            m_grid->currentIndex().row() == m_model->rowCount() - 1) {
            moveDownFromLastRow();
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            insertRow();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            deleteCurrentFlat();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
