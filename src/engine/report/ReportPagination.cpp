/*
 * Lays a report's bands out on pages in millimetres, without painting anything. paginate works out
 * the body rectangle and the top of the footer, then a one-shot Paginator fills in the
 * ReportPagination. The Paginator sizes the columns, numbers the rows and collects the sum keys
 * first. It then opens pages, places rows or fixed lines, group bands and summary items from the
 * top down, and closes each page with its foot bands. Its cursor y, the page limit and the
 * running, page and total sums are shared by startPage, placeBody and closePage, so a page break
 * is always a closePage followed by a startPage. itemCellText and pageText turn the finished
 * pagination back into text.
 */
#include "report/ReportPagination.h"

#include <algorithm>
#include <cmath>

namespace dalvira {

namespace {

// One typographic point is 25.4/72 ≈ 0.3528 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;
// Line spacing of the DejaVu faces (ascent + descent) in ems.
constexpr double kLineSpacingEm = 1.164;

// Height of one text line at a point size. For example, 10 pt gives 10 × 0.3528 × 1.164 ≈ 4.11 mm.
double textLineMm(double pointSize)
{
    return pointSize * kMmPerPoint * kLineSpacingEm;
}

// Adds column by column only up to the shorter list, so extra entries on either side are ignored.
void addSums(QList<Money> &to, const QList<Money> &from)
{
    for (qsizetype i = 0; i < to.size() && i < from.size(); ++i)
        to[i] += from.at(i);
}

// Tallest column caption in text lines. Captions "A\nB" and "C" give 2; no columns gives 1.
int headingLineCount(const Report &report)
{
    int lines = 1;
    for (const ReportColumn &c : report.columns)
        lines = std::max(lines, int(c.caption.count(QLatin1Char('\n'))) + 1);
    return lines;
}

// Used once per pagination. r, m and p refer to the caller's objects, so those must outlive run().
class Paginator
{
public:
    // zero holds one default Money per column and is copied wherever a fresh sum list is needed.
    Paginator(const Report &report, const ReportMetrics &metrics, ReportPagination &out)
        : r(report), m(metrics), p(out), zero(report.columns.size())
    {
    }

    // The steps run in order: keys must exist before the sum lists are sized, and the opening
    // snapshot must be taken before any row adds to running.
    void run()
    {
        layoutColumns();
        numberRows();
        collectKeys();
        // Only without a sum key column is the carried opening seeded into the single key 0. Keyed
        // reports start every key from zero.
        running = KeyedSums(p.sumKeys.size(), zero);
        if (!r.hasSumKey()) {
            for (qsizetype i = 0; i < r.carried.opening.size() && i < zero.size(); ++i)
                running[0][i] = r.carried.opening.at(i);
        }
        // Kept for placeSummary, which can add the opening to the grand totals.
        const KeyedSums opening = running;
        totals = KeyedSums(p.sumKeys.size(), zero);
        // Room kept at each page's foot for the page-sum and carried bands, one line per key each.
        // Both captions set, rowMm 4.5 and two keys give 2 × 4.5 × 2 = 18 mm. Fixed-width reports
        // reserve nothing.
        if (r.carried.enabled && !r.isFixedWidth()) {
            const int bands = (r.carried.pageSumCaption.isEmpty() ? 0 : 1) +
                              (r.carried.carriedCaption.isEmpty() ? 0 : 1);
            footReserve = bands * m.rowMm * double(p.sumKeys.size());
        }

        // The summary is placed after the body and can still break onto a new page.
        // closePage(true) then records the last page's sums.
        startPage();
        if (r.isFixedWidth())
            placeFixedLines();
        else
            placeRows();
        placeSummary(opening);
        closePage(true);
        // Padding pages are appended after the last closePage, so they carry default sums and no
        // items, but they are counted in the page total.
        while (p.pageCount() < r.minimumPageCount)
            p.pages.append(ReportPage());

        // Footers are written only once the count is final. %1 is the 1-based page and %2 the
        // total, so the second of three pages gets 2 and 3.
        const int count = p.pageCount();
        for (int i = 0; i < count; ++i) {
            QString footer = r.pageNumberFormat;
            footer.replace(QStringLiteral("%1"), QString::number(i + 1));
            footer.replace(QStringLiteral("%2"), QString::number(count));
            p.pages[i].footerText = footer;
        }
    }

private:
    // Millimetre columns take their width; share columns split what is left by weight. A 180 mm
    // body with widths 30 mm, 1 and 2 gives 30, 50 and 100. Millimetre columns adding up to 240 mm
    // are scaled by 0.75, leaving 0 for the share columns.
    void layoutColumns()
    {
        const double available = p.bodyMm.width();
        double mmSum = 0;
        double shareSum = 0;
        for (const ReportColumn &c : r.columns) {
            if (c.widthInMm)
                mmSum += std::max(0.0, c.width);
            else
                shareSum += std::max(0.0, c.width);
        }
        // Millimetre columns wider than the paper are narrowed together rather than cut off.
        const double mmScale = mmSum > available ? available / mmSum : 1.0;
        // Clamped so that rounding never yields a negative remainder.
        const double rest = std::max(0.0, available - mmSum * mmScale);
        double x = p.bodyMm.left();
        for (const ReportColumn &c : r.columns) {
            const double w = std::max(0.0, c.width);
            // Negative widths count as 0, and share columns get 0 when no share weight is
            // positive.
            const double width =
                c.widthInMm ? w * mmScale : (shareSum > 0 ? rest * w / shareSum : 0.0);
            p.columnLeftMm.append(x);
            p.columnWidthMm.append(width);
            x += width;
        }
    }

