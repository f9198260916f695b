#pragma once

#include "common/Result.h"

#include <QDate>
#include <QString>

namespace dalvira {

class BatchProgress;
class Storage;

struct DemoOptions
{
    int flats = 120;
    int years = 2;
    quint32 seed = 1;
    QDate lastMonth; // the data runs up to and including this month; invalid = current month
    // The last months kept in the cash book as well (see DemoCash); 0 keeps none.
    int cashMonths = 6;
};

struct DemoOutcome
{
    int flats = 0;
    int accrualBatches = 0;
    int movements = 0;
    int payments = 0;
    int bookLines = 0;     // expense and transfer lines of the operating book
    int cashMovements = 0; // movements of the cash book
};

inline constexpr int kDemoMaxFlats = 20000;
inline constexpr int kDemoMaxYears = 30;

// Creates site `code` (listed like one made on the site information screen) and fills it with
// an example site's life: blocks of flats with Turkish owners and residents, some of them sold
// or let during the years, monthly dues charged in one accrual batch per dues year, and the
// payments of the residents (most on time, some late, some stopped, a few in USD), TL payments
// also booked as income of the operating book, and the monthly bills of the complex as its
// expenses (DemoBook). Over its last months (cashMonths) the till keeps a cash book: the
// payments made there, the bills it pays and the cash taken to the bank are stored through the
// cash entry, which writes their ledger and book rows in place of the ones above (DemoCash).
// The same seed and last month give the same data.
// The site's data is written in one transaction before the site is listed (see
// SiteDirectory::createSite): a failure or a cancel through progress leaves nothing, and an
// interrupted run never leaves a listed site half made. The storage stays where it was.
// Refused: a code against the site-code rule, a listed code in any case ("\"KOD\" kodlu site
// zaten kayıtlı."), a data file of the code that is not listed (demoUnlistedFileMessage), and
// counts outside 1..kDemoMaxFlats flats or 1..kDemoMaxYears years.
Result generateDemoSite(Storage &storage, const QString &code, const DemoOptions &options,
                        BatchProgress *progress = nullptr, DemoOutcome *outcome = nullptr);

// How the charges and payments of the flats are written: through the single entry (check and
// save, as typed on its screen) or through prepared statements that write the same rows. Auto
// takes the single entry for sites of up to kDemoSingleEntryFlatYears flat-years.
enum class DemoEntryPath { Auto, SingleEntry, Batch };
inline constexpr int kDemoSingleEntryFlatYears = 2000;
Result generateDemoSite(Storage &storage, const QString &code, const DemoOptions &options,
                        DemoEntryPath path, BatchProgress *progress = nullptr,
                        DemoOutcome *outcome = nullptr);

QString demoSiteExistsMessage(const QString &code);
QString demoUnlistedFileMessage(const QString &code);
QString demoFlatsRangeMessage();
QString demoYearsRangeMessage();

} // namespace dalvira
