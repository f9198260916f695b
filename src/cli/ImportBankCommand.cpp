/*
 * Reads a bank's payment list from a spreadsheet, matches each line to a flat using the column
 * settings of BankaAyar.ini, and writes the review list as CSV to standard output. With --post it
 * also posts the lines. runImportBank checks the whole command line first, then opens the site,
 * reads the sheet and the flats, and turns each review row into one BankListLine. When posting,
 * postingHeader builds the list header, and the chosen type is written into every line before post
 * stores them, so the CSV printed afterwards shows the posted type. Messages and held lines go to
 * stderr.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "bank/BankListImport.h"
#include "bank/BankListStore.h"
#include "book/TransactionTypes.h"
#include "book/TypeChoices.h"
#include "cash/ReferenceChoices.h"
#include "cash/ReferenceList.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "spreadsheet/CsvText.h"
#include "storage/ProgramFolder.h"

#include <QFileInfo>

namespace dalvira::cli {

namespace {

// Appended to the folder path GetPathPath() gives; loadBankImportSettings reads the column layout
// from it.
const QString kSettingsFile = QStringLiteral("BankaAyar.ini");

// Options refuses any name outside this list, so takeFlag must take the flags --post and
// --allow-duplicates out of the arguments before Options runs; both get this same list.
QStringList valueOptions()
{
    return {
        QStringLiteral("--site"),   QStringLiteral("--date"),     QStringLiteral("--mode"),
        QStringLiteral("--type"),   QStringLiteral("--currency"), QStringLiteral("--rate"),
        QStringLiteral("--method"), QStringLiteral("--book"),     QStringLiteral("--description")};
}

// The review list as the screen shows it, with how each line found its flat.
QString reviewCsv(const QList<BankReviewRow> &rows, const QList<BankListLine> &lines)
{
    // The header row has eight columns; each following row takes seven of them from the line and
    // the match kind from the review row at the same index.
    QString text =
        csvLine({QStringLiteral("Kayıt No"), QStringLiteral("Adı Soyadı"), QStringLiteral("Tarih"),
                 QStringLiteral("Gelir"), QStringLiteral("Gider"), QStringLiteral("Açıklama"),
                 QStringLiteral("İşlem Türü"), QStringLiteral("Eşleşme")});
    // Walks the review rows and reads lines by the same index, so lines must have at least as many
    // entries as rows; runImportBank builds them one for one.
    for (int i = 0; i < rows.size(); ++i) {
        const BankListLine &line = lines.at(i);
        text += csvLine({line.flatNumber, line.name, line.date, line.income, line.expense,
                         line.description, line.type, bankMatchText(rows.at(i).match)});
    }
    return text;
}

// A value of one of the screen's lists in the list's own spelling; nullopt after the usage
// message when it is not there.
std::optional<QString> choiceOption(const Options &options, const QString &name,
                                    const QString &what, const QStringList &known, int &exitCode)
{
    // Options::value takes the last value of the option and needs the option to be present, so
    // every caller checks has() first; a repeated option uses its last value.
    const QString typed = options.value(name);
    const auto found = findChoice(known, typed);
    // On a miss, the usage message is printed here and exitCode becomes the usage code, so the
    // caller only has to return it.
    if (!found)
        exitCode = usage(unknownChoiceMessage(what, typed, known));
    return found;
}

// The header of a posting from --type, --currency, --rate, --method, --book and
// --description; nullopt with exitCode set for a wrong command line.
std::optional<BankListHeader> postingHeader(const Options &options, const QSqlDatabase &db,
                                            const QDate &date, const QString &file, QString &type,
                                            int &exitCode)
{
    BankListHeader header;
    header.date = date;
    // Without --description, the file's name up to its last dot is used: "ekim.liste.xlsx" gives
    // "ekim.liste".
    header.description = options.has(QStringLiteral("--description"))
                             ? options.value(QStringLiteral("--description"))
                             : QFileInfo(file).completeBaseName();
    // --type is required and is checked before anything is read from the database, so leaving it
    // out is a usage error, not a failed run.
    if (!options.has(QStringLiteral("--type"))) {
        exitCode = usage(QStringLiteral("--post için --type seçeneği gerekli: satırların işlem "
                                        "türü."));
        return std::nullopt;
    }
    QStringList names;
    // Reading the type names can throw OperationError; that is a failed run (exit 1), not a wrong
    // command line.
    try {
        names = TransactionTypes(db).names();
    } catch (const OperationError &e) {
        printMessage(e.message());
        exitCode = kExitFailed;
        return std::nullopt;
    }
    // The accepted types are the site's transaction type names as typeChoices lays them out with
    // the transfer entry; the value kept is the list's spelling, not the typed text.
    const auto chosenType =
        choiceOption(options, QStringLiteral("--type"), QStringLiteral("işlem türü"),
                     typeChoices(names, TypeListKind::WithTransfer), exitCode);
    if (!chosenType)
        return std::nullopt;
    type = *chosenType;

    ReferenceList currencies(ReferenceList::Kind::Currencies);
    ReferenceList methods(ReferenceList::Kind::PaymentMethods);
    // Both lists are loaded even without --currency and --method, because the default payment
    // method is the first entry of the method list.
    for (ReferenceList *list : {&currencies, &methods})
        if (Result r = list->load(); !r) {
            printMessage(r.message());
            exitCode = kExitFailed;
            return std::nullopt;
        }
    // Without --currency the header currency is TL; the choices come from the currency list with
    // the home currency first.
    header.currency = QStringLiteral("TL");
    if (options.has(QStringLiteral("--currency"))) {
        const auto currency = choiceOption(
            options, QStringLiteral("--currency"), QStringLiteral("para birimi"),
            currencyChoices(currencies.entries(), CurrencyListKind::HomeFirst), exitCode);
        if (!currency)
            return std::nullopt;
        header.currency = *currency;
    }
    header.rate = QStringLiteral("1");
    if (options.has(QStringLiteral("--rate"))) {
        header.rate = options.value(QStringLiteral("--rate"));
        // The rate is kept as typed and only its parsed amount is checked, so "0" or a negative
        // value is refused; --rate is accepted with or without --currency.
        if (parseAmount(header.rate) <= 0) {
            exitCode =
                usage(QStringLiteral("--rate sıfırdan büyük bir sayı olmalı: ") + header.rate);
            return std::nullopt;
        }
    }
    const QStringList methodList = methodChoices(methods.entries(), MethodListKind::Methods);
    // value(0) gives an empty string when the method list is empty, so the header then has no
    // payment method.
    header.paymentMethod = methodList.value(0);
    if (options.has(QStringLiteral("--method"))) {
        const auto method = choiceOption(options, QStringLiteral("--method"),
                                         QStringLiteral("ödeme şekli"), methodList, exitCode);
        if (!method)
            return std::nullopt;
        header.paymentMethod = *method;
    }
    if (options.has(QStringLiteral("--book"))) {
        const QString book = options.value(QStringLiteral("--book"));
        // Only the exact lowercase words yap and yapma are accepted; without --book, bookRecords
        // keeps the BankListHeader default.
        if (book != QLatin1String("yap") && book != QLatin1String("yapma")) {
            exitCode = usage(QStringLiteral("--book yap ya da yapma olmalı: ") + book);
            return std::nullopt;
        }
        header.bookRecords = book == QLatin1String("yap");
    }
    return header;
}

// Posts the lines; the lines not posted are listed on stderr with the reason.
int post(const QSqlDatabase &db, BankListHeader &header, QList<BankListLine> &lines,
         bool allowDuplicates)
{
    BankListStore store(db);
    // BankListStore::check runs before anything is stored; a refusal ends the run with exit 1.
    if (Result checked = BankListStore::check(header, lines); !checked) {
        printMessage(checked.message());
        return kExitFailed;
    }
    // The summary is taken before posting, so its duplicates name lines that matched records as
    // they stood before this run; the indexes are zero-based positions in lines.
    const ResultOf<BankPostingSummary> summary = store.summarize(header, lines);
    if (!summary) {
        printMessage(summary.message());
        return kExitFailed;
    }
    const ResultOf<BankPostingOutcome> outcome =
        store.post(header, lines, allowDuplicates, QDateTime::currentDateTime());
    if (!outcome) {
        printMessage(outcome.message());
        return kExitFailed;
    }
    const BankPostingOutcome &done = outcome.value();
    printMessage(QStringLiteral("Banka Kayıt No %1: %2 satır aktarıldı (toplam %3), %4 satır "
                                "aktarılmamış listede bekliyor.")
                     .arg(done.list)
                     .arg(done.posted)
                     .arg(formatAmount(done.total.toDouble()))
                     .arg(done.kept));
    // Each held line is printed with a 1-based row number: duplicates {0, 3} print rows 1 and 4.
    // The exit code is 1 whenever one line is held, whatever the summary above reported.
    int held = 0;
    if (!allowDuplicates)
        for (int index : summary.value().duplicates) {
            ++held;
            printMessage(QStringLiteral("Satır %1 aktarılmadı: aynı tarih, tutar, daire ve "
                                        "açıklamayla daha önce aktarılmış (onaylamak için "
                                        "--allow-duplicates).")
                             .arg(index + 1));
        }
    return held == 0 ? kExitOk : kExitFailed;
}

int runImportBank(const QStringList &arguments)
{
    QStringList args = arguments;
    // The file must come first; a leading option means the file is missing.
    if (args.isEmpty() || args.first().startsWith(QStringLiteral("--")))
        return usage(QStringLiteral("Aktarılacak dosya eksik: import-bank DOSYA --date "
                                    "GG.AA.YYYY ..."));
    const QString file = args.takeFirst();
    const bool posting = takeFlag(args, QStringLiteral("--post"), valueOptions());
    const bool allowDuplicates =
        takeFlag(args, QStringLiteral("--allow-duplicates"), valueOptions());
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());
    if (!options.has(QStringLiteral("--date")))
        return usage(QStringLiteral("--date seçeneği eksik: listenin tarihini GG.AA.YYYY "
                                    "biçiminde verin."));
    QString error;
    const auto date = dateOption(options, QStringLiteral("--date"), error);
    if (!date)
        return usage(error);
    // A valid --mode from 0 to 5 replaces only the mode in memory; the other columns still come
    // from the settings file.
    BankImportSettings settings = loadBankImportSettings(GetPathPath() + kSettingsFile);
    if (options.has(QStringLiteral("--mode"))) {
        bool number = false;
        const int mode = options.value(QStringLiteral("--mode")).toInt(&number);
        if (!number || mode < 0 || mode > 5)
            return usage(QStringLiteral("--mode 0 ile 5 arasında olmalı."));
        settings.mode = BankImportSettings::Mode(mode);
    }
    // Without --post, each posting option and --allow-duplicates is a usage error, checked before
    // the site is opened.
    if (!posting) {
        for (const QString &postOnly : {QStringLiteral("--type"), QStringLiteral("--currency"),
                                        QStringLiteral("--rate"), QStringLiteral("--method"),
                                        QStringLiteral("--book"), QStringLiteral("--description")})
            if (options.has(postOnly))
                return usage(postOnly + QStringLiteral(" yalnız --post ile verilir."));
        if (allowDuplicates)
            return usage(QStringLiteral("--allow-duplicates yalnız --post ile verilir."));
    }

    ReportSite site;
    // openForCommand returns an exit code to pass on only when the site cannot be opened.
    if (const auto failed = site.openForCommand(options))
        return *failed;
    SheetGrid sheet;
    if (Result read = SheetReader::read(file, sheet); !read) {
        printMessage(read.message());
        return kExitFailed;
    }
    const auto flats = loadBankFlats(site.db());
    if (!flats) {
        printMessage(flats.message());
        return kExitFailed;
    }
    // Every review row becomes one BankListLine, in order, which reviewCsv relies on.
    const auto review = buildBankReview(sheet, settings, flats.value());
    if (!review) {
        printMessage(review.message());
        return kExitFailed;
    }
    QList<BankListLine> lines;
    for (const BankReviewRow &row : review.value())
        lines << bankListLine(row);

    // This stays 0 unless posting. A posting that fails or holds lines still falls through, so the
    // review CSV is written and the posting's code is returned at the end; a wrong header returns
    // at once with no CSV.
    int exitCode = kExitOk;
    if (posting) {
        QString type;
        auto header = postingHeader(options, site.db(), *date, file, type, exitCode);
        if (!header)
            return exitCode;
        // The one type from --type is put on every line, before posting and before the CSV is
        // written.
        for (BankListLine &line : lines)
            line.type = type; // "İşlem Türü Aktar"
        exitCode = post(site.db(), *header, lines, allowDuplicates);
    }
    out() << reviewCsv(review.value(), lines);
    // The output is written through the checked standard output; a failed write gives exit 1 even
    // when posting succeeded.
    if (Result written = finishStandardOutput(); !written) {
        printMessage(written.message());
        return kExitFailed;
    }
    return exitCode;
}

} // namespace

Command importBankCommand()
{
    return {QStringLiteral("import-bank"),
            QStringLiteral("DOSYA --date GG.AA.YYYY [--mode 0-5] [--post --type TÜR "
                           "[--currency PB --rate KUR] [--method ÖDEME_ŞEKLİ] [--book yap|yapma] "
                           "[--description METİN] [--allow-duplicates]]"),
            QStringLiteral("Bankanın ödeme listesini (xlsx, xls, ods, csv) BankaAyar.ini'deki "
                           "sütunlarla okur, her satırı daireye eşler ve inceleme listesini CSV "
                           "yazar; --post ile listeyi ekrandaki gibi kayıtlara aktarır. Daha önce "
                           "aktarılmış görünen satırlar --allow-duplicates olmadan aktarılmaz."),
            runImportBank};
}

} // namespace dalvira::cli