    // Total rows get 0 and do not advance the count, so rows A, total, B are numbered 1, 0, 2.
    void numberRows()
    {
        int n = 0;
        p.lineNumbers.reserve(r.rows.size());
        for (const ReportRow &row : r.rows)
            p.lineNumbers.append(row.total ? 0 : ++n);
    }

    // The key of every row that adds to the sums, the keys in the order the rows bring them.
    void collectKeys()
    {
        // Without a sum key column every row, total rows included, stays on key 0.
        rowKeys = QList<int>(r.rows.size(), 0);
        if (r.hasSumKey()) {
            for (int i = 0; i < r.rows.size(); ++i) {
                // Total rows bring no key and are marked -1.
                if (r.rows.at(i).total) {
                    rowKeys[i] = -1;
                    continue;
                }
                const QString key = r.cellText(i, r.sumKeyColumn);
                // Keys are listed in first-seen order. Row texts A, B, A give sumKeys A, B and
                // rowKeys 0, 1, 0.
                qsizetype at = p.sumKeys.indexOf(key);
                if (at < 0) {
                    at = p.sumKeys.size();
                    p.sumKeys.append(key);
                }
                rowKeys[i] = int(at);
            }
        }
        // Guarantees one key, so running.first() and every sum band have something to use.
        if (p.sumKeys.isEmpty())
            p.sumKeys.append(QString());
    }

    // One band line for each key (those of `only` when given), sums from `sums`.
    template <typename Place>
    void placeSumLines(BandKind kind, const QString &caption, const KeyedSums &sums, Place place,
                       const QList<bool> &only = {})
    {
        // An empty `only` means every key. only.value(k) is false past its end, which skips those
        // keys.
        for (int k = 0; k < p.sumKeys.size(); ++k) {
            if (!only.isEmpty() && !only.value(k))
                continue;
            PageItem item;
            item.kind = kind;
            item.heightMm = m.rowMm;
            // The key's position. paintSumRow draws the band's top rule only on the line whose
            // index is 0 or less.
            item.index = k;
            item.caption = caption;
            item.sums = sums.at(k);
            if (r.hasSumKey())
                item.sumKey = p.sumKeys.at(k);
            place(item);
        }
    }

    // Opens a page. It snapshots running as brought forward, clears the page sums and starts y at
    // the body top. The limit is the footer top minus the foot reserve.
    void startPage()
    {
        p.pages.append(ReportPage());
        ReportPage &page = p.pages.last();
        // Running has not yet been touched on this page, so this equals the previous page's
        // carried-forward.
        page.keyedBroughtForward = running;
        if (!r.hasSumKey())
            page.broughtForward = running.first();
        pageSums = KeyedSums(p.sumKeys.size(), zero);
        bodyItems = 0;
        fixedOnPage = 0;
        y = p.bodyMm.top();
        limit = p.footerTopMm - footReserve;
        const bool first = p.pages.size() == 1;

        // The title goes only on the first page; the page header goes on every page.
        if (first)
            placeElements(r.title, BandKind::TitleElement);
        placeElements(r.pageHeader, BandKind::PageHeaderElement);

        // Fixed-width pages get only their header lines: no column headings and no brought-forward
        // band.
        if (r.isFixedWidth()) {
            for (int i = 0; i < r.fixedHeaderLines.size(); ++i)
                placeHeader(BandKind::FixedHeaderLine, m.fixedLineMm, i);
            return;
        }
        // Height is caption lines × headingLineMm; two-line captions at 4 mm give 8 mm.
        if (!r.columns.isEmpty() && (first || r.repeatColumnHeadings))
            placeHeader(BandKind::ColumnHeadings, headingLineCount(r) * m.headingLineMm);
        // Brought-forward lines bypass placeBody, so they never break a page and do not count as
        // body items.
        if (r.carried.enabled && !r.carried.broughtForwardCaption.isEmpty() &&
            (!first || r.carried.onFirstPage)) {
            placeSumLines(BandKind::BroughtForward, r.carried.broughtForwardCaption, running,
                          [this](PageItem item) {
                              item.topMm = y;
                              y += item.heightMm;
                              p.pages.last().items.append(item);
                          });
        }
    }

