/*
 * Implements two site-list commands: sites prints a CSV of the listed sites and of the data files
 * the list does not know, and relist puts one such file back on the list. Both open Storage
 * directly instead of a ReportSite, because they work on the whole installation rather than on one
 * site.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "session/SiteDirectory.h"
#include "storage/Storage.h"
#include "storage/StorageErrorText.h"

namespace dalvira::cli {

namespace {

QString unlistedState(const SiteDirectory::UnlistedSite &site)
{
    // The state cell for an unlisted file; any problem text is appended after a colon, with each
    // "\n\r" sequence in it replaced by a space.
    QString state = QStringLiteral("Listede yok");
    if (!site.problem.isEmpty())
        state += QStringLiteral(": ") +
                 QString(site.problem).replace(QStringLiteral("\n\r"), QStringLiteral(" "));
    return state;
}

// The sites of the installation, and the data files in Data/ that the list does not know
// (an interrupted run, a restored backup), so a script can find and list them again.
int runSites(const QStringList &args)
{
    QStringList rest = args;
    // The value option list is empty because sites takes no option with a value, so every word is
    // checked against --unlisted.
    const bool onlyUnlisted = takeFlag(rest, QStringLiteral("--unlisted"), {});
    const Options options(rest, {});
    if (!options.ok()) {
        printMessage(options.error());
        return kExitUsage;
    }
    Storage storage;
    if (Result r = storage.open(); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    // The whole CSV is built in text before anything is printed, so an OperationError partway
    // through prints only the message, not half a table.
    QString text = csvLine({QStringLiteral("Site Kodu"), QStringLiteral("Site/Apartman Adı"),
                            QStringLiteral("Durum")});
    try {
        SiteDirectory directory(storage);
        if (!onlyUnlisted) {
            for (const SiteRecord &site : directory.list(SiteDirectory::Order::ByCode))
                text += csvLine({site.code(), site.name(), QStringLiteral("Listede")});
        }
        for (const SiteDirectory::UnlistedSite &site : directory.unlistedSites())
            text += csvLine({site.code, site.name, unlistedState(site)});
    } catch (const OperationError &e) {
        printMessage(withStorageReason(e.message()));
        return kExitFailed;
    }
    out() << text;
    return kExitOk;
}

int runRelist(const QStringList &args)
{
    // Exactly one word that does not start with "--" is accepted; no word and any other shape get
    // different messages but the same kExitUsage.
    if (args.size() != 1 || args.first().startsWith(QStringLiteral("--"))) {
        printMessage(args.isEmpty() ? QStringLiteral("Listeye eklenecek sitenin kodu eksik.")
                                    : QStringLiteral("Tek bir site kodu verin."));
        return kExitUsage;
    }
    Storage storage;
    if (Result r = storage.open(); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    SiteDirectory directory(storage);
    if (Result r = directory.relistSite(args.first()); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    // The spelling of the file, which may differ in case from the one typed.
    const auto listed = directory.findByCode(args.first());
    // If the lookup finds nothing, the typed code is shown with an empty name.
    printMessage(
        QStringLiteral("\"%1\" kodlu site listeye yeniden eklendi: %2")
            .arg(listed ? listed->code() : args.first(), listed ? listed->name() : QString()));
    return kExitOk;
}

} // namespace

Command sitesCommand()
{
    return {QStringLiteral("sites"), QStringLiteral("[--unlisted]"),
            QStringLiteral("Listedeki siteleri ve Data klasöründe olup listede olmayan site "
                           "dosyalarını gösterir (CSV); --unlisted yalnız listede olmayanları."),
            runSites};
}

Command relistCommand()
{
    return {QStringLiteral("relist"), QStringLiteral("KOD"),
            QStringLiteral("Listede olmayan bir site dosyasını kendi site bilgisiyle listeye "
                           "yeniden ekler."),
            runRelist};
}

} // namespace dalvira::cli
