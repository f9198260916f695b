/*
 * Implements the "book-lines" command, which lists the income or expense book for a period. It
 * turns --side, --layout, the period, an optional carry start date, an optional payment method and
 * the --yearly-carry flag into a BookListRequest. It loads the list from the site's database and
 * delivers it as CSV, sheet or PDF. The layout is used only by the PDF printout.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "book/print/BookList.h"

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    static const QStringList names = {
        QStringLiteral("--site"),  QStringLiteral("--side"),   QStringLiteral("--from"),
        QStringLiteral("--to"),    QStringLiteral("--method"), QStringLiteral("--layout"),
        QStringLiteral("--start"), QStringLiteral("--format"), QStringLiteral("--out")};
    return names;
}

// args is taken by value, so takeFlag can remove --yearly-carry from this copy before Options
// parses the rest.
int runBookLines(QStringList args)
{
    const bool yearly = takeFlag(args, QStringLiteral("--yearly-carry"), valueOptions());
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());

    BookListRequest request;
    // The side is required and is compared after lowering its case. A missing --side leaves an
    // empty string, which falls through to the usage message.
    const QString side = options.has(QStringLiteral("--side"))
                             ? options.value(QStringLiteral("--side")).toLower()
                             : QString();
    if (side == QLatin1String("gelir"))
        request.side = BookSide::Income;
    else if (side == QLatin1String("gider"))
        request.side = BookSide::Expense;
    else
        return usage(QStringLiteral("--side gelir ya da --side gider verin."));

    // Typed is the default layout. "turlu2" is accepted only when the side is income, which is why
    // the side is read first; on the expense side it reaches the unknown-layout message.
    BookListLayout layout = BookListLayout::Typed;
    if (options.has(QStringLiteral("--layout"))) {
        const QString typed = options.value(QStringLiteral("--layout")).toLower();
        if (typed == QLatin1String("turlu"))
            layout = BookListLayout::Typed;
        else if (typed == QLatin1String("turlu2") && request.side == BookSide::Income)
            layout = BookListLayout::TypedOwner;
        else if (typed == QLatin1String("aciklamali"))
            layout = BookListLayout::Described;
        else if (typed == QLatin1String("genis"))
            layout = BookListLayout::Wide;
        else
            return usage(QStringLiteral("Bilinmeyen liste düzeni: %1 (turlu, turlu2 (gelir), "
                                        "aciklamali ya da genis olmalı).")
                             .arg(options.value(QStringLiteral("--layout"))));
    }

    QString error;
    const auto period = periodOption(options, error);
    if (!period)
        return usage(error);
    request.from = period->from;
    request.to = period->to;
    request.yearly = yearly;
    // Without --start, request.bookStart keeps its default value.
    if (options.has(QStringLiteral("--start"))) {
        const auto start = dateOption(options, QStringLiteral("--start"), error);
        if (!start)
            return usage(error);
        request.bookStart = *start;
    }
    // The method is only trimmed and is passed to loadBookList as given.
    if (options.has(QStringLiteral("--method")))
        request.paymentMethod = options.value(QStringLiteral("--method")).trimmed();
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);

    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    // list holds either the loaded book list or a message, and the message is printed on failure.
    const auto list = loadBookList(site.db(), request);
    if (!list) {
        printMessage(list.message());
        return kExitFailed;
    }
    return deliverReport(
        *target, [&] { return bookListCsv(list.value()); },
        [&](const QString &path) {
            return writeBookListExport(path, list.value(), site.letterhead());
        },
        [&](const QDateTime &printed) {
            // Only the printout uses the layout chosen above.
            return bookListReport(list.value(), layout, site.letterhead(), printed);
        });
}

} // namespace

// Pairs the command name, its usage line and its help text with runBookLines.
Command bookLinesCommand()
{
    return {
        QStringLiteral("book-lines"),
        QStringLiteral("--side gelir|gider --from GG.AA.YYYY --to GG.AA.YYYY "
                       "[--method ÖDEME_ŞEKLİ] [--start GG.AA.YYYY] [--yearly-carry] "
                       "[--layout turlu|turlu2|aciklamali|genis] "
                       "[--format csv|xlsx|pdf] [--out DOSYA]"),
        QStringLiteral(
            "İşletme defteri gelir ya da gider listesi (--site ile seçilen site): "
            "dönemin satırları, nakli yekün ve genel toplamla; --start devirlerin başladığı tarih, "
            "--yearly-carry devirler yıllık."),
        runBookLines};
}

} // namespace dalvira::cli