    // An element marked sameLine shares the top of the line it joins, and y grows to the tallest
    // element on that line. Heights 5 then 7 (sameLine) both start at y0, and y ends at y0 + 7.
    void placeElements(const QList<TextElement> &elements, BandKind kind)
    {
        double lineTop = y;
        for (int i = 0; i < elements.size(); ++i) {
            const TextElement &e = elements.at(i);
            const double h = elementHeight(e);
            PageItem item;
            item.kind = kind;
            item.index = i;
            item.heightMm = h;
            if (e.sameLine && i > 0) {
                item.topMm = lineTop;
                y = std::max(y, lineTop + h);
            } else {
                item.topMm = y;
                lineTop = y;
                y += h;
            }
            p.pages.last().items.append(item);
        }
    }

    // The caller's measure wins. Without it an image uses its own height and text uses one line
    // plus 0.8 mm.
    double elementHeight(const TextElement &e) const
    {
        if (m.elementHeightMm)
            return m.elementHeightMm(e);
        if (!e.image.isNull())
            return e.imageSizeMm.height();
        return textLineMm(e.pointSize) + 0.8;
    }

    // The returned reference points into the page's item list and is valid only until the next
    // append.
    PageItem &placeHeader(BandKind kind, double height, int index = -1)
    {
        PageItem item;
        item.kind = kind;
        item.topMm = y;
        item.heightMm = height;
        item.index = index;
        y += height;
        p.pages.last().items.append(item);
        return p.pages.last().items.last();
    }

    // Places a body item; keepHeight is the room it needs together with what must follow it
    // on the same page (a group header needs its first row).
    PageItem &placeBody(PageItem item, double keepHeight)
    {
        // Breaks only when the page already has a body item, so an item taller than the page still
        // lands on a fresh page. The 1e-9 absorbs rounding. With y 250, limit 254 and keepHeight
        // 4.5, the item breaks to a new page.
        if (bodyItems > 0 && y + keepHeight > limit + 1e-9) {
            closePage(false);
            startPage();
        }
        item.topMm = y;
        y += item.heightMm;
        ++bodyItems;
        p.pages.last().items.append(item);
        return p.pages.last().items.last();
    }

    // Records the page's own sums and its carried-forward. It then places the foot bands in the
    // reserved strip, on the last page only when footOnLastPage is set.
    void closePage(bool last)
    {
        ReportPage &page = p.pages.last();
        page.keyedPageSums = pageSums;
        page.keyedCarriedForward = running;
        if (!r.hasSumKey()) {
            page.pageSums = pageSums.first();
            page.carriedForward = running.first();
        }
        if (footReserve <= 0 || (last && !r.carried.footOnLastPage))
            return;
        // Foot bands start at limit and fill the footReserve strip, ending at footerTopMm.
        double footY = limit;
        const auto placeFoot = [&page, &footY](PageItem item) {
            item.topMm = footY;
            footY += item.heightMm;
            page.items.append(item);
        };
        if (!r.carried.pageSumCaption.isEmpty())
            placeSumLines(BandKind::PageSums, r.carried.pageSumCaption, pageSums, placeFoot);
        if (!r.carried.carriedCaption.isEmpty())
            placeSumLines(BandKind::Carried, r.carried.carriedCaption, running, placeFoot);
    }

