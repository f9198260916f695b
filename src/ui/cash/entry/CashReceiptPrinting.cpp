/*
 * Turns a cash movement into a receipt report and shows it. The key overload reads the movement
 * from the ana store and hands it to the movement overload. That overload reads the letterhead of
 * the session's site from the genel store and stamps the report with the current time. It then
 * gives the report to the presenter when one is set, otherwise to the preview window.
 */
#include "cash/entry/CashReceiptPrinting.h"

#include "common/FailureMessage.h"
#include "common/Prompt.h"
#include "report/ReportPreview.h"
#include "session/AppContext.h"

namespace dalvira {

bool previewCashReceipt(AppContext &app, const CashMovement &movement, CashReceiptLayout layout,
                        QWidget *parent, const ReportPresenter &present)
{
    const SiteLetterhead site = readSiteLetterhead(app.storage().genel(), app.session().siteCode);
    const std::optional<Report> report =
        cashReceiptReport(movement, layout, site, QDateTime::currentDateTime());
    if (!report)
        return false;
    if (present)
        present(*report);
    else
        ReportPreview::show(*report, parent);
    return true;
}

bool previewCashReceipt(AppContext &app, qint64 nid, CashReceiptLayout layout, QWidget *parent,
                        const ReportPresenter &present)
{
    const ResultOf<std::optional<CashMovement>> stored = CashEntry(app.storage().ana()).load(nid);
    // A failed read has already been shown to the user; an empty optional means that no movement
    // has this key.
    if (showIfFailed(app.prompt(), kCaption, stored))
        return false;
    if (!*stored) {
        app.prompt().warning(kCaption, CashEntry::notFoundMessage());
        return false;
    }
    return previewCashReceipt(app, **stored, layout, parent, present);
}

} // namespace dalvira
