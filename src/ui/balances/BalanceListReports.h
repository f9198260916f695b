#pragma once

#include "common/Result.h"
#include "report/Report.h"

#include <QObject>
#include <QString>
#include <functional>

namespace dalvira {

class AppContext;
class BalanceListWindow;

// The balance list's printed list ("CARİ HESAPLARI YAZDIR") and spreadsheet export ("EXCEL'E
// AKTAR"): both build the list of the selected kind with the screen's settings through the
// window, then hand it to the engine's printout or export.
class BalanceListReports : public QObject
{
    Q_OBJECT
public:
    static inline const QString kPrintCaption = QStringLiteral("CARİ HESAPLARI YAZDIR");
    static inline const QString kExportCaption = QStringLiteral("EXCEL'E AKTAR");

    BalanceListReports(AppContext &app, BalanceListWindow &window);

    // Shows a printout (the report preview); tests replace it.
    std::function<void(const Report &)> showReport;
    // Opens a written export; tests replace it.
    std::function<Result(const QString &path)> openExportFile;
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }

    // Kinds 1 to 4: the list rebuilt without its total rows (and left so), its grand totals,
    // the preview. Kinds 5 and 6 print nothing. False when nothing was shown.
    bool print();
    // The list rebuilt with its total rows and grand totals, written as an .xlsx into the
    // export folder and opened. False (after the message) when it failed.
    bool exportList();
    QString lastExportPath() const { return m_lastExport; }

private:
    AppContext &m_app;
    BalanceListWindow &m_window;
    QString m_exportFolder;
    QString m_lastExport;
};

// Enables the two commands on the balance list (registered before).
void registerBalanceListReports(AppContext &app);

// The commands' object of the balance list; null before registration.
BalanceListReports *balanceListReports(AppContext &app);

} // namespace dalvira