    // A group starts wherever the key differs from the previous row, so unsorted rows repeat a
    // group. Each group's footer is placed before the next group's header.
    void placeRows()
    {
        const bool grouped = r.group.keyColumn >= 0 && r.group.keyColumn < r.columns.size();
        QString currentKey;
        KeyedSums groupSums(p.sumKeys.size(), zero);
        QList<bool> groupKeys(p.sumKeys.size(), false);
        for (int i = 0; i < r.rows.size(); ++i) {
            if (grouped) {
                const QString key = r.groupKey(i);
                if (i == 0 || key != currentKey) {
                    if (i > 0)
                        placeGroupFooter(currentKey, groupSums, groupKeys);
                    currentKey = key;
                    groupSums = KeyedSums(p.sumKeys.size(), zero);
                    groupKeys.fill(false);
                    PageItem header;
                    header.kind = BandKind::GroupHeader;
                    // The gap is part of the header's own height.
                    header.heightMm = m.rowMm + m.groupGapMm;
                    QString text = r.group.headerFormat;
                    // QString::replace edits text in place and returns it, so caption gets the
                    // filled format.
                    header.caption = text.replace(QStringLiteral("%1"), key);
                    // A group header never ends a page: it needs its first row below it.
                    placeBody(header, header.heightMm + m.rowMm);
                }
            }
            PageItem item;
            item.kind = BandKind::Detail;
            item.heightMm = m.rowMm;
            item.index = i;
            item.lineNumber = p.lineNumbers.at(i);
            // placeBody may break first, so the row is recorded on the page where it actually
            // printed.
            placeBody(item, item.heightMm);
            p.pages.last().rows.append(i);
            const int k = rowKeys.at(i);
            if (k < 0)
                continue; // a total row the caller computed adds nothing
            // Marks which keys this group's rows used, for filtering its footer lines.
            groupKeys[k] = true;
            for (int c = 0; c < r.columns.size(); ++c) {
                if (!r.columns.at(c).summed)
                    continue;
                // Each amount goes into four accumulators at once: page, running, group and grand
                // totals.
                const Money amount = r.cellAmount(i, c);
                pageSums[k][c] += amount;
                running[k][c] += amount;
                groupSums[k][c] += amount;
                totals[k][c] += amount;
            }
        }
        // The last group's footer comes after the loop; a report with no rows gets none.
        if (grouped && !r.rows.isEmpty())
            placeGroupFooter(currentKey, groupSums, groupKeys);
    }

    // Each footer line goes through placeBody on its own, so the lines of several keys may be
    // split across pages.
    void placeGroupFooter(const QString &key, const KeyedSums &sums, const QList<bool> &keys)
    {
        if (!r.group.showFooter)
            return;
        QString text = r.group.footerFormat;
        text.replace(QStringLiteral("%1"), key);
        // A group lists the sums of the keys its rows have.
        placeSumLines(
            BandKind::GroupFooter, text, sums,
            [this](const PageItem &line) { placeBody(line, line.heightMm); },
            r.hasSumKey() ? keys : QList<bool>());
    }

    // A page breaks after linesPerPage lines or when the height runs out. Either break goes
    // through startPage, which resets fixedOnPage to 0.
    void placeFixedLines()
    {
        for (int i = 0; i < r.fixedLines.size(); ++i) {
            // A linesPerPage of 0 or less leaves the breaks to height alone.
            if (r.linesPerPage > 0 && fixedOnPage >= r.linesPerPage) {
                closePage(false);
                startPage();
            }
            PageItem item;
            item.kind = BandKind::FixedLine;
            item.heightMm = m.fixedLineMm;
            item.index = i;
            placeBody(item, item.heightMm); // a page break there resets fixedOnPage
            ++fixedOnPage;
        }
    }

    // Grand totals are the row totals, plus the opening for each key when includeOpening is set.
    // The totals band is placed only for non-fixed reports that have columns and a caption.
    void placeSummary(const KeyedSums &opening)
    {
        p.keyedGrandTotals = totals;
        if (r.summary.includeOpening) {
            for (int k = 0; k < p.keyedGrandTotals.size(); ++k)
                addSums(p.keyedGrandTotals[k], opening.at(k));
        }
        if (!r.hasSumKey())
            p.grandTotals = p.keyedGrandTotals.first();
        if (!r.columns.isEmpty() && !r.isFixedWidth() && !r.summary.totalsCaption.isEmpty()) {
            placeSumLines(BandKind::SummaryTotals, r.summary.totalsCaption, p.keyedGrandTotals,
                          [this](const PageItem &line) { placeBody(line, line.heightMm); });
        }
        for (int i = 0; i < r.summary.rows.size(); ++i) {
            PageItem item;
            item.kind = BandKind::SummaryRow;
            item.heightMm = m.rowMm;
            item.index = i;
            placeBody(item, item.heightMm);
        }
        for (int i = 0; i < r.summary.lines.size(); ++i) {
            // Height is the wrapped line count × rowMm, at least one row. Without a wrapping
            // measure each line takes one row.
            const int lines =
                m.wrappedLineCount
                    ? std::max(1, m.wrappedLineCount(r.summary.lines.at(i), p.bodyMm.width()))
                    : 1;
            PageItem item;
            item.kind = BandKind::SummaryText;
            item.heightMm = lines * m.rowMm;
            item.index = i;
            placeBody(item, item.heightMm);
        }
    }

