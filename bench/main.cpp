// dalvira-bench: times the ledger's heavy operations on a generated site of 3,000 flats and ten
// years of movements, each beside raw SQLite doing the least work that gives the same answer on
// the same file, and prints one line per operation and the peak memory.
//   dalvira-bench [--folder KLASÖR] [--regenerate] [--runs N]
// Exit code 0 when every operation ran; a missed target is reported on its line, not by the
// exit code.

#include "BenchSite.h"
#include "Measurement.h"
#include "Operations.h"
#include "RawSqlite.h"
#include "storage/Storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <stdexcept>

using namespace dalvira;
using namespace dalvira::bench;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
// Bad options end with 2, a failed step with 1.
constexpr int kExitUsage = 2;

struct Options
{
    // The default folder is fixed at build time by DALVIRA_BENCH_DATA_DIR.
    QString folder = QStringLiteral(DALVIRA_BENCH_DATA_DIR);
    bool regenerate = false;
    int runs = 3;
};

void printUsage(QTextStream &err)
{
    err << "Kullanım: dalvira-bench [--folder KLASÖR] [--regenerate] [--runs N]\n"
        << "  --folder KLASÖR  sitenin tutulduğu program klasörü (varsayılan "
        << QDir::toNativeSeparators(QStringLiteral(DALVIRA_BENCH_DATA_DIR)) << ")\n"
        << "  --regenerate     BENCH sitesini silip yeniden üretir\n"
        << "  --runs N         her işlem N kez ölçülür, en iyisi yazılır (varsayılan 3)\n";
    err.flush();
}

// 0 when the options were read; otherwise the exit code.
int readOptions(const QStringList &args, Options &options, QTextStream &err)
{
    // Options may come in any order; a later --folder or --runs overrides an earlier one.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--regenerate")) {
            options.regenerate = true;
        } else if (arg == QLatin1String("--folder") && i + 1 < args.size()) {
            options.folder = args[++i];
        } else if (arg == QLatin1String("--runs") && i + 1 < args.size()) {
            bool ok = false;
            options.runs = args[++i].toInt(&ok);
            // A value that is not a number, or is below 1, is refused: --runs 0 or --runs abc both
            // exit with 2.
            if (!ok || options.runs < 1) {
                err << "--runs en az 1 olmalı.\n";
                return kExitUsage;
            }
        } else {
            printUsage(err);
            // --help and -h return -1, which main turns into exit 0 after the usage text; any
            // other unknown argument gives 2.
            return arg == QLatin1String("--help") || arg == QLatin1String("-h") ? -1 : kExitUsage;
        }
    }
    return kExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    Options options;
    // app.arguments() begins with the program path, so mid(1) drops it before parsing.
    if (const int code = readOptions(app.arguments().mid(1), options, err); code != kExitOk)
        return code < 0 ? kExitOk : code;

    // The folder, the storage and the site are prepared in this order; each failure is printed and
    // ends the program with 1 before any timing.
    if (Result r = prepareFolder(options.folder); !r) {
        err << r.message() << '\n';
        return kExitFailed;
    }
    Storage storage;
    if (Result r = storage.open(); !r) {
        err << r.message() << '\n';
        return kExitFailed;
    }
    SitePreparation site;
    if (Result r = prepareSite(storage, options.regenerate, site); !r) {
        err << r.message() << '\n';
        return kExitFailed;
    }

    try {
        // The raw connection opens only after prepareSite, since it opens the data file read-write
        // without creating it.
        RawDatabase raw(
            QFile::encodeName(Storage::siteDataPath(QString::fromLatin1(kSiteCode))).toStdString());
        // The cash file is attached as kasa so that the baselines reach its tables through the
        // same connection.
        raw.attachCashFile(
            QFile::encodeName(Storage::siteCashPath(QString::fromLatin1(kSiteCode))).toStdString());
        // The facts are read once; the statement and cash-save measurements both use the busiest
        // flat they name.
        const SiteFacts facts = readSiteFacts(raw);
        out << "# site " << kSiteCode << ": " << facts.flats << " flats, " << facts.movements
            << " movements, in " << QDir::toNativeSeparators(options.folder) << "; every ms is the"
            << " best of " << options.runs << " runs\n";
        if (site.generated)
            out << "generate ms=" << formatMs(site.generationMs) << " flats=" << site.flats
                << " movements=" << site.movements << " payments=" << site.payments
                << " accrual_batches=" << site.accrualBatches << '\n';
        if (site.bookExpenses > 0)
            out << "book_expenses added=" << site.bookExpenses << '\n';
        if (site.cashMovements > 0)
            out << "cash_book added=" << site.cashMovements << '\n';
        if (site.supplierMovements > 0)
            out << "supplier_ledger added=" << site.supplierMovements << '\n';
        out.flush();

        // The Benchmark holds raw by reference, and both live until the end of this block.
        Benchmark bench(storage.ana(), raw, options.runs);
        // Each line is flushed at once, so lines already printed stay visible when a later
        // operation throws.
        const auto print = [&](const Measurement &m) {
            out << m.line() << '\n';
            out.flush();
        };
        const AccrualMeasurements accrual = bench.measureAccrual();
        print(accrual.transfer);
        print(accrual.undo);
        for (const BalanceListKind kind : kAllBalanceListKinds)
            print(bench.measureBalanceList(kind));
        print(bench.measureInterestTable());
        print(bench.measureStatement(facts));
        print(bench.measureInterestReport());
        print(bench.measureTwelveMonth());
        print(bench.measureBookSummary());
        print(bench.measureBookSave());
        print(bench.measureCashRegisterMonth());
        print(bench.measureCashSave(facts));
        print(bench.measureSupplierBalances());
        const Benchmark::BankMeasurements bank = bench.measureBankList();
        print(bank.import);
        print(bank.post);
        out << peakMemoryLine() << '\n';
    } catch (const std::exception &e) {
        // Pending output is flushed first, so the error message comes after the last line printed.
        out.flush();
        err << "dalvira-bench: " << QString::fromUtf8(e.what()) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}
