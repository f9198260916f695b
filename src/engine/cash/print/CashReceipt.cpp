/*
 * Builds the printable receipt of one cash movement. cashReceiptKind picks a collection or a
 * payment form by which amount is above zero. collectionForm or paymentForm then fills the parts
 * that differ, and cashReceiptReport adds the common parts: letterhead, date, print time, number,
 * currency and description. placeForm lays one form out top-down in millimetres through FormBoxes,
 * advancing a running y. On the full-page layout the form fills the body once. On the half-page
 * layout the body is split into two frames with a 10 mm gap, and the same form is placed twice,
 * labelled ASIL and SURET, with a cutting line between them.
 */
#include "cash/print/CashReceipt.h"

#include "book/ChoiceEntries.h"
#include "common/Formats.h"
#include "report/FormBoxes.h"

#include <algorithm>

namespace dalvira {

namespace {

// A caption with its value: "BLOK: A".
struct Field
{
    QString caption;
    QString value;
};

// What one copy of a cash receipt prints.
struct CashReceiptForm
{
    QString copyLabel; // "ASIL" / "SURET" on the half-page layout
    QStringList letterhead;
    QString title;
    QDate date;
    // The time of printing as "HH:mm", not a time taken from the movement.
    QString time;
    QString number;
    QString partyCaption;
    QList<QList<Field>> partyRows; // rows of fields side by side
    QStringList partyNames;        // names printed without a caption
    // Drawn as framed caption/value rows in list order.
    QList<Field> details;          // currency, description, type
    QString amountCaption;
    QString amount;
    // Filled by paymentForm for payments, and replaced by cashReceiptReport for collections.
    QStringList signature; // at the right, the first line bold
};

// Height of one text row; the date row, the party caption, names and rows each advance y by this.
constexpr double kLineMm = 5.5;
// Width of the details' caption column; the value cells take the rest of the width.
constexpr double kCaptionWidthMm = 34.0;
constexpr double kInsetMm = 1.5; // between a frame and its text

// Places one copy in frame; returns the height used.
double placeForm(FormBoxes &boxes, const QRectF &frame, const CashReceiptForm &form)
{
    const double left = frame.left();
    const double width = frame.width();
    double y = frame.top();

    // The label sits in a 24 mm box at the top right and does not advance y. The letterhead keeps
    // 26 mm clear on each side, so the label fits beside it.
    if (!form.copyLabel.isEmpty())
        boxes.text(form.copyLabel, QRectF(frame.right() - 24, y, 24, 6), 10, true, Qt::AlignCenter,
                   true);
    // The first line is the site name, 12 pt bold on 6.5 mm; later lines are 9 pt on 4.5 mm. Three
    // lines take 6.5 + 4.5 + 4.5 = 15.5 mm.
    for (int i = 0; i < form.letterhead.size(); ++i) {
        const bool name = i == 0;
        const double height = name ? 6.5 : 4.5;
        boxes.text(form.letterhead.at(i), QRectF(left + 26, y, width - 52, height), name ? 12 : 9,
                   name, Qt::AlignCenter);
        y += height;
    }
    y += 2;
    boxes.text(form.title, QRectF(left, y, width, 9), 15, true, Qt::AlignCenter);
    y += 11;

    // Date, time and number share one row in thirds, aligned left, centre and right.
    const double third = width / 3;
    boxes.text(QStringLiteral("TARİH: ") + formatDate(form.date), QRectF(left, y, third, kLineMm),
               9.5, true);
    boxes.text(QStringLiteral("SAAT: ") + form.time, QRectF(left + third, y, third, kLineMm), 9.5,
               true, Qt::AlignCenter);
    boxes.text(QStringLiteral("MAKBUZ NO: ") + form.number,
               QRectF(left + 2 * third, y, third, kLineMm), 9.5, true, Qt::AlignRight);
    y += kLineMm + 2;

    // The party: its caption and its rows in one frame.
    const double partyTop = y;
    boxes.text(form.partyCaption, QRectF(left + 1.5, y + 0.5, width - 3, kLineMm), 9.5, true);
    y += kLineMm + 0.5;
    // Collections print rows and no names; payments print names and no rows.
    for (const QString &name : form.partyNames) {
        boxes.text(name, QRectF(left + 1.5, y, width - 3, kLineMm), 9.5);
        y += kLineMm;
    }
    for (const QList<Field> &row : form.partyRows) {
        // Each row is split evenly; the max keeps an empty row from dividing by zero. A 180 mm
        // frame with four fields gives 177 / 4 = 44.25 mm each, drawn 1 mm narrower to leave a
        // gap.
        const double fieldWidth = (width - 3) / std::max<qsizetype>(1, row.size());
        for (int i = 0; i < row.size(); ++i)
            boxes.text(row.at(i).caption + QStringLiteral(": ") + row.at(i).value,
                       QRectF(left + 1.5 + i * fieldWidth, y, fieldWidth - 1, kLineMm), 9.5);
        y += kLineMm;
    }
    y += 1;
    // The frame is drawn after its contents, because its height is known only once y has passed
    // them, plus 1 mm of padding.
    boxes.frame(QRectF(left, partyTop, width, y - partyTop));
    y += 3;

    // The movement: a caption column and its values, framed cell by cell.
    const double rowHeight = kLineMm + 1;
    // The order ends up as PARA B., AÇIKLAMA, then the type row, because cashReceiptReport
    // prepends those two in reverse.
    for (const Field &field : form.details) {
        const QRectF caption(left, y, kCaptionWidthMm, rowHeight);
        const QRectF value(left + kCaptionWidthMm, y, width - kCaptionWidthMm, rowHeight);
        boxes.frame(caption);
        boxes.frame(value);
        boxes.text(field.caption, caption.adjusted(kInsetMm, 0, -kInsetMm, 0), 9.5, true);
        boxes.text(field.value, value.adjusted(kInsetMm, 0, -kInsetMm, 0), 9.5);
        y += rowHeight;
    }
    y += 3;
    constexpr double kAmountWidthMm = 45;
    // The amount box is 45 mm wide at the right edge and one millimetre taller than a detail row.
    // Its caption is right-aligned in the space to its left, stopping 2 mm short of the box.
    const QRectF amount(left + width - kAmountWidthMm, y, kAmountWidthMm, rowHeight + 1);
    boxes.text(form.amountCaption, QRectF(left, y, width - kAmountWidthMm - 2, rowHeight + 1), 11,
               true, Qt::AlignRight | Qt::AlignVCenter);
    boxes.frame(amount);
    boxes.text(form.amount, amount.adjusted(kInsetMm, 0, -kInsetMm, 0), 11, true,
               Qt::AlignRight | Qt::AlignVCenter);
    y += rowHeight + 6;

    // The signature uses the right half of the frame, 4.5 mm per line, with only the first line
    // bold.
    for (int i = 0; i < form.signature.size(); ++i) {
        boxes.text(form.signature.at(i), QRectF(left + width / 2, y, width / 2, 4.5), 9.5, i == 0,
                   Qt::AlignCenter);
        y += 4.5;
    }
    // The height used, measured from the frame's top, not the final y.
    return y - frame.top();
}

CashReceiptForm collectionForm(const CashMovement &m, CashReceiptLayout layout)
{
    CashReceiptForm form;
    form.title = QStringLiteral("TAHSİLAT MAKBUZU");
    form.partyCaption = QStringLiteral("ÖDEMEYİ YAPAN ÜYENİN");
    form.partyRows << QList<Field>{{QStringLiteral("ADI SOYADI"), m.memberName}};
    // The full page adds KISIM and DIŞ KAPI; the half page keeps only BLOK and DAİRESİ beside the
    // name.
    if (layout == CashReceiptLayout::FullPage)
        form.partyRows << QList<Field>{{QStringLiteral("KISIM"), m.section},
                                       {QStringLiteral("BLOK"), m.block},
                                       {QStringLiteral("DIŞ KAPI"), m.outerDoor},
                                       {QStringLiteral("DAİRESİ"), m.flat}};
    else
        form.partyRows << QList<Field>{{QStringLiteral("BLOK"), m.block},
                                       {QStringLiteral("DAİRESİ"), m.flat}};
    form.details << Field{QStringLiteral("GELİR TÜRÜ"), m.type};
    form.amountCaption = QStringLiteral("TAHSİL EDİLEN TUTAR :");
    // Prints moneyIn, which cashReceiptKind has found above zero for this form.
    form.amount = formatAmount(m.moneyIn.toDouble(), kAmountFormatNoZero);
    return form;
}

CashReceiptForm paymentForm(const CashMovement &m, CashReceiptLayout layout)
{
    CashReceiptForm form;
    form.title = QStringLiteral("TEDİYE MAKBUZU");
    form.partyCaption = QStringLiteral("ÖDEMEYİ ALAN FİRMA / ÜYE");
    // Both names are trimmed. removeAll(QString()) drops the blank ones, since an empty and a null
    // QString compare equal.
    form.partyNames = QStringList{m.memberName.trimmed(), m.supplierName.trimmed()};
    form.partyNames.removeAll(QString());
    form.details << Field{QStringLiteral("GİDER TÜRÜ"), m.type};
    form.amountCaption = QStringLiteral("ÖDEME YAPILAN TUTAR :");
    form.amount = formatAmount(m.moneyOut.toDouble(), kAmountFormatNoZero);
    // The payee signs: the firm when there is one, otherwise the member paid.
    const QString payee =
        m.supplierName.trimmed().isEmpty() ? m.memberName.trimmed() : m.supplierName.trimmed();
    // The second line is "İMZA" on the full page and "TAHSİL EDEN" on the half page; the payee's
    // name comes last.
    form.signature << QStringLiteral("Yukarıdaki Tutarı Nakten Aldım.")
                   << (layout == CashReceiptLayout::FullPage ? QStringLiteral("İMZA")
                                                             : QStringLiteral("TAHSİL EDEN"))
                   << payee;
    return form;
}

} // namespace

QString unsavedReceiptMessage()
{
    return QStringLiteral("Makbuz yazdırmak için önce kasa hareketini saklayınız.");
}

std::optional<CashReceiptKind> cashReceiptKind(const CashMovement &m)
{
    // Money in is tested first, so a movement with both amounts above zero prints as a collection.
    // Zero or negative amounts on both sides give nullopt.
    if (m.moneyIn > Money())
        return CashReceiptKind::Collection;
    if (m.moneyOut > Money())
        return CashReceiptKind::Payment;
    return std::nullopt;
}

std::optional<Report> cashReceiptReport(const CashMovement &m, CashReceiptLayout layout,
                                        const SiteLetterhead &site, const QDateTime &printedAt)
{
    const std::optional<CashReceiptKind> kind = cashReceiptKind(m);
    if (!kind)
        return std::nullopt;
    CashReceiptForm form =
        *kind == CashReceiptKind::Collection ? collectionForm(m, layout) : paymentForm(m, layout);
    form.letterhead = site.lines();
    form.date = m.date;
    form.time = printedAt.toString(QStringLiteral("HH:mm"));
    form.number = m.documentNumber;
    // A blank currency prints as kHomeCurrency.
    const QString currency = m.currency.trimmed().isEmpty() ? kHomeCurrency : m.currency;
    form.details.prepend(Field{QStringLiteral("AÇIKLAMA"), m.description});
    form.details.prepend(Field{QStringLiteral("PARA B."), currency});
    // A collection is signed by the site's officer and title, with blank lines dropped. A payment
    // keeps the payee signature that paymentForm built.
    if (*kind == CashReceiptKind::Collection) {
        form.signature = QStringList{site.officer.trimmed(), site.officerTitle.trimmed()};
        form.signature.removeAll(QString());
    }

    Report report = formReport(QPageSize::A4, QPageLayout::Portrait, form.title);
    const QRectF body = formBody(report);
    FormBoxes boxes(report);
    if (layout == CashReceiptLayout::FullPage) {
        placeForm(boxes, body, form);
        return report;
    }
    constexpr double kGapMm = 10;
    // Each half is (body height − 10) / 2. A 270 mm body gives two 130 mm frames, the second
    // starting 140 mm below the first.
    const QRectF first(body.left(), body.top(), body.width(), (body.height() - kGapMm) / 2);
    form.copyLabel = QStringLiteral("ASIL");
    placeForm(boxes, first, form);
    form.copyLabel = QStringLiteral("SURET");
    placeForm(boxes, first.translated(0, first.height() + kGapMm), form);
    addCuttingLine(report, body, false);
    return report;
}

} // namespace dalvira
