/*
 * Implements sms-list, which builds the SMS list of one site at a report date and writes it as CSV
 * or an .xlsx. All command-line checks run before the site is opened. Then the saved SMS settings
 * are loaded and combined with the addressee into SmsOptions, and buildSmsList fills an SmsList
 * that the CSV and spreadsheet callbacks of deliverReport read.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "balances/sms/SmsCsv.h"
#include "balances/sms/SmsSettings.h"
#include "balances/sms/SmsSheet.h"
#include "common/TextHelpers.h"

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    static const QStringList names = {QStringLiteral("--site"),      QStringLiteral("--date"),
                                      QStringLiteral("--addressee"), QStringLiteral("--currency"),
                                      QStringLiteral("--format"),    QStringLiteral("--out")};
    return names;
}

// The SMS list the screen's "SMS EXCEL RAPORU OLUŞTUR" makes: its texts, threshold and minimum
// amount from the saved "SMSAciklama.sms" of the program folder, the "Genel Daire Raporu" of
// --date, --addressee the screen's "Gönderilecek Kişi", --currency the balance list's "PB"
// restriction.
int runSmsList(const QStringList &args)
{
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());
    if (!options.has(QStringLiteral("--date")))
        return usage(QStringLiteral("--date seçeneği eksik: rapor tarihini GG.AA.YYYY "
                                    "biçiminde verin."));
    QString error;
    const auto date = dateOption(options, QStringLiteral("--date"), error);
    if (!date)
        return usage(error);
    // Resident is the default; findChoice matches the typed word against the two known names, and
    // only the second one selects Owner.
    SmsAddressee addressee = SmsAddressee::Resident;
    if (options.has(QStringLiteral("--addressee"))) {
        const QStringList known = {QStringLiteral("oturan"), QStringLiteral("sahibi")};
        const QString typed = options.value(QStringLiteral("--addressee"));
        const auto chosen = findChoice(known, typed);
        if (!chosen)
            return usage(unknownChoiceMessage(QStringLiteral("gönderilecek kişi"), typed, known));
        if (*chosen == known.at(1))
            addressee = SmsAddressee::Owner;
    }
    BalanceListSettings settings;
    settings.reportDate = *date;
    if (options.has(QStringLiteral("--currency"))) {
        // The currency text is only trimmed here, not checked against a list; it travels on in
        // settings.currency.
        settings.currency.on = true;
        settings.currency.text = options.value(QStringLiteral("--currency")).trimmed();
    }
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);
    // PDF is refused here, which is why deliverReport below is given an empty printout callback.
    if (target->format == ReportFormat::Pdf)
        return usage(QStringLiteral("SMS listesinin çıktısı yok: --format csv ya da xlsx verin."));

    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    const ResultOf<std::optional<SmsSettings>> saved = loadSmsSettings();
    if (!saved) {
        printMessage(saved.message());
        return kExitFailed;
    }
    SmsList list;
    // When nothing was saved (nullopt), a default SmsSettings is used and the command goes on; the
    // trailing underscore keeps the name apart from the parsed options.
    const SmsOptions options_ = smsOptions(saved.value().value_or(SmsSettings{}), addressee);
    if (Result r = buildSmsList(site.db(), settings, options_, list); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    // The callbacks capture list and site by reference, and both outlive them because
    // deliverReport runs them before it returns.
    return deliverReport(
        *target, [&] { return smsListCsv(list); },
        [&](const QString &path) { return writeSmsExport(path, list, site.letterhead()); }, {});
}

} // namespace

Command smsListCommand()
{
    return {QStringLiteral("sms-list"),
            QStringLiteral("--date GG.AA.YYYY [--addressee oturan|sahibi] [--currency PB] "
                           "[--format csv|xlsx] [--out DOSYA]"),
            QStringLiteral("SMS listesi (--site ile seçilen site): rapor tarihinde borcu olan her "
                           "daireye bir mesaj, programın SMSAciklama.sms dosyasındaki metinlerle."),
            runSmsList};
}

} // namespace dalvira::cli
