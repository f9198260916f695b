#pragma once

namespace dalvira {

class AppContext;

// The operating book's own screens: the stock types "TstokturuF" with its main-menu command,
// and the two-date dialog "ikitarihF". Call it after registerReferenceScreens: the dialog
// registers its payment-method and currency lists.
void registerBookScreens(AppContext &app);

} // namespace dalvira
