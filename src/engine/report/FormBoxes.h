#pragma once

#include "report/Report.h"

#include <QRectF>
#include <QString>

namespace dalvira {

// A printed form laid out in boxes (receipts, vouchers): no page-number band, no totals row.
// name is added to the preview's window title.
Report formReport(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                  const QString &name);

// The part of the paper inside the report's margins, in millimetres.
QRectF formBody(const Report &report);

// The thin cutting line between two copies on one sheet: across the middle of body, or down
// its middle when the copies stand side by side.
void addCuttingLine(Report &report, const QRectF &body, bool sideBySide);

// Adds the boxes of one page of a form.
class FormBoxes
{
public:
    explicit FormBoxes(Report &report, int page = 0) : m_report(report), m_page(page) {}

    void setPage(int page) { m_page = page; }

    void text(const QString &text, const QRectF &rect, double pointSize, bool bold = false,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool framed = false);
    // A frame without a text (a line when the rectangle has no height).
    void frame(const QRectF &rect);

private:
    Report &m_report;
    int m_page = 0;
};

} // namespace dalvira
