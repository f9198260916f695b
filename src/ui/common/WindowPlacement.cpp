#include "common/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace dalvira {

namespace {

// Title bar and borders: known once the window manager has framed the window; before that a
// usual allowance.
QSize frameAllowance(const QWidget *window)
{
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    return frame.width() > 0 || frame.height() > 0 ? frame : QSize(16, 40);
}

} // namespace

void centreOnScreen(QWidget *window, const QScreen *screen)
{
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameAllowance(window);
    const QSize room = area.size() - frame;
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    QRect outer(QPoint(0, 0), window->size() + frame);
    outer.moveCenter(area.center());
    // move() places the frame's corner; never above or left of the free area.
    window->move(qMax(outer.left(), area.left()), qMax(outer.top(), area.top()));
}

void showCentred(QWidget *window)
{
    const bool wasShown = window->isVisible();
    if (window->isMinimized())
        window->showNormal();
    if (!wasShown)
        centreOnScreen(window);
    window->show();
    if (!wasShown)
        centreOnScreen(window);
    window->raise();
    window->activateWindow();
}

} // namespace dalvira
