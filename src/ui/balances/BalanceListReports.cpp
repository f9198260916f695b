/*
 * Gives the balance list window its print and spreadsheet-export commands. A BalanceListReports
 * object is created as a QObject child of the window, so the window owns it, and
 * balanceListReports finds it again by type among the window's children. Both commands work the
 * same way. They read the screen's settings from the window and ask the window to rebuild its list
 * with them. Then they turn the window's current list into a preview or an .xlsx file. The preview
 * and the opening step sit in the replaceable function members showReport and openExportFile.
 */
#include "balances/BalanceListReports.h"

#include "balances/BalanceListExport.h"
#include "balances/BalanceListModel.h"
#include "balances/BalanceListPrintout.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "common/Prompt.h"
#include "report/ReportPreview.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QTableView>

namespace dalvira {

BalanceListReports::BalanceListReports(AppContext &app, BalanceListWindow &window)
    : QObject(&window), m_app(app), m_window(window), m_exportFolder(exportFolder())
{
    setObjectName(QStringLiteral("BalanceListReports"));
    showReport = [this](const Report &report) { ReportPreview::show(report, &m_window); };
    openExportFile = [](const QString &path) { return openExport(path); };
}

bool BalanceListReports::print()
{
    BalanceListSettings settings = m_window.settings();
    // A kind without a printout returns false before any rebuild, so the grid keeps whatever list
    // it showed.
    if (!hasBalancePrintout(settings.kind))
        return false;
    // The printout sums the rows itself; the list stays without its total rows until it is
    // next built with them.
    settings.includeTotals = false;
    // rebuild returns false while another build is running, or after showing its own error, so no
    // preview is built then.
    if (!m_window.rebuild(settings))
        return false;
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    const auto report =
        balanceListReport(m_window.list(), settings.currency, site, QDateTime::currentDateTime());
    if (!report)
        return false;
    if (showReport)
        showReport(*report);
    // After the preview the first row becomes current again when the list has rows.
    if (m_window.model()->rowCount() > 0)
        m_window.grid()->setCurrentIndex(m_window.model()->index(0, 0));
    return true;
}

bool BalanceListReports::exportList()
{
    BalanceListSettings settings = m_window.settings();
    settings.includeTotals = true;
    if (!m_window.rebuild(settings))
        return false;
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    const QString path = newExportPath(m_exportFolder, QStringLiteral("BakiyeListesi"));
    if (const Result r = writeBalanceListExport(path, m_window.list(), settings.currency, site);
        !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The path is stored before the file is opened, so lastExportPath names the written file even
    // when opening it fails.
    m_lastExport = path;
    if (openExportFile) {
        if (const Result opened = openExportFile(path); !opened) {
            m_app.prompt().error(kCaption, opened.message());
            return false;
        }
    }
    return true;
}

void registerBalanceListReports(AppContext &app)
{
    BalanceListWindow *window = balanceListWindow(app);
    // Without a window nothing is registered, and balanceListReports keeps returning null.
    if (!window)
        return;
    auto *reports = new BalanceListReports(app, *window);
    // setCommandHandler also enables the buttons, which the window creates disabled. The lambdas
    // hold a raw pointer, and the window owns the object.
    window->setCommandHandler(BalanceListReports::kPrintCaption, [reports] { reports->print(); });
    window->setCommandHandler(BalanceListReports::kExportCaption,
                              [reports] { reports->exportList(); });
}

BalanceListReports *balanceListReports(AppContext &app)
{
    BalanceListWindow *window = balanceListWindow(app);
    return window ? window->findChild<BalanceListReports *>() : nullptr;
}

} // namespace dalvira
