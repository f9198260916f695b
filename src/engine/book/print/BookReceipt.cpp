/*
 * Builds the printed collection receipt and payment voucher. The load functions check the screen's
 * row and read the matching book lines into a plain struct; for a receipt they also read the
 * member's balance and flat details. The report functions turn that struct into a ReceiptForm and
 * choose the paper, orientation and margins. FormPlacer lays out one copy of a form as text and
 * frame boxes inside a rectangle. placeSingle spreads the lines of one copy over as many pages as
 * needed, while placeTwoCopies puts an "ASIL" and a "SURET" copy on one sheet.
 */
#include "book/print/BookReceipt.h"

#include "book/entry/BookStore.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "flats/FlatRecord.h"
#include "flats/FlatRegister.h"
#include "ledger/Statement.h"
#include "report/FormBoxes.h"

#include <algorithm>
#include <cmath>

namespace dalvira {

namespace {

// The two-copy layouts have room for this many lines per copy.
constexpr int kLinesPerCopy = 4;

// Height of the heading row, of each line and of each total row; placeSingle divides the free
// height of a page by it to get the lines per page.
constexpr double kRowMm = 6.0;
constexpr double kAmountWidthMm = 34.0;
// Room taken from the lines for the page number at the foot, reserved only when the receipt runs
// over several pages.
constexpr double kPageNumberMm = 9.0;

QString amountText(Money amount)
{
    return formatAmount(amount.toDouble());
}

// A caption with its value: "BLOK: A".
struct Field
{
    QString caption;
    QString value;
    QString text() const { return caption + QStringLiteral(": ") + value; }
};

// What one copy of a receipt or voucher prints, whatever its paper.
struct ReceiptForm
{
    QString title;     // "TAHSİLAT MAKBUZU"
    QString copyLabel; // "ASIL" / "SURET" on the two-copy layouts
    QString siteName;
    QDate date;
    QString documentNumber;
    QString partyCaption;          // "ÖDEMEYİ YAPAN ÜYENİN"
    QList<QList<Field>> partyRows; // the first row alone, the others as wide as the copy allows
    QStringList lines;             // line texts, in order
    QList<Money> amounts;          // their amounts
    Money total;
    std::optional<Money> balance; // the member's balance
    QStringList signature;        // printed at the right, above the signature space
    QString bankLine;             // "Hesap No:"
    QStringList addressBlock;     // the site's address, phone, fax and tax lines
};

// Places the boxes of one copy of a form in a frame of the paper. Pages of a long receipt
// repeat the heading; the total and the balance close the last one.
class FormPlacer
{
public:
    // The placer keeps a reference to the form and reads it only when place runs, so the form must
    // outlive the placer.
    FormPlacer(Report &report, const ReceiptForm &form) : m_boxes(report), m_form(form) {}

    // The height every part but the lines takes.
    static double fixedHeight(const ReceiptForm &form, double widthMm)
    {
        // Places no lines into a throwaway report, in a frame 1000 mm tall so nothing is cut off.
        // Passing last as true counts the total rows too, so the returned height is everything
        // except the line rows.
        Report scratch;
        FormPlacer placer(scratch, form);
        return placer.place(QRectF(0, 0, widthMm, 1000), 0, 0, 0, true);
    }

