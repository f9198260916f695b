/*
 * Prepares the benchmark's program folder and its site. prepareFolder resolves the folder to an
 * absolute path, creates it, lays it out from the build's program directory and makes it the
 * program folder. prepareSite deletes the site when regeneration is asked for, and generates it
 * through the demo generator when its data file is missing, timing the run and copying the counts
 * into preparation. It then selects the site if another one is open and adds the expense book,
 * cash book and supplier ledger in that order, each filling only an empty table. The cash book and
 * supplier ledger are built from the expense lines the first step writes, so that order must hold.
 */
#include "BenchSite.h"

#include "BenchBook.h"
#include "BenchCash.h"
#include "BenchSuppliers.h"
#include "common/BatchProgress.h"
#include "demo/DemoGenerator.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace dalvira::bench {

namespace {

// Generation takes a while; a line on stderr every tenth of the way shows it is moving.
class ConsoleProgress : public BatchProgress
{
public:
    void start(const QString &statusText, const QString &, int total, bool) override
    {
        m_total = total;
        m_shown = -1;
        m_err << "  " << statusText << " (" << total << ")\n";
        m_err.flush();
    }
    void step(int position, int, int) override
    {
        // A total of zero or less would divide by zero below, so no percentage is shown then.
        if (m_total <= 0)
            return;
        // Widened to 64 bits before multiplying so a large position times 10 cannot overflow int;
        // position 1,500 of 3,000 gives tenth 5, printed as "50%".
        const int tenth = int(qint64(position) * 10 / m_total);
        // Only a change of tenth prints, so frequent steps give one line per tenth reached rather
        // than one per step.
        if (tenth != m_shown) {
            m_shown = tenth;
            m_err << "  " << tenth * 10 << "%\n";
            m_err.flush();
        }
    }
    // Generation run from the console is never cancelled.
    bool cancelRequested() const override { return false; }
    void finish(const QString &endText) override
    {
        if (!endText.isEmpty())
            m_err << "  " << endText << '\n';
        m_err.flush();
    }

private:
    QTextStream m_err{stderr};
    int m_total = 0;
    int m_shown = -1;
};

Result removeSite(Storage &storage, const QString &code)
{
    SiteDirectory directory(storage);
    if (const auto site = directory.findByCode(code)) {
        if (Result r = directory.deleteSite(site->key, true); !r)
            return r;
    }
    // Files left without a list row would make the generator refuse the code.
    for (const QString &path : {Storage::siteDataPath(code), Storage::siteCashPath(code)}) {
        // A missing file is not an error; only a file that exists and cannot be removed fails the
        // call.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return Result::failure(QStringLiteral("%1 silinemedi.").arg(path));
    }
    return Result::success();
}

} // namespace

Result prepareFolder(const QString &folder)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    if (!QDir().mkpath(absolute))
        return Result::failure(QStringLiteral("%1 klasörü oluşturulamadı.").arg(absolute));
    if (Result r = layOutProgramFolder(absolute, QStringLiteral(DALVIRA_PROGRAM_DIR)); !r)
        return r;
    setProgramFolder(absolute);
    return Result::success();
}

Result prepareSite(Storage &storage, bool regenerate, SitePreparation &preparation)
{
    const QString code = QString::fromLatin1(kSiteCode);
    // Reset so a run that reuses an existing site reports generated as false and every count as
    // zero.
    preparation = {};
    if (regenerate) {
        if (Result r = removeSite(storage, code); !r)
            return r;
    }
    if (!QFileInfo::exists(Storage::siteDataPath(code))) {
        // A site listed without its data file would be refused by the generator.
        if (Result r = removeSite(storage, code); !r)
            return r;
        DemoOptions options;
        options.flats = kSiteFlats;
        options.years = kSiteYears;
        options.seed = 1;
        // The cash book of all ten years is written set-based afterwards (addCashBook).
        options.cashMonths = 0;
        DemoOutcome outcome;
        ConsoleProgress progress;
        QElapsedTimer timer;
        timer.start();
        if (Result r = generateDemoSite(storage, code, options, &progress, &outcome); !r)
            return r;
        // nsecsElapsed is in nanoseconds; dividing by a million gives milliseconds.
        preparation.generationMs = double(timer.nsecsElapsed()) / 1e6;
        preparation.generated = true;
        preparation.flats = outcome.flats;
        preparation.movements = outcome.movements;
        preparation.payments = outcome.payments;
        preparation.accrualBatches = outcome.accrualBatches;
    }
    // Switches only when storage's current site differs, so an already open site is not
    // reselected.
    if (storage.siteCode() != code) {
        if (Result r = storage.selectSite(code); !r)
            return r;
    }
    if (Result r = addBookExpenses(storage.ana(), kSiteFlats, preparation.bookExpenses); !r)
        return r;
    if (Result r = addCashBook(storage.ana(), preparation.cashMovements); !r)
        return r;
    return addSupplierLedger(storage.ana(), preparation.supplierMovements);
}

} // namespace dalvira::bench
