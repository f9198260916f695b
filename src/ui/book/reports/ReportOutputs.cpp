/*
 * Routes the report screens' output. A Report goes to the presenter, and an export is written to a
 * new path in the export folder and then handed to the opener. The open site's letterhead is read
 * for both. The constructor sets the preview, the desktop opener and the export folder as
 * defaults, and the setters can replace them. Every failure is shown as an error and returned as
 * nullopt or false.
 */
#include "book/reports/ReportOutputs.h"

#include "common/Prompt.h"
#include "report/ReportPreview.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"

#include <QDateTime>
#include <QDir>

namespace dalvira {

ReportOutputs::ReportOutputs(AppContext &app, QWidget *owner)
    : m_app(app),
      m_presenter([owner](const Report &report) { ReportPreview::show(report, owner); }),
      m_opener([](const QString &path) { return openExport(path); }), m_folder(exportFolder())
{
}

std::optional<SiteLetterhead> ReportOutputs::letterhead()
{
    // A non-empty error text on the letterhead means the read failed.
    SiteLetterhead site = readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    if (!site.error.isEmpty()) {
        m_app.prompt().error(kCaption, site.error);
        return std::nullopt;
    }
    return site;
}

void ReportOutputs::present(const Report &report)
{
    // An emptied presenter makes present do nothing.
    if (m_presenter)
        m_presenter(report);
}

bool ReportOutputs::exportSheet(const QString &stem,
                                const std::function<Result(const QString &)> &write)
{
    const QString path = newExportPath(m_folder, stem);
    if (const Result r = write(path); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The path is recorded once the write succeeds and before opening, so lastExportPath names the
    // file even when opening fails. An empty opener skips opening and still returns true.
    m_lastExportPath = path;
    if (m_opener) {
        if (const Result opened = m_opener(path); !opened) {
            m_app.prompt().error(kCaption, opened.message());
            return false;
        }
    }
    return true;
}

} // namespace dalvira