    // Places lines [first, first + count) in frame on page; the last page carries the totals.
    // Returns the height used.
    double place(const QRectF &frame, int page, int first, int count, bool last)
    {
        // The page must be set before any box is added, so that every box of this call lands on
        // that page.
        m_boxes.setPage(page);
        const double left = frame.left();
        const double width = frame.width();
        double y = frame.top();

        // Only the two-copy layouts set a label; it takes a framed 24 mm box at the top right,
        // which the site name's 26 mm insets on each side leave clear.
        if (!m_form.copyLabel.isEmpty())
            box(m_form.copyLabel, QRectF(frame.right() - 24, y, 24, 6), 10, true, Qt::AlignCenter,
                true);
        box(m_form.siteName, QRectF(left + 26, y, width - 52, 6), 11, true, Qt::AlignCenter);
        y += 6.5;
        box(m_form.title, QRectF(left, y, width, 8), 15, true, Qt::AlignCenter);
        y += 9.5;
        box(QStringLiteral("TARİH: ") + formatDate(m_form.date), QRectF(left, y, width / 2, 5.5),
            9.5, true);
        box(QStringLiteral("MAKBUZ NO: ") + m_form.documentNumber,
            QRectF(left + width / 2, y, width / 2, 5.5), 9.5, true, Qt::AlignRight);
        y += 7;

        // The party: a framed block of its caption and its rows of fields.
        const double partyTop = y;
        box(m_form.partyCaption, QRectF(left + 1.5, y + 0.5, width - 3, 5.5), 9, true);
        y += 6;
        for (const QList<Field> &row : partyRows(width)) {
            // Each field of a row gets an equal share of the inner width, less 1 mm of gap. For
            // example, a 187 mm inner width with 5 fields gives 37.4 mm per field. The max keeps
            // an empty row from dividing by zero.
            const double fieldWidth = (width - 3) / std::max<qsizetype>(1, row.size());
            for (int i = 0; i < row.size(); ++i)
                box(row.at(i).text(), QRectF(left + 1.5 + i * fieldWidth, y, fieldWidth - 1, 5.5),
                    9);
            y += 5.5;
        }
        y += 1;
        // The frame is drawn after the rows because its height is known only once they are placed.
        frameOnly(QRectF(left, partyTop, width, y - partyTop));
        y += 3;

        // The lines, each with its amount.
        const double textWidth = width - kAmountWidthMm;
        box(QStringLiteral("AÇIKLAMA"), QRectF(left, y, textWidth, kRowMm), 9, true,
            Qt::AlignCenter, true);
        box(QStringLiteral("TUTAR"), QRectF(left + textWidth, y, kAmountWidthMm, kRowMm), 9, true,
            Qt::AlignCenter, true);
        y += kRowMm;
        // The caller must keep first + count within lines, and amounts must have an entry for
        // every line.
        for (int i = first; i < first + count; ++i) {
            box(m_form.lines.at(i), QRectF(left, y, textWidth, kRowMm), 9, false,
                Qt::AlignLeft | Qt::AlignVCenter, true);
            box(amountText(m_form.amounts.at(i)),
                QRectF(left + textWidth, y, kAmountWidthMm, kRowMm), 9, false,
                Qt::AlignRight | Qt::AlignVCenter, true);
            y += kRowMm;
        }
        // Earlier pages of a long receipt keep the room of the totals empty.
        for (const auto &[caption, amount] : totals()) {
            if (last) {
                box(caption, QRectF(left, y, textWidth - 2, kRowMm), 9.5, true,
                    Qt::AlignRight | Qt::AlignVCenter);
                box(amountText(amount), QRectF(left + textWidth, y, kAmountWidthMm, kRowMm), 9.5,
                    true, Qt::AlignRight | Qt::AlignVCenter, true);
            }
            y += kRowMm;
        }
        y += 2;

        // The signature at the right with room to sign below it, then the bank account.
        for (int i = 0; i < m_form.signature.size(); ++i) {
            box(m_form.signature.at(i), QRectF(left + width / 2, y, width / 2, 4.5), 9, i == 0,
                Qt::AlignCenter);
            y += 4.5;
        }
        // Below a signature, 7 mm are left free to sign in; without a signature only a 4 mm gap is
        // left.
        y += m_form.signature.isEmpty() ? 4 : 7;
        if (!m_form.bankLine.isEmpty()) {
            box(m_form.bankLine, QRectF(left, y, width, 4.5), 8.5);
            y += 5;
        }

        // A frame of zero height draws a rule between the body and the address block.
        frameOnly(QRectF(left, y, width, 0));
        y += 0.8;
        for (const QString &line : m_form.addressBlock) {
            box(line, QRectF(left, y, width, 4), 8, false, Qt::AlignCenter);
            y += 4;
        }
        return y - frame.top();
    }

private:
    // A wide copy prints the fields after the first row on one line, a narrow one three a line.
    QList<QList<Field>> partyRows(double width) const
    {
        if (m_form.partyRows.isEmpty())
            return {};
        QList<QList<Field>> rows{m_form.partyRows.first()};
        QList<Field> rest;
        for (qsizetype i = 1; i < m_form.partyRows.size(); ++i)
            rest += m_form.partyRows.at(i);
        // Example: the first row (the name) stays alone. On a copy 150 mm or wider, the five
        // remaining fields share one line; on a narrower copy they split into lines of 3 and 2. An
        // empty rest produces no extra rows, even when perRow is 0.
        const qsizetype perRow = width >= 150 ? rest.size() : 3;
        for (qsizetype i = 0; i < rest.size(); i += perRow)
            rows << rest.mid(i, perRow);
        return rows;
    }

