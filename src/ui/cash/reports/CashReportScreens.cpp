/*
 * Registers the cash report screens with the app's screen registry and binds the two-date dialog's
 * cash tags. Four tags build a report and present it through the two-date table's outputs. The
 * table tag fills the table itself through prepare. Each accessor looks up its screen by name and
 * returns the registry's answer, and the dialog is only wired if it is already registered.
 */
#include "cash/reports/CashReportScreens.h"

#include "book/TwoDateDialog.h"
#include "cash/reports/CashTwoDateReports.h"
#include "cash/reports/CashTwoDateTableWindow.h"
#include "cash/reports/CashTypeDetailWindow.h"
#include "cash/reports/CashTypeReportWindow.h"
#include "session/AppContext.h"

#include <QDateTime>

namespace dalvira {

namespace {

// The printed reports of the dialog go where the table's printout goes.
void registerPreviewWork(AppContext &app, TwoDateDialog *dialog)
{
    // Each kind is bound to its own tag; kind is captured by value so every work item keeps its
    // own kind.
    for (const CashTwoDateReport kind :
         {CashTwoDateReport::Movements, CashTwoDateReport::DayDetail, CashTwoDateReport::TypeTotals,
          CashTwoDateReport::DayTotals}) {
        dialog->setWork(cashTwoDateTag(kind), [&app, kind](const TwoDatePeriod &p) {
            CashTwoDateTableWindow *table = cashTwoDateTableWindow(app);
            // With no table screen or no letterhead, the work returns cancelled and nothing is
            // shown.
            if (!table)
                return Result::cancelled();
            ReportOutputs &outputs = table->outputs();
            const auto site = outputs.letterhead();
            if (!site)
                return Result::cancelled();
            const ResultOf<Report> report =
                buildCashTwoDateReport(app.storage().ana(), kind, p.first, p.last,
                                       CashRegisterFilter::fromChoices(p.method, p.currency), *site,
                                       QDateTime::currentDateTime());
            // A failed build is returned to the dialog unchanged, and nothing is presented.
            if (!report)
                return report.result();
            outputs.present(report.value());
            return Result::success();
        });
    }
    // The table tag hands the period to prepare, which reads the movements and shows the table.
    dialog->setWork(CashTwoDateTableWindow::kTag, [&app](const TwoDatePeriod &p) {
        CashTwoDateTableWindow *table = cashTwoDateTableWindow(app);
        return table ? table->prepare(p) : Result::cancelled();
    });
}

} // namespace

void registerCashReportScreens(AppContext &app)
{
    app.screens().registerScreen(CashTwoDateTableWindow::kName,
                                 [&app] { return new CashTwoDateTableWindow(app); });
    app.screens().registerScreen(CashTypeReportWindow::kName, [&app] {
        auto *window = new CashTypeReportWindow(app);
        // The detail screen for a side is looked up each time the hook runs, not when the report
        // window is created.
        window->detailWindow = [&app](CashSide side) { return cashTypeDetailWindow(app, side); };
        return window;
    });
    for (const CashSide side : {CashSide::Collections, CashSide::Payments})
        app.screens().registerScreen(CashTypeDetailWindow::screenName(side),
                                     [&app, side] { return new CashTypeDetailWindow(app, side); });
    // Without a registered dialog, none of the five tags gets any work.
    if (TwoDateDialog *dialog = twoDateDialog(app))
        registerPreviewWork(app, dialog);
}

void openCashTypeReport(AppContext &app)
{
    if (CashTypeReportWindow *window = cashTypeReportWindow(app))
        window->openForYear();
}

CashTwoDateTableWindow *cashTwoDateTableWindow(AppContext &app)
{
    return app.screens().screen<CashTwoDateTableWindow>(CashTwoDateTableWindow::kName);
}

CashTypeReportWindow *cashTypeReportWindow(AppContext &app)
{
    return app.screens().screen<CashTypeReportWindow>(CashTypeReportWindow::kName);
}

CashTypeDetailWindow *cashTypeDetailWindow(AppContext &app, CashSide side)
{
    return app.screens().screen<CashTypeDetailWindow>(CashTypeDetailWindow::screenName(side));
}

} // namespace dalvira
