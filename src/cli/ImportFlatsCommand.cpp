/*
 * Adds or updates a site's flats from one spreadsheet file, using the flat import screen's saved
 * column settings. It writes a CSV of the flats stored (or that would be stored) to stdout and
 * each dropped row to stderr.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "flats/import/FlatImport.h"
#include "flats/import/FlatImportCsv.h"
#include "flats/import/FlatImportSettings.h"
#include "spreadsheet/SheetReader.h"

namespace dalvira::cli {

namespace {

// Adds or updates the flats of the site from a sheet, with the column settings the import
// screen saved in "ExcelAAyar.ini"; prints one line per flat stored (or, with --dry-run, that
// would be stored) and their number.
int runImportFlats(const QStringList &arguments)
{
    const QStringList valueOptions{QStringLiteral("--site")};
    QStringList args = arguments;
    const bool dryRun = takeFlag(args, QStringLiteral("--dry-run"), valueOptions);
    QString file;
    // Picks out the one positional argument as the file and removes it, stepping over each value
    // option with its value so a site code is not taken for the file: ["--site", "A1", "d.xlsx"]
    // leaves file "d.xlsx" and args ["--site", "A1"].
    for (qsizetype i = 0; i < args.size();) {
        if (valueOptions.contains(args[i])) {
            i += 2;
        } else if (!args[i].startsWith(QLatin1String("--"))) {
            if (!file.isEmpty())
                return usage(QStringLiteral("Tek bir dosya verin: %1").arg(args[i]));
            file = args[i];
            args.remove(i);
        } else {
            // Any other option stays in args for Options to refuse as unknown.
            ++i;
        }
    }
    const Options options(args, valueOptions);
    if (!options.ok())
        return usage(options.error());
    // Option errors are reported before a missing file.
    if (file.isEmpty())
        return usage(QStringLiteral("Aktarılacak tablo dosyası eksik: import-flats DOSYA"));

    ReportSite site;
    if (const std::optional<int> failed = site.openForCommand(options))
        return *failed;

    SheetGrid sheet;
    if (const Result read = SheetReader::read(file, sheet); !read) {
        printMessage(read.message());
        return kExitFailed;
    }
    const FlatImportSettings settings = loadFlatImportSettings(flatImportSettingsPath());
    FlatImportOutcome outcome;
    // With dryRun, importFlats is told not to store; the outcome is still filled, so the CSV shows
    // what would be stored.
    if (const Result imported = importFlats(site.db(), sheet, settings, outcome, nullptr, dryRun);
        !imported) {
        printMessage(imported.message());
        return kExitFailed;
    }
    // Dropped rows go to stderr one by one, so stdout carries only the CSV.
    for (const int row : outcome.droppedRows)
        printMessage(droppedFlatRowText(row));
    out() << flatImportCsv(outcome, dryRun);
    return kExitOk;
}

} // namespace

Command importFlatsCommand()
{
    return {QStringLiteral("import-flats"), QStringLiteral("DOSYA [--dry-run]"),
            QStringLiteral("Excel'den daire aktarma (--site ile seçilen site): tablodaki daireleri "
                           "ekranın ExcelAAyar.ini'de sakladığı sütunlarla ekler ya da günceller; "
                           "her daire için bir satır ve daire sayısı yazar. --dry-run hiçbir şey "
                           "kaydetmez, yazılacakları gösterir."),
            runImportFlats};
}

} // namespace dalvira::cli
