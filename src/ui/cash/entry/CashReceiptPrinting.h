#pragma once

#include "cash/print/CashReceipt.h"

#include <functional>

class QWidget;

namespace dalvira {

class AppContext;

// Where a printout goes: the report preview window unless a caller (a test) takes it.
using ReportPresenter = std::function<void(const Report &report)>;

// Previews the receipt of movement on its layout under the open site's letterhead:
// "TAHSİLAT MAKBUZU" for money in, "TEDİYE MAKBUZU" for money out. False, with nothing shown,
// when the movement has no amount.
bool previewCashReceipt(AppContext &app, const CashMovement &movement, CashReceiptLayout layout,
                        QWidget *parent = nullptr, const ReportPresenter &present = {});

// The same for a stored movement, read by its key (the daily register's
// "Tahsilat/Tediye Mkb."); a movement that is gone, or unreadable, is reported.
bool previewCashReceipt(AppContext &app, qint64 nid, CashReceiptLayout layout,
                        QWidget *parent = nullptr, const ReportPresenter &present = {});

} // namespace dalvira
