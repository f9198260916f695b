/*
 * Makes Enter act as Tab across a screen, and in item views moves the current cell along the rows.
 * installEnterMovesFocus puts one EnterFocusFilter on the screen; it installs itself on every
 * descendant that is not a window, and on each child added later, and turns an unmodified Enter on
 * the focused widget into a Tab sent to that widget. Item views, text edits and widgets marked
 * through setEnterKeepsFocus keep their own Enter. installEnterMovesAlongRows gives a view a
 * filter that calls moveAlongRow. Both filters are children of what they watch, so they are
 * deleted with it.
 */
#include "EnterMovesFocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace dalvira {

namespace {

// The mark counts on the widget itself and on any of its ancestors up to its window.
const char *const kKeepsProperty = "dalviraEnterKeepsFocus";

// Walks from the widget up to its window: a marked ancestor or any item-view ancestor, such as a
// cell editor's table, keeps Enter. Text edits keep it only when they are the widget itself.
bool keepsOwnEnter(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kKeepsProperty).toBool())
            return true;
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

class EnterFocusFilter : public QObject
{
public:
    explicit EnterFocusFilter(QWidget *screen) : QObject(screen), m_screen(screen)
    {
        watch(screen);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // New children are watched as soon as they are added; false lets the event carry on as
        // usual.
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                watch(static_cast<QWidget *>(child));
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Any modifier other than the keypad one lets the key through, so keypad Enter moves focus
        // but Ctrl+Enter does not.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // The key reaches the focused widget first; its parents only see it when passed on.
        if (!widget->hasFocus() || keepsOwnEnter(widget))
            return false;
        // A message box, file dialog or menu opened from the screen is a window of its own
        // whose Enter answers it. Checked here, at the key: when such a child is added it is
        // not yet known to be a window.
        if (widget->window() != m_screen->window())
            return false;
        // The Tab sent here passes through this filter again but is ignored, since it is not
        // Enter; the widget's usual Tab handling then moves focus, and true swallows the Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &tab);
        return true;
    }

private:
    // Child windows are skipped when walking the tree; the key check also rejects any widget whose
    // window differs.
    void watch(QWidget *widget)
    {
        widget->installEventFilter(this);
        for (QObject *child : widget->children()) {
            if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
                watch(static_cast<QWidget *>(child));
        }
    }

    QWidget *m_screen;
};

class EnterAlongRowsFilter : public QObject
{
public:
    explicit EnterAlongRowsFilter(QAbstractItemView *view) : QObject(view), m_view(view)
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only keys sent to the view itself are handled; keys aimed at its children pass through.
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Shift moves backwards; other modifiers are not checked, so Ctrl+Enter also moves.
        moveAlongRow(m_view, key->modifiers() & Qt::ShiftModifier);
        return true;
    }

private:
    QAbstractItemView *m_view;
};

} // namespace

QObject *installEnterMovesAlongRows(QAbstractItemView *view)
{
    return new EnterAlongRowsFilter(view);
}

// Moving past the last column goes to column 0 of the next row, and backwards from column 0 goes
// to the previous row's last column; with 3 columns, (1,2) moves to (2,0). At the last cell going
// forward, or at (0,0) going back, nothing changes. Without a current index the move starts from
// (0,0), so the first Enter lands on (0,1). Only the model's top-level rows are counted.
void moveAlongRow(QAbstractItemView *view, bool backwards)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    if (rows == 0 || columns == 0)
        return;
    QModelIndex index = view->currentIndex();
    int row = index.isValid() ? index.row() : 0;
    int column = index.isValid() ? index.column() : 0;
    if (backwards) {
        if (--column < 0) {
            if (row == 0)
                return;
            --row;
            column = columns - 1;
        }
    } else if (++column >= columns) {
        if (row == rows - 1)
            return;
        ++row;
        column = 0;
    }
    index = model->index(row, column);
    view->setCurrentIndex(index);
    view->scrollTo(index);
}

QObject *installEnterMovesFocus(QWidget *screen)
{
    return new EnterFocusFilter(screen);
}

void setEnterKeepsFocus(QWidget *widget, bool keeps)
{
    widget->setProperty(kKeepsProperty, keeps);
}

} // namespace dalvira
