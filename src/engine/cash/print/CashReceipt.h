#pragma once

#include "cash/entry/CashEntry.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace dalvira {

// The two layouts of a cash movement's receipt: one form on a full A4 page ("YAZDIR"), or two
// copies on one A4 sheet to be cut in half, "ASIL" above and "SURET" below ("Yarım Sayfa
// Yazdır", and the daily register's "Tahsilat/Tediye Mkb.").
enum class CashReceiptLayout { FullPage, HalfPage };

// Which form a movement prints: "TAHSİLAT MAKBUZU" for money in, "TEDİYE MAKBUZU" for money
// out; nothing for a movement without an amount (the same on both layouts: an amount is
// either above 0 or not there at all).
enum class CashReceiptKind { Collection, Payment };
std::optional<CashReceiptKind> cashReceiptKind(const CashMovement &movement);

// The receipt of one movement on its layout, headed by the site's letterhead; printedAt gives
// the time printed beside the movement's date. nullopt when the movement has nothing to print.
std::optional<Report> cashReceiptReport(const CashMovement &movement, CashReceiptLayout layout,
                                        const SiteLetterhead &site, const QDateTime &printedAt);

// Refusal text of a receipt asked for a movement that is not stored as shown.
QString unsavedReceiptMessage();

} // namespace dalvira
