/*
 * Shared command-line plumbing for the report commands. reportTarget and periodOption turn options
 * into an output target and a date range, and takeFlag strips valueless flags before Options
 * parses. ReportSite opens the --site site and its letterhead. After a command builds its data,
 * deliverReport calls just the callback for the chosen format, and finishReport turns the written
 * result into an exit code.
 */
#include "ReportOutput.h"

#include "common/Formats.h"
#include "report/ReportRenderer.h"
#include "session/SiteDirectory.h"
#include "storage/OutputFile.h"

#include <QDir>
#include <QFileInfo>

namespace dalvira::cli {

std::optional<ReportTarget> reportTarget(const Options &options, QString &error)
{
    ReportTarget target;
    // Without --out the path stays empty, which means stdout for CSV and an error for the other
    // formats.
    if (options.has(QStringLiteral("--out")))
        target.path = options.value(QStringLiteral("--out"));
    QString format;
    // An explicit --format wins over the extension: --format csv --out a.pdf writes CSV into
    // a.pdf.
    if (options.has(QStringLiteral("--format")))
        format = options.value(QStringLiteral("--format")).toLower();
    else if (!target.path.isEmpty())
        format = QFileInfo(target.path).suffix().toLower();
    if (format == QLatin1String("xlsx")) {
        target.format = ReportFormat::Xlsx;
    } else if (format == QLatin1String("pdf")) {
        target.format = ReportFormat::Pdf;
    } else if (format == QLatin1String("csv") || !options.has(QStringLiteral("--format"))) {
        target.format = ReportFormat::Csv;
    } else {
        error = QStringLiteral("Bilinmeyen biçim: %1 (csv, xlsx ya da pdf olmalı).")
                    .arg(options.value(QStringLiteral("--format")));
        return std::nullopt;
    }
    if (target.format != ReportFormat::Csv && target.path.isEmpty()) {
        error = QStringLiteral("%1 biçimi bir dosyaya yazılır: --out DOSYA verin.")
                    .arg(target.format == ReportFormat::Xlsx ? QStringLiteral("xlsx")
                                                             : QStringLiteral("pdf"));
        return std::nullopt;
    }
    return target;
}

std::optional<Period> periodOption(const Options &options, QString &error)
{
    Period period;
    // --from is checked before --to, so when both are missing the error names --from.
    for (const QString &name : {QStringLiteral("--from"), QStringLiteral("--to")}) {
        if (!options.has(name)) {
            error =
                QStringLiteral("%1 seçeneği eksik: tarihi GG.AA.YYYY biçiminde verin.").arg(name);
            return std::nullopt;
        }
        const auto date = dateOption(options, name, error);
        if (!date)
            return std::nullopt;
        (name == QLatin1String("--from") ? period.from : period.to) = *date;
    }
    // A period that ends before it starts would report nothing as if the book were empty.
    if (period.to < period.from) {
        error = QStringLiteral("--to tarihi --from tarihinden önce olamaz.");
        return std::nullopt;
    }
    return period;
}

bool takeFlag(QStringList &args, const QString &flag, const QStringList &valueOptions)
{
    bool found = false;
    // i advances only past kept words: a value option and its value are skipped together, and
    // after a removal the next word has moved into i. Example: for --annex over [--holder,
    // --annex, --annex], the first two words are skipped and the third is removed, leaving
    // [--holder, --annex].
    for (qsizetype i = 0; i < args.size();) {
        if (valueOptions.contains(args[i])) {
            i += 2;
        } else if (args[i] == flag) {
            args.remove(i);
            found = true;
        } else {
            ++i;
        }
    }
    return found;
}

std::optional<QDate> dateOption(const Options &options, const QString &name, QString &error)
{
    const QString text = options.value(name);
    // The text is trimmed before parsing, but the error quotes it as given.
    const QDate date = parseDisplayDate(text.trimmed());
    if (!date.isValid()) {
        error = QStringLiteral("Tarih hatalı: %1 %2 (GG.AA.YYYY biçiminde geçerli bir tarih "
                               "yazın).")
                    .arg(name, text);
        return std::nullopt;
    }
    return date;
}

QString ReportSite::codeMissingMessage()
{
    return QStringLiteral("Site kodu eksik: komuttan önce --site KOD verin.");
}

QString ReportSite::notListedMessage(const QString &code)
{
    return QStringLiteral("\"%1\" kodlu site, site listesinde bulunamadı. Site kodunu kontrol "
                          "edin!")
        .arg(code);
}

Result ReportSite::open(const QString &code)
{
    // Every failure after this line is NotFound; only the empty code below switches to Usage.
    m_failure = Failure::NotFound;
    if (code.trimmed().isEmpty()) {
        m_failure = Failure::Usage;
        return Result::failure(codeMissingMessage());
    }
    // Storage is opened first because the site list below is read through m_storage.
    if (Result r = m_storage.open(); !r)
        return r;
    // Codes are typed in any case; the files carry the listed spelling.
    QString listedCode;
    try {
        const std::optional<SiteRecord> listed = SiteDirectory(m_storage).findByCode(code);
        if (!listed)
            return Result::failure(notListedMessage(code));
        listedCode = listed->code();
    } catch (const OperationError &e) {
        return Result::failure(e.message());
    }
    // A listed site whose data file is gone fails here, before any file is made for it.
    if (Result r = m_storage.selectSite(listedCode); !r)
        return r;
    // The letterhead is read through the genel connection under the listed spelling; a non-empty
    // error field counts as a failed open, with m_failure still NotFound.
    m_letterhead = readSiteLetterhead(m_storage.genel(), listedCode);
    if (!m_letterhead.error.isEmpty())
        return Result::failure(m_letterhead.error);
    m_failure = Failure::None;
    return Result::success();
}

std::optional<int> ReportSite::openForCommand(const Options &options)
{
    const QString code =
        options.has(QStringLiteral("--site")) ? options.value(QStringLiteral("--site")) : QString();
    if (Result r = open(code); !r) {
        printMessage(r.message());
        // A missing --site gives an empty code and so kExitUsage; nullopt tells the caller the
        // site is open and it should go on.
        return m_failure == Failure::Usage ? kExitUsage : kExitFailed;
    }
    return std::nullopt;
}

Result writeCsv(const ReportTarget &target, const QString &text)
{
    // stdout is flushed before writeStatus is asked, so the result can cover the text just
    // written.
    if (target.path.isEmpty()) {
        out() << text;
        out().flush();
        return standardOutput().writeStatus();
    }
    OutputFile file(target.path);
    if (Result r = file.start(); !r)
        return r;
    file.write(text.toUtf8()); // a failed write is reported by commit()
    return file.commit();
}

int finishReport(const ReportTarget &target, const Result &written)
{
    if (!written) {
        printMessage(written.message());
        return kExitFailed;
    }
    // Only a file target prints its absolute native path; for CSV on stdout nothing more is
    // written, so the output stays plain CSV.
    if (!target.path.isEmpty())
        out() << QDir::toNativeSeparators(QFileInfo(target.path).absoluteFilePath()) << Qt::endl;
    return kExitOk;
}

int deliverReport(const ReportTarget &target, const std::function<QString()> &csv,
                  const std::function<Result(const QString &path)> &writeSheet,
                  const std::function<Report(const QDateTime &printed)> &printout)
{
    // Only the callback of the target's format is called, and the PDF printout gets the current
    // time as its printed time.
    switch (target.format) {
    case ReportFormat::Csv:
        return finishReport(target, writeCsv(target, csv()));
    case ReportFormat::Xlsx:
        return finishReport(target, writeSheet(target.path));
    case ReportFormat::Pdf:
        return finishReport(target,
                            renderToPdf(printout(QDateTime::currentDateTime()), target.path));
    }
    // Reached only for a format value outside the three enumerators.
    return kExitFailed;
}

} // namespace dalvira::cli
