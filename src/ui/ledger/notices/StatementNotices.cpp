/*
 * Runs the statement's notice and interest entries in a fixed order. It settles on one currency,
 * asking when the filter has none or "Hepsi". It then reads the site's monthly rate and letterhead
 * and loads the statement and its interest figures. Only after that does it branch by entry: 2–7
 * build a notice report, 8 opens the interest report screen, 9 and 10 build a movement report, and
 * 12 and 13 write a spreadsheet export. Any failing step shows its message through the prompt and
 * ends the run with nothing shown.
 */
#include "ledger/notices/StatementNotices.h"

#include "common/Prompt.h"
#include "interest/InterestRate.h"
#include "ledger/notices/InterestExports.h"
#include "ledger/notices/NoticeReports.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"

#include <QDateTime>
#include <QDir>
#include <QInputDialog>

namespace dalvira {

namespace {

// Positions in the report list. Notices are FirstNotice..LastNotice and map to NoticeKind by
// subtracting FirstNotice, so entry 2 is kind 0 and entry 7 is kind 5. Entry 11 is not handled
// here.
enum Entry {
    FirstNotice = 2,
    LastNotice = 7,
    InterestReportEntry = 8,
    InterestMovements = 9,
    HistoryInterestMovements = 10,
    InterestSheet = 12,
    HistoryInterestSheet = 13
};

std::optional<QString> askCurrency(const QStringList &currencies, QWidget *parent)
{
    bool ok = false;
    // A non-editable list with the first currency preselected. Cancel or an empty choice gives
    // nullopt, and run then stops without a message.
    const QString chosen = QInputDialog::getItem(
        parent, kCaption, StatementNotices::currencyQuestion(), currencies, 0, false, &ok);
    if (!ok || chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

StatementNotices::StatementNotices(AppContext &app) : chooseCurrency(askCurrency), m_app(app) {}

bool StatementNotices::handles(int entry)
{
    return (entry >= FirstNotice && entry <= HistoryInterestMovements) || entry == InterestSheet ||
           entry == HistoryInterestSheet;
}

QString StatementNotices::currencyQuestion()
{
    return QStringLiteral("Bildirim ve faiz raporları tek para birimi için hazırlanır.\n\rHangi "
                          "para birimi için hazırlansın?");
}

QString StatementNotices::annexQuestion()
{
    return QStringLiteral("Bildirimin arkasına faiz hesap dökümü (Faiz Hesap Dökümü) sayfası da "
                          "eklensin mi?");
}

void StatementNotices::run(int entry, const Context &context)
{
    if (!handles(entry))
        return;
    Prompt &prompt = m_app.prompt();
    StatementFilter filter = context.filter;
    // The currency is settled first because the statement and figures below are loaded with this
    // filter. "Hepsi" is removed from the offered list, and with no chooseCurrency set the run
    // stops silently.
    if (filter.currency.isEmpty() || filter.currency == QLatin1String(kAllChoice)) {
        QStringList currencies = context.currencies;
        currencies.removeAll(QString::fromLatin1(kAllChoice));
        const std::optional<QString> chosen =
            chooseCurrency ? chooseCurrency(currencies, context.parent) : std::nullopt;
        if (!chosen)
            return;
        filter.currency = *chosen;
    }

    const ResultOf<double> rate = siteMonthlyRate(m_app.storage(), m_app.session().siteCode);
    if (!rate) {
        prompt.error(kCaption, rate.message());
        return;
    }
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    if (!site.error.isEmpty()) {
        prompt.error(kCaption, site.error);
        return;
    }

    const QSqlDatabase db = m_app.storage().ana();
    Statement statement;
    if (const Result r = loadStatement(db, context.selection, filter, statement); !r) {
        prompt.error(kCaption, r.message());
        return;
    }
    NoticeRequest request;
    request.selection = context.selection;
    request.filter = filter;
    request.noInterestOnInterest = context.noInterestOnInterest;
    request.monthlyRate = *rate;
    // Only entries 10 and 13 load the figures over the whole history. The notices and entries 8
    // and 9 use the carry-over figures.
    const bool overHistory = entry == HistoryInterestMovements || entry == HistoryInterestSheet;
    NoticeFigures figures;
    if (const Result r = loadNoticeFigures(db, request, figures, overHistory); !r) {
        prompt.error(kCaption, r.message());
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();

    if (entry >= FirstNotice && entry <= LastNotice) {
        const NoticeKind kind = NoticeKind(entry - FirstNotice);
        bool annex = false;
        // Only interest-bearing notices ask about the annex. Cancel abandons the notice, and No is
        // the default answer.
        if (carriesInterest(kind)) {
            const Answer a = prompt.question(kCaption, annexQuestion(),
                                             QuestionButtons::YesNoCancel, Answer::No);
            if (a == Answer::Cancel)
                return;
            annex = a == Answer::Yes;
        }
        Report report;
        if (const Result r = buildNoticeReport(db, kind, request, site, now, annex, report); !r) {
            prompt.error(kCaption, r.message());
            return;
        }
        if (context.present)
            context.present(report);
        return;
    }
    if (entry == InterestReportEntry) {
        if (openInterestReport)
            openInterestReport(figures, statement.title() + QStringLiteral(" Faiz Raporu - ") +
                                            filter.currency);
        return;
    }
    if (entry == InterestMovements || entry == HistoryInterestMovements) {
        if (context.present)
            context.present(interestMovementReport(statement, figures, overHistory, site, now));
        return;
    }

    // Only entries 12 and 13 reach this point. The path is remembered only after the sheet was
    // written, so lastExportPath keeps it even when opening the sheet afterwards fails.
    const QString path = newExportPath(context.exportFolder, QStringLiteral("FaizliHareketler"));
    if (const Result r = writeInterestExport(path, statement, figures, overHistory, site); !r) {
        prompt.error(kCaption, r.message());
        return;
    }
    m_lastExportPath = path;
    if (context.openExport) {
        if (const Result opened = context.openExport(path); !opened)
            prompt.error(kCaption, opened.message());
    }
}

} // namespace dalvira
