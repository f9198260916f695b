/*
 * Helpers for printed forms laid out in fixed boxes. formReport makes a Report with no page footer
 * and no totals caption, and formBody gives the area inside the margins. addCuttingLine and
 * FormBoxes append ReportBox entries to report.boxes; FormBoxes stamps each with its current page,
 * so call setPage before adding the boxes of the next page.
 */
#include "report/FormBoxes.h"

namespace dalvira {

Report formReport(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                  const QString &name)
{
    Report report;
    report.previewTitle += QStringLiteral(" - ") + name;
    report.pageSize = size;
    report.orientation = orientation;
    report.pageFooter = false;
    report.summary.totalsCaption.clear();
    return report;
}

QRectF formBody(const Report &report)
{
    const QSizeF paper = report.paperSizeMm();
    const QMarginsF &m = report.marginsMm;
    // For example, A4 portrait (210×297 mm) with the default 10 mm margins gives the rectangle
    // (10, 10, 190, 277).
    return QRectF(m.left(), m.top(), paper.width() - m.left() - m.right(),
                  paper.height() - m.top() - m.bottom());
}

void addCuttingLine(Report &report, const QRectF &body, bool sideBySide)
{
    ReportBox cut;
    cut.framed = true;
    // A framed box with zero width or zero height prints as a line. With the body above, side by
    // side gives a vertical line at x = 105 from y = 10 to 287.
    cut.rectMm = sideBySide ? QRectF(body.left() + body.width() / 2, body.top(), 0, body.height())
                            : QRectF(body.left(), body.top() + body.height() / 2, body.width(), 0);
    report.boxes << cut;
}

void FormBoxes::text(const QString &text, const QRectF &rect, double pointSize, bool bold,
                     Qt::Alignment alignment, bool framed)
{
    ReportBox b;
    b.text = text;
    b.rectMm = rect;
    b.pointSize = pointSize;
    b.bold = bold;
    b.alignment = alignment;
    b.framed = framed;
    b.page = m_page;
    m_report.boxes << b;
}

void FormBoxes::frame(const QRectF &rect)
{
    text(QString(), rect, 9, false, Qt::AlignLeft, true);
}

} // namespace dalvira