    QList<std::pair<QString, Money>> totals() const
    {
        // TOPLAM is always printed; BAKİYE appears only when a balance is set, which the voucher
        // never does.
        QList<std::pair<QString, Money>> sums{{QStringLiteral("TOPLAM"), m_form.total}};
        if (m_form.balance)
            sums << std::pair{QStringLiteral("BAKİYE"), *m_form.balance};
        return sums;
    }

    void box(const QString &text, const QRectF &rect, double pointSize, bool bold = false,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool framed = false)
    {
        m_boxes.text(text, rect, pointSize, bold, alignment, framed);
    }

    void frameOnly(const QRectF &rect) { m_boxes.frame(rect); }

    FormBoxes m_boxes;
    const ReceiptForm &m_form;
};

// One copy per page, the lines running over as many pages as they need.
void placeSingle(Report &report, const ReceiptForm &form)
{
    // Example: in a body 277 mm tall with a fixed part of 120 mm, floor(157 / 6) gives 26 lines
    // per page. The result is never below one line, even when the fixed part fills the page.
    const QRectF body = formBody(report);
    const double fixed = FormPlacer::fixedHeight(form, body.width());
    const auto perPageIn = [&](double height) {
        return std::max(1, int(std::floor((height - fixed) / kRowMm)));
    };
    const int lineCount = int(form.lines.size());
    int perPage = perPageIn(body.height());
    // Several pages are numbered at their foot, which takes its room from the lines.
    if (lineCount > perPage)
        perPage = perPageIn(body.height() - kPageNumberMm);
    // Ceiling division. A receipt with no lines still gets one page, which shows the heading and a
    // zero total.
    const int pages = std::max(1, (lineCount + perPage - 1) / perPage);
    FormPlacer placer(report, form);
    for (int page = 0; page < pages; ++page) {
        const int first = page * perPage;
        // The last page takes the remainder, 30 - 24 = 6 lines in the example, and is the only
        // page that prints the totals.
        placer.place(body, page, first, std::min(perPage, lineCount - first), page == pages - 1);
    }
    report.minimumPageCount = pages;
    // The page footer is switched on only when the room for it was taken from the lines above.
    report.pageFooter = pages > 1;
}

// Two copies on one sheet, "ASIL" and "SURET", above each other or side by side; each prints
// the first lines only, its total covers every line.
void placeTwoCopies(Report &report, ReceiptForm form, bool sideBySide)
{
    const QRectF body = formBody(report);
    // Example: a body 194 mm wide, side by side, gives two frames of (194 - 10) / 2 = 92 mm each.
    // Being under 150 mm, each frame prints its party fields three to a line.
    constexpr double kGapMm = 10;
    const QRectF firstFrame =
        sideBySide ? QRectF(body.left(), body.top(), (body.width() - kGapMm) / 2, body.height())
                   : QRectF(body.left(), body.top(), body.width(), (body.height() - kGapMm) / 2);
    const QRectF secondFrame = sideBySide ? firstFrame.translated(firstFrame.width() + kGapMm, 0)
                                          : firstFrame.translated(0, firstFrame.height() + kGapMm);
    // Each copy prints at most kLinesPerCopy lines, but form.total was set from every line, so the
    // total can exceed the printed amounts.
    const int count = std::min(kLinesPerCopy, int(form.lines.size()));

    // The form is taken by value so that its label can be changed between the two copies; each
    // placer reads the label when place runs.
    form.copyLabel = QStringLiteral("ASIL");
    FormPlacer(report, form).place(firstFrame, 0, 0, count, true);
    form.copyLabel = QStringLiteral("SURET");
    FormPlacer(report, form).place(secondFrame, 0, 0, count, true);

    addCuttingLine(report, body, sideBySide);
}

QStringList addressBlock(const SiteLetterhead &site, bool withTax)
{
    // The second line holds the phone and, only for receipts, the tax office and number, joined by
    // two spaces.
    QStringList second{site.phoneLine()};
    if (withTax) {
        if (!site.taxOffice.trimmed().isEmpty())
            second << QStringLiteral("Vergi Dairesi: ") + site.taxOffice.trimmed();
        if (!site.taxNumber.trimmed().isEmpty())
            second << QStringLiteral("Vergi No: ") + site.taxNumber.trimmed();
    }
    QStringList lines{
        joinNonEmpty({site.address, site.address2, site.district, site.city}, QStringLiteral(" ")),
        joinNonEmpty(second, QStringLiteral("  "))};
    // Drops a line that came out empty, so a site without an address prints no blank line.
    lines.removeAll(QString());
    return lines;
}

QString bankLine(const SiteLetterhead &site)
{
    // No bank line when both the bank name and the IBAN are blank. When only the bank name is
    // given, the line still ends in "Hesap No: ".
    if (site.bankName.trimmed().isEmpty() && site.iban.trimmed().isEmpty())
        return {};
    return joinNonEmpty({site.bankName, QStringLiteral("Hesap No: ") + site.iban.trimmed()},
                        QStringLiteral("  "));
}

Money sumOf(const QList<ReceiptLine> &lines)
{
    Money total;
    for (const ReceiptLine &line : lines)
        total += line.amount;
    return total;
}

QList<ReceiptLine> receiptLines(const QList<BookLine> &stored)
{
    QList<ReceiptLine> lines;
    for (const BookLine &line : stored)
        lines << ReceiptLine{line.type, line.description, line.amount};
    return lines;
}

ReceiptForm formHeading(const QString &title, const SiteLetterhead &site, const QDate &date,
                        const QString &documentNumber, const QString &partyCaption)
{
    ReceiptForm form;
    form.title = title;
    form.siteName = site.name;
    form.date = date;
    form.documentNumber = documentNumber;
    form.partyCaption = partyCaption;
    return form;
}

QString missingMemberRowMessage()
{
    return QStringLiteral("Makbuz dökümü için üyenin olduğu satır seçilmelidir!");
}

} // namespace

bool CollectionReceipt::printsOn(ReceiptPaper paper) const
{
    // Every paper but A4 always prints, even with no lines; A4 prints only when at least one line
    // was found.
    return paper != ReceiptPaper::A4 || !lines.isEmpty();
}

ResultOf<CollectionReceipt> loadCollectionReceipt(const QSqlDatabase &db,
                                                  const CollectionReceiptRequest &request)
{
    using Outcome = ResultOf<CollectionReceipt>;
    // The checks run in this order, and the first one that fails gives the refusal message.
    if (request.flatNumber < 1 || !request.documentDate.isValid())
        return Outcome::failure(missingMemberRowMessage());
    if (request.receipt < 1)
        return Outcome::failure(
            QStringLiteral("Makbuzu yazdırmak için fiş kayıt edilmeli veya fiş çağırılmalıdır!"));
    if (request.documentNumber.trimmed().isEmpty())
        return Outcome::failure(
            QStringLiteral("Makbuzu yazdırılacak satırda makbuz numarası girilmiş olmalı!"));

    try {
        CollectionReceipt receipt;
        receipt.flatNumber = request.flatNumber;
        receipt.documentNumber = request.documentNumber;

        BalanceQuery balance;
        balance.selection =
            StatementSelection::holderInFlat(request.holderName, request.flatNumber);
        // The balance counts movements up to the receipt date, or up to the document date when the
        // row has no receipt date.
        balance.upToIncluding =
            request.receiptDate.isValid() ? request.receiptDate : request.documentDate;
        // Any OperationError thrown by the reads in this block is caught below and becomes a
        // failure carrying its message.
        receipt.balance = sumLedger(db, balance).balance();

        const std::optional<FlatRecord> flat =
            FlatRegister(db).loadByNumber(request.flatNumber).value();
        if (flat) {
            const QString resident = holderName(*flat, AccountHolder::Resident).trimmed();
            const QString owner = holderName(*flat, AccountHolder::Owner).trimmed();
            // The name text is one name when the resident and the owner match; otherwise it is
            // "resident - owner", and joinNonEmpty is relied on to leave out whichever side is
            // blank.
            receipt.nameText = owner == resident
                                   ? resident
                                   : joinNonEmpty({resident, owner}, QStringLiteral(" - "));
            receipt.section = flat->text(QStringLiteral("kisim"));
            receipt.block = flat->text(QStringLiteral("blok"));
            receipt.outerDoor = flat->text(QStringLiteral("dis_kapi_numarasi"));
            receipt.flat = flat->text(QStringLiteral("dairesi"));
        } else {
            // A flat deleted since: its ledger remains, and so does the name on the row.
            receipt.nameText = request.holderName;
        }

        const QList<BookLine> stored =
            BookStore(db, BookSide::Income)
                .loadMemberDocument(request.documentNumber, request.documentDate,
                                    request.flatNumber)
                .value();
        receipt.lines = receiptLines(stored);
        receipt.total = sumOf(receipt.lines);
        // The printed date is the record date of the first stored line; when no line matched, the
        // row's document date is used.
        receipt.date = stored.isEmpty() ? request.documentDate : stored.first().recordDate;
        return receipt;
    } catch (const OperationError &error) {
        return Outcome::failure(error.message());
    }
}

Report collectionReceiptReport(const CollectionReceipt &receipt, ReceiptPaper paper,
                               const SiteLetterhead &site)
{
    const bool sideBySide = paper == ReceiptPaper::A4TwoCopiesSideBySide;
    ReceiptForm form = formHeading(QStringLiteral("TAHSİLAT MAKBUZU"), site, receipt.date,
                                   receipt.documentNumber, QStringLiteral("ÖDEMEYİ YAPAN ÜYENİN"));
    form.partyRows = {{{QStringLiteral("ADI SOYADI"), receipt.nameText}},
                      {{QStringLiteral("KISIM"), receipt.section},
                       {QStringLiteral("BLOK"), receipt.block},
                       {QStringLiteral("DIŞ K."), receipt.outerDoor},
                       {QStringLiteral("DAİRE"), receipt.flat},
                       {QStringLiteral("ÜYE NO"), QString::number(receipt.flatNumber)}}};
    for (const ReceiptLine &line : receipt.lines) {
        // Side by side a copy is narrow: the description alone, or the type when there is none.
        form.lines << (sideBySide && !line.description.isEmpty()
                           ? line.description
                           : joinNonEmpty({line.type, line.description}, QStringLiteral(" ")));
        form.amounts << line.amount;
    }
    form.total = receipt.total;
    form.balance = receipt.balance;
    form.signature = QStringList{site.officer, site.officerTitle};
    // Drops an empty officer name or title, so the signature can have zero, one or two lines.
    form.signature.removeAll(QString());
    form.bankLine = bankLine(site);
    form.addressBlock = addressBlock(site, true);

    const QString preview = form.title;
    // Each paper sets its page size and orientation. A4 and A5 keep the margins given by
    // formReport, while the other papers set their own.
    switch (paper) {
    case ReceiptPaper::A4: {
        Report report = formReport(QPageSize::A4, QPageLayout::Portrait, preview);
        placeSingle(report, form);
        return report;
    }
    case ReceiptPaper::A5: {
        Report report = formReport(QPageSize::A5, QPageLayout::Portrait, preview);
        placeSingle(report, form);
        return report;
    }
    case ReceiptPaper::A5Second: {
        Report report = formReport(QPageSize::A5, QPageLayout::Landscape, preview);
        report.marginsMm = QMarginsF(10, 8, 10, 8);
        placeSingle(report, form);
        return report;
    }
    case ReceiptPaper::A4TwoCopies: {
        Report report = formReport(QPageSize::A4, QPageLayout::Portrait, preview);
        report.marginsMm = QMarginsF(12, 8, 12, 8);
        placeTwoCopies(report, form, false);
        return report;
    }
    case ReceiptPaper::A4TwoCopiesSideBySide: {
        Report report = formReport(QPageSize::A4, QPageLayout::Landscape, preview);
        report.marginsMm = QMarginsF(8, 10, 8, 10);
        placeTwoCopies(report, form, true);
        return report;
    }
    }
    // Reached only for a value outside the listed papers, and returns an empty report.
    return {};
}

ResultOf<PaymentVoucher> loadPaymentVoucher(const QSqlDatabase &db,
                                            const PaymentVoucherRequest &request)
{
    using Outcome = ResultOf<PaymentVoucher>;
    if (request.supplierName.trimmed().isEmpty() || !request.documentDate.isValid())
        return Outcome::failure(
            QStringLiteral("Makbuz dökümü için satıcının olduğu satır seçilmelidir!"));
    const auto stored = BookStore(db, BookSide::Expense)
                            .loadSupplierDocument(request.documentNumber, request.documentDate,
                                                  request.supplierName);
    // A failed read passes its message on unchanged; a read that succeeds with no lines gives an
    // empty voucher.
    if (!stored)
        return Outcome::failure(stored.message());
    PaymentVoucher voucher;
    voucher.documentNumber = request.documentNumber;
    voucher.supplierName = request.supplierName;
    voucher.lines = receiptLines(stored.value());
    voucher.total = sumOf(voucher.lines);
    voucher.date =
        stored.value().isEmpty() ? request.documentDate : stored.value().first().recordDate;
    return voucher;
}

Report paymentVoucherReport(const PaymentVoucher &voucher, const SiteLetterhead &site)
{
    ReceiptForm form = formHeading(QStringLiteral("TEDİYE MAKBUZU"), site, voucher.date,
                                   voucher.documentNumber, QStringLiteral("ÖDEMEYİ ALAN"));
    form.partyRows = {{{QStringLiteral("ADI SOYADI / FİRMA"), voucher.supplierName}}};
    for (const ReceiptLine &line : voucher.lines) {
        // The voucher prints the description, or the type when there is no description, on every
        // paper.
        form.lines << (line.description.isEmpty() ? line.type : line.description);
        form.amounts << line.amount;
    }
    form.total = voucher.total;
    // The signature block names the receiving party: the caption "ÖDEMEYİ ALAN" above the
    // supplier's name.
    form.signature = QStringList{QStringLiteral("ÖDEMEYİ ALAN"), voucher.supplierName};
    // The voucher's address block has no tax lines, and the voucher has no bank line.
    form.addressBlock = addressBlock(site, false);
    Report report = formReport(QPageSize::A5, QPageLayout::Portrait, form.title);
    placeSingle(report, form);
    return report;
}

} // namespace dalvira
