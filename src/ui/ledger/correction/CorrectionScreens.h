#pragma once

#include <QtGlobal>

namespace dalvira {

class AppContext;
class MovementCorrectionWindow;
class MovementRenameWindow;

// The movement correction and the moving of movements to another name, opened from the account
// statement; after either the statement and a shown balance list are read again.
void registerCorrectionScreens(AppContext &app);

MovementCorrectionWindow *movementCorrectionWindow(AppContext &app);
MovementRenameWindow *movementRenameWindow(AppContext &app);

} // namespace dalvira
