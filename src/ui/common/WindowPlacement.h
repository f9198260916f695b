#pragma once

class QScreen;
class QWidget;

namespace dalvira {

// Moves window to the middle of the free area of screen (the window's own screen when none is
// given; nothing happens when there is no screen). A window taller or wider than that area,
// title bar included, is made smaller first, so no part of it is off the screen.
void centreOnScreen(QWidget *window, const QScreen *screen = nullptr);

// How windows come up when called: restored if minimised, in front and active; one that was
// not on the screen yet is shown centred within the free area (one already shown stays where
// the user put it).
void showCentred(QWidget *window);

} // namespace dalvira
