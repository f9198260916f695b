#pragma once

class QAbstractItemView;
class QObject;
class QWidget;

namespace dalvira {

// In an entry screen Enter moves the focus on like Tab and never presses a button. Multi-line
// text fields, grids (and editors open inside them) keep their own Enter; so does a widget
// marked with setEnterKeepsFocus. Widgets added to the screen later are covered too.
// Returns the filter, owned by the screen.
QObject *installEnterMovesFocus(QWidget *screen);

// In a read-only grid Enter moves the current cell to the next column, from the last column to
// the first of the next row; Shift+Enter goes back the same way. The first and last cells stay.
// Returns the filter, owned by the view.
QObject *installEnterMovesAlongRows(QAbstractItemView *view);
// The move itself, for a screen that handles the key on its own.
void moveAlongRow(QAbstractItemView *view, bool backwards);

// For a field whose Enter runs the screen's own command (a search box, a password field).
void setEnterKeepsFocus(QWidget *widget, bool keeps = true);

} // namespace dalvira
