#include "CliCommand.h"
#include "demo/DemoGenerator.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <csignal>
#include <optional>

namespace dalvira::cli {

namespace {

// A whole number in lo..hi typed as plain digits; nullopt otherwise.
std::optional<qint64> wholeNumber(const QString &text, qint64 lo, qint64 hi)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// Tests end the run abruptly at one step of making the site, as a kill or a power cut would:
// DALVIRA_DEMO_KILL_AT = "row" (inside the open transaction), "data" (file complete, not in
// place), "file" (in place, not listed).
void killAtRequestedStep()
{
    const QByteArray at = qgetenv("DALVIRA_DEMO_KILL_AT");
    if (at.isEmpty())
        return;
    using Step = SiteDirectory::CreationStep;
    const Step wanted = at == "row"    ? Step::OwnRowWritten
                        : at == "data" ? Step::DataCommitted
                                       : Step::FilePlaced;
    SiteDirectory::setCreationHook([wanted](Step step) {
        if (step == wanted)
            std::raise(SIGKILL);
    });
}

// An example site with its flats, dues and payments, for trying the program out and for
// measuring it on a large site.
int runDemo(const QStringList &args)
{
    if (args.isEmpty() || args.first().startsWith(QStringLiteral("--"))) {
        printMessage(QStringLiteral("Oluşturulacak sitenin kodu eksik."));
        return kExitUsage;
    }
    const QString code = args.first();
    // The rule of the site information screen: the code names the site's files.
    if (!isValidSiteCode(code)) {
        printMessage(invalidSiteCodeMessage());
        return kExitUsage;
    }
    const Options options(args.mid(1), {QStringLiteral("--flats"), QStringLiteral("--years"),
                                        QStringLiteral("--seed")});
    if (!options.ok()) {
        printMessage(options.error());
        return kExitUsage;
    }

    DemoOptions demo;
    if (options.has(QStringLiteral("--flats"))) {
        const auto flats = wholeNumber(options.value(QStringLiteral("--flats")), 1, kDemoMaxFlats);
        if (!flats) {
            printMessage(demoFlatsRangeMessage());
            return kExitUsage;
        }
        demo.flats = int(*flats);
    }
    if (options.has(QStringLiteral("--years"))) {
        const auto years = wholeNumber(options.value(QStringLiteral("--years")), 1, kDemoMaxYears);
        if (!years) {
            printMessage(demoYearsRangeMessage());
            return kExitUsage;
        }
        demo.years = int(*years);
    }
    if (options.has(QStringLiteral("--seed"))) {
        const auto seed = wholeNumber(options.value(QStringLiteral("--seed")), 0, 0xFFFFFFFFLL);
        if (!seed) {
            printMessage(QStringLiteral("Tohum değeri 0 ile 4294967295 arasında bir tam sayı "
                                        "olmalıdır."));
            return kExitUsage;
        }
        demo.seed = quint32(*seed);
    }

    // Only now that the command line is right: a refused one leaves a new folder untouched.
    if (Result r = prepareProgramFolder(GetPathPath(), QCoreApplication::applicationDirPath());
        !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    Storage storage;
    if (Result r = storage.open(); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    killAtRequestedStep();
    QElapsedTimer timer;
    timer.start();
    DemoOutcome outcome;
    if (Result r = generateDemoSite(storage, code, demo, nullptr, &outcome); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    out() << QStringLiteral("\"%1\" kodlu örnek site oluşturuldu: %2 daire, %3 aidat aktarımı, "
                            "%4 hareket (%5 ödeme), %6 sn.")
                 .arg(code, turkish.toString(outcome.flats),
                      turkish.toString(outcome.accrualBatches), turkish.toString(outcome.movements),
                      turkish.toString(outcome.payments),
                      turkish.toString(timer.elapsed() / 1000.0, 'f', 1))
          << Qt::endl;
    return kExitOk;
}

} // namespace

Command demoCommand()
{
    Command command{QStringLiteral("demo"),
                    QStringLiteral("KOD [--flats N] [--years Y] [--seed S]"),
                    QStringLiteral("Daireleri, aidatları ve ödemeleriyle örnek bir site oluşturur "
                                   "(varsayılan 120 daire, 2 yıl, tohum 1); boş ya da olmayan bir "
                                   "--folder program klasörü olarak kurulur."),
                    runDemo};
    command.startsNewFolder = true;
    return command;
}

} // namespace dalvira::cli
