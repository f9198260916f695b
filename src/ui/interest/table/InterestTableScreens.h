#pragma once

namespace dalvira {

class AppContext;
class InterestTableWindow;

// Registers the monthly interest table "FaizAylikHesaplamaF" and enables the balance list's
// "GENEL DETAY FAİZ RAPORU", which opens it.
void registerInterestTableScreens(AppContext &app);

// The screen (made on first use), or nullptr when it is not registered.
InterestTableWindow *interestTableWindow(AppContext &app);

// "GENEL DETAY FAİZ RAPORU": the balance list rebuilds its "Genel Daire Raporu" list with its
// filters; without a list or without a flat in it the message "Bu raporu sadece "Genel Daire
// Rapor"u üzerinden kullanabilirsiniz." is shown and nothing opens; otherwise the table opens
// at the balance list's report date with the site's monthly rate.
void openInterestTable(AppContext &app);

} // namespace dalvira
