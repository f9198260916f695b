#pragma once

#include "common/Result.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace dalvira {

class AppContext;

// Where the printouts and exports of the book's report screens go: the preview and the
// desktop's spreadsheet program, or whatever a test puts in their place.
class ReportOutputs
{
public:
    using Presenter = std::function<void(const Report &)>;
    using Opener = std::function<Result(const QString &path)>;

    ReportOutputs(AppContext &app, QWidget *owner);

    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    void setFolder(const QString &folder) { m_folder = folder; }
    QString lastExportPath() const { return m_lastExportPath; }

    // The open site's letterhead; nullopt after the message when it could not be read.
    std::optional<SiteLetterhead> letterhead();
    void present(const Report &report);
    // Writes a new file named stem + time + ".xlsx" through write and opens it; false after
    // the message when either failed.
    bool exportSheet(const QString &stem, const std::function<Result(const QString &)> &write);

private:
    AppContext &m_app;
    Presenter m_presenter;
    Opener m_opener;
    QString m_folder;
    QString m_lastExportPath;
};

} // namespace dalvira