    const Report &r;
    const ReportMetrics &m;
    ReportPagination &p;
    const QList<Money> zero;
    QList<int> rowKeys; // by row: index into p.sumKeys; -1 for total rows
    KeyedSums running;
    KeyedSums pageSums;
    KeyedSums totals;
    double footReserve = 0;
    double y = 0;
    double limit = 0;
    int bodyItems = 0;
    int fixedOnPage = 0;
};

} // namespace

// Every band gets the same height, with no group gap. wrappedLineCount stays empty, so each
// summary line takes one row.
ReportMetrics ReportMetrics::uniform(double mm)
{
    ReportMetrics m;
    m.rowMm = mm;
    m.headingLineMm = mm;
    m.fixedLineMm = mm;
    m.footerMm = mm;
    m.groupGapMm = 0;
    m.elementHeightMm = [mm](const TextElement &) { return mm; };
    return m;
}

// The body is the paper inside the margins, and the footer takes footerMm from its bottom. 297 mm
// paper with 10 mm top and bottom margins and an 8 mm footer gives a body from 10 to 287 and a
// footer top at 279.
ReportPagination paginate(const Report &report, const ReportMetrics &metrics)
{
    ReportPagination p;
    p.paperMm = report.paperSizeMm();
    const QMarginsF &mg = report.marginsMm;
    p.bodyMm = QRectF(mg.left(), mg.top(), p.paperMm.width() - mg.left() - mg.right(),
                      p.paperMm.height() - mg.top() - mg.bottom());
    p.footerTopMm = p.bodyMm.bottom() - metrics.footerMm;
    Paginator(report, metrics, p).run();
    return p;
}

// Out-of-range columns give an empty string. On sum bands the key column shows the key unless it
// is itself summed, summed columns show the formatted sum, and every other column is empty.
QString itemCellText(const Report &report, const PageItem &item, int column)
{
    if (column < 0 || column >= report.columns.size())
        return {};
    const ReportColumn &c = report.columns.at(column);
    switch (item.kind) {
    case BandKind::ColumnHeadings:
        return c.caption;
    case BandKind::Detail:
        return report.cellText(item.index, column, item.lineNumber);
    case BandKind::SummaryRow: {
        if (item.index < 0 || item.index >= report.summary.rows.size())
            return {};
        const ReportRow &row = report.summary.rows.at(item.index);
        // Summary rows with fewer values than columns leave the remaining cells empty.
        return column < row.values.size() ? row.values.at(column).text(c.amountFormat) : QString();
    }
    case BandKind::BroughtForward:
    case BandKind::GroupFooter:
    case BandKind::PageSums:
    case BandKind::Carried:
    case BandKind::SummaryTotals:
        if (column == report.sumKeyColumn && report.hasSumKey() && !c.summed)
            return item.sumKey;
        if (c.summed && column < item.sums.size())
            return formatAmount(item.sums.at(column).toDouble(), c.amountFormat);
        return {};
    default:
        return {};
    }
}

// Items are taken in page order, then boxes for this page or for every page (page -1), then both
// footer texts when the report has a page footer.
QString pageText(const Report &report, const ReportPagination &pagination, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= pagination.pageCount())
        return {};
    const ReportPage &page = pagination.pages.at(pageIndex);
    QStringList texts;
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case BandKind::TitleElement:
            texts << report.title.at(item.index).text;
            break;
        case BandKind::PageHeaderElement:
            texts << report.pageHeader.at(item.index).text;
            break;
        case BandKind::FixedHeaderLine:
            texts << report.fixedHeaderLines.at(item.index);
            break;
        case BandKind::FixedLine:
            texts << report.fixedLines.at(item.index);
            break;
        case BandKind::SummaryText:
            texts << report.summary.lines.at(item.index);
            break;
        default: {
            if (!item.caption.isEmpty())
                texts << item.caption;
            QStringList cells;
            for (int c = 0; c < report.columns.size(); ++c)
                cells << itemCellText(report, item, c);
            // Each remaining item gives one tab-separated line of cells, after its caption on a
            // line of its own when it has one.
            texts << cells.join(QLatin1Char('\t'));
        }
        }
    }
    for (const ReportBox &box : report.boxes) {
        if ((box.page == -1 || box.page == pageIndex) && !box.text.isEmpty())
            texts << box.text;
    }
    if (report.pageFooter)
        texts << report.footerText << page.footerText;
    return texts.join(QLatin1Char('\n'));
}

} // namespace dalvira
