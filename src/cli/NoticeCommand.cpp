/*
 * Runs the notice command, which turns one flat's account, or one holder's account within a flat,
 * into a legal notice PDF. runNotice checks the whole command line before it touches storage, so a
 * usage error needs no site. It then opens the site, resolves the type choice against the site
 * database, confirms the flat exists and fetches the site's monthly interest rate. The filled
 * NoticeRequest goes to buildNoticeReport, and the report is painted straight into the --out file.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "StatementOptions.h"
#include "book/ChoiceEntries.h"
#include "book/TransactionTypes.h"
#include "book/TypeChoices.h"
#include "cash/ReferenceChoices.h"
#include "cash/ReferenceList.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "flats/FlatRegister.h"
#include "interest/InterestRate.h"
#include "ledger/notices/NoticeReports.h"
#include "report/ReportRenderer.h"

namespace dalvira::cli {

namespace {

// Options that take a value: takeFlag skips the word after each of them, and the same list is
// handed to Options.
const QStringList &valueOptions()
{
    static const QStringList names = {QStringLiteral("--site"),   QStringLiteral("--flat"),
                                      QStringLiteral("--holder"), QStringLiteral("--kind"),
                                      QStringLiteral("--from"),   QStringLiteral("--to"),
                                      QStringLiteral("--type"),   QStringLiteral("--currency"),
                                      QStringLiteral("--format"), QStringLiteral("--out")};
    return names;
}

// --currency names one entry of the currency list, in the list's spelling; "Hepsi" would add
// TL and other currencies into one legal notice. Without it the notice is in TL, as the
// statement starts.
int readCurrency(const Options &options, StatementFilter &filter)
{
    // Without --currency the filter is left as it was and kExitOk lets runNotice go on.
    if (!options.has(QStringLiteral("--currency")))
        return kExitOk;
    const QString typed = options.value(QStringLiteral("--currency"));
    // The typed text is trimmed and compared without case, so the all-currencies choice is refused
    // however it is spaced or cased.
    if (typed.trimmed().compare(QLatin1String(kAllChoice), Qt::CaseInsensitive) == 0)
        return usage(noticeCurrencyMessage());
    // HomeFirst, unlike the statement's HomeFirstWithAll, offers no all-currencies entry.
    return readCurrencyChoice(options, CurrencyListKind::HomeFirst, filter);
}

int runNotice(const QStringList &given)
{
    // The flags are taken out of a copy, so Options sees only value options; in --holder --annex
    // the word --annex stays as the holder's name, because takeFlag skips the values of
    // valueOptions().
    QStringList args = given;
    // The statement's check box "Faize Faiz Yürütme": ticked, booked interest bears none.
    const bool noInterestOnInterest =
        takeFlag(args, QStringLiteral("--faize-faiz"), valueOptions());
    const bool annex = takeFlag(args, QStringLiteral("--annex"), valueOptions());
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());

    if (!options.has(QStringLiteral("--flat")))
        return usage(QStringLiteral("--flat DAİRE_NO seçeneği eksik."));
    // The flat number must parse as a positive integer after trimming: " 7 " gives 7, while "0",
    // "-3" or "7a" is a usage error.
    bool number = false;
    const int flatNumber = options.value(QStringLiteral("--flat")).trimmed().toInt(&number);
    if (!number || flatNumber <= 0)
        return usage(QStringLiteral("Daire numarası hatalı: ") +
                     options.value(QStringLiteral("--flat")));
    // --holder is optional and without it the notice covers the whole flat; given blank, it is
    // refused rather than read as the whole flat.
    const bool byHolder = options.has(QStringLiteral("--holder"));
    const QString holder = byHolder ? options.value(QStringLiteral("--holder")) : QString();
    if (byHolder && holder.trimmed().isEmpty())
        return usage(QStringLiteral("--holder ile hesap sahibinin adını ve soyadını verin."));

    if (!options.has(QStringLiteral("--kind")))
        return usage(QStringLiteral("--kind seçeneği eksik: ") +
                     noticeKindNames().join(QStringLiteral(", ")));
    const auto kind = noticeKindFromName(options.value(QStringLiteral("--kind")));
    if (!kind)
        return usage(unknownChoiceMessage(QStringLiteral("bildirim türü"),
                                          options.value(QStringLiteral("--kind")),
                                          noticeKindNames()));
    QString error;
    const auto period = periodOption(options, error);
    if (!period)
        return usage(error);
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);
    // Without --format, reportTarget falls back to CSV unless --out ends in .pdf, so only a PDF
    // file target gets past here.
    if (target->format != ReportFormat::Pdf)
        return usage(QStringLiteral("Bildirim yalnızca PDF olarak yazılır: --out DOSYA.pdf"));

    // Both selections carry flatNumber; a notice has no holder-only form.
    NoticeRequest request;
    request.selection = byHolder ? StatementSelection::holderInFlat(holder, flatNumber)
                                 : StatementSelection::wholeFlat(flatNumber);
    request.filter.firstDay = period->from;
    request.filter.reportDate = period->to;
    request.noInterestOnInterest = noInterestOnInterest;
    // Currency is read before the site opens because it needs no database; the type choice below
    // needs site.db() and waits for it.
    if (const int code = readCurrency(options, request.filter); code != kExitOk)
        return code;

    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    if (const int code = readTypeChoice(options, site.db(), request.filter); code != kExitOk)
        return code;
    try {
        // An unknown flat fails with kExitFailed rather than a usage code, and an OperationError
        // from the lookup is printed the same way.
        if (!FlatRegister(site.db()).isKnown(flatNumber).value()) {
            printMessage(QString::number(flatNumber) +
                         QStringLiteral(" numaralı daire bulunamadı."));
            return kExitFailed;
        }
    } catch (const OperationError &e) {
        printMessage(e.message());
        return kExitFailed;
    }
    // The rate is looked up by the letterhead's site code and is kept in request.monthlyRate
    // before the report is built.
    const ResultOf<double> rate = siteMonthlyRate(site.storage(), site.letterhead().siteCode);
    if (!rate) {
        printMessage(rate.message());
        return kExitFailed;
    }
    request.monthlyRate = *rate;

    Report report;
    // The report is stamped with the current time, and annex is passed through; on failure report
    // is not used.
    if (Result r = buildNoticeReport(site.db(), *kind, request, site.letterhead(),
                                     QDateTime::currentDateTime(), annex, report);
        !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    return finishReport(*target, renderToPdf(report, target->path));
}

} // namespace

Command noticeCommand()
{
    // The kind list in the usage line comes from noticeKindNames() at call time, joined with '|'.
    return {QStringLiteral("notice"),
            QStringLiteral("--flat NO [--holder \"AD SOYAD\"] --kind ") +
                noticeKindNames().join(QLatin1Char('|')) +
                QStringLiteral(" --from GG.AA.YYYY --to GG.AA.YYYY [--currency TL|USD|…] "
                               "[--type TÜR|Hepsi] [--faize-faiz] [--annex] --out DOSYA.pdf"),
            QStringLiteral("Borç bildirimi ya da ihtarname (PDF): dairenin (sahibine) ya da "
                           "dairedeki kişinin hesabından, tek para biriminde (varsayılan TL). "
                           "--faize-faiz: \"Faize Faiz Yürütme\" işaretli, faiz hareketlerine "
                           "faiz yürütülmez; --annex: faizli bildirimin arkasına Faiz Hesap "
                           "Dökümü sayfası."),
            runNotice};
}

} // namespace dalvira::cli
