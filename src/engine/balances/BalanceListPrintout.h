#pragma once

#include "balances/BalanceList.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace dalvira {

// Kinds 1 to 4 have a printed list; the pivots of kinds 5 and 6 print nothing.
bool hasBalancePrintout(BalanceListKind kind);

// "31.01.2024 TARİHLİ ÜYE HESAP BAKİYELERİ - USD" with the "PB" restriction ticked on USD,
// "... - TÜM PB" without it.
QString balancePrintoutTitle(const QDate &reportDate, const ListRestriction &currency);

// The printed list ("CARİ HESAPLARI YAZDIR") of a list of kinds 1 to 4: the site's name with
// the print date and time, its address and telephone, the title, then the kind's columns with
// "NAKLİ YEKÜN" under the headings of every page, "SAYFA TOPLAMI" and "GENEL TOPLAM" at every
// foot and "TOPLAM" after the last row. Every sum is kept per currency: a list holding TL and
// USD rows prints one line of each of those for each currency. Total rows of the list are not
// printed (the list is built without them). nullopt for kinds 5 and 6.
std::optional<Report> balanceListReport(const BalanceList &list, const ListRestriction &currency,
                                        const SiteLetterhead &site, const QDateTime &printedAt);

} // namespace dalvira
