/*
 * Builds the Turkish text of the six debt notices and the names and captions that identify each
 * kind. noticeText picks the amounts from the figures: the plain amount for the two kinds without
 * interest, and the carry-over or whole-history amounts for the four interest kinds. It wraps
 * those amounts in fixed sentences and joins the paragraphs with kBreak, which noticeParagraphs
 * splits on again. Demand kinds number their paragraphs "1-" to "3-" and add the notary paragraph,
 * while plain notices indent with four spaces instead. The command-line names must stay in enum
 * order, because both name lookups index the list by the enum's integer value.
 */
#include "ledger/notices/NoticeTexts.h"

#include "common/Formats.h"

namespace dalvira {

namespace {

// The one paragraph separator, written "\n\r" rather than "\r\n": noticeText joins with it and
// noticeParagraphs splits on it, so the two always agree.
const QString kBreak = QStringLiteral("\n\r");

QString amount(Money m)
{
    return formatAmount(m.toDouble(), kAmountFormatNoZero);
}

// The middle paragraph of every notice. A demand numbers it "2-" and adds the manager's authority
// to start enforcement. A notice indents it with four spaces to line up with the "    Sayın "
// paragraphs.
QString rateSentence(double monthlyRate, bool demand)
{
    const QString start = demand ? QStringLiteral("2- ") : QStringLiteral("    ");
    QString s = start + QStringLiteral("Genel Kurul toplantısında Kat Mülkiyeti Kanunu uyarınca ") +
                QStringLiteral("ödenmeyen borçlara aylık % ") + noticeRateText(monthlyRate);
    if (demand)
        return s + QStringLiteral(" gecikme faizi uygulanmasına; borcunu ") +
               QStringLiteral("ödemeyen kat malikleri hakkında icra takibine geçilmesi hususunda "
                              "yöneticiye yetki verilmesine karar verilmiştir.");
    return s + QStringLiteral(" gecikme faizi uygulanmasına karar verilmiştir.");
}

QString enforcementClause()
{
    return QStringLiteral(" borcunuzu ödemenizi aksi takdirde aleyhinizde icra ") +
           QStringLiteral("takibine geçileceğini ve Kat Mülkiyeti Kanundan doğan sair hakların "
                          "kullanılacağını bu uğurda yapılacak her türlü ") +
           QStringLiteral(
               "masraf ve avukatlık ücretinin de tarafınıza ait olacağını ihtar ederiz.");
}

QString notaryParagraph()
{
    return QStringLiteral("Sayın Noter; üç nüshadan ibaret işbu ihtarnamenin bir nüshasının "
                          "muhataba tebliğini bir nüshasının dairenizde ") +
           QStringLiteral("saklanmasını tebliğ şerhi verilecek diğer nüshasının ise tarafımıza "
                          "verilmesini talep ederiz.");
}

} // namespace

bool isDemand(NoticeKind kind)
{
    return kind == NoticeKind::Demand || kind == NoticeKind::InterestDemand ||
           kind == NoticeKind::HistoryInterestDemand;
}

// True for the four interest kinds. It tests only the two plain kinds, so any kind added to the
// enum would count as carrying interest.
bool carriesInterest(NoticeKind kind)
{
    return kind != NoticeKind::Notice && kind != NoticeKind::Demand;
}

QString noticeKindCaption(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::Notice:
        return QStringLiteral("Borç Bildirimi");
    case NoticeKind::Demand:
        return QStringLiteral("Borç İhtarname");
    case NoticeKind::InterestNotice:
        return QStringLiteral("Borç Bildirimi Faizli");
    case NoticeKind::InterestDemand:
        return QStringLiteral("Borç İhtarname Faizli");
    case NoticeKind::HistoryInterestNotice:
        return QStringLiteral("Faizli Devirsiz Bildirim");
    case NoticeKind::HistoryInterestDemand:
        return QStringLiteral("Faizli D.siz İhtarname");
    }
    // Reached only for a value outside the six enumerators, which gets an empty caption.
    return {};
}

QStringList noticeKindNames()
{
    // Position i is the name of NoticeKind(i), so this order must match the enum's declaration
    // order.
    return {QStringLiteral("bildirim"),
            QStringLiteral("ihtarname"),
            QStringLiteral("faizli-bildirim"),
            QStringLiteral("faizli-ihtarname"),
            QStringLiteral("faizli-devirsiz-bildirim"),
            QStringLiteral("faizli-devirsiz-ihtarname")};
}

QString noticeKindName(NoticeKind kind)
{
    // QStringList::value returns an empty string for an index outside the list.
    return noticeKindNames().value(int(kind));
}

std::optional<NoticeKind> noticeKindFromName(const QString &name)
{
    // Trimming and lowercasing let " Faizli-Bildirim " match "faizli-bildirim". The found index is
    // then cast straight to the enum.
    const qsizetype at = noticeKindNames().indexOf(name.trimmed().toLower());
    if (at < 0)
        return std::nullopt;
    return NoticeKind(at);
}

QString noticeRateText(double monthlyRate)
{
    return plainNumber(monthlyRate, 4);
}

QString noticeText(NoticeKind kind, const NoticeFigures &figures, const QString &addressee)
{
    const QString date = formatDate(figures.request.filter.reportDate);
    const QString currency = figures.request.filter.currency;
    const bool demand = isDemand(kind);
    const QString n = addressee;

    QString first;
    QString last;
    if (!carriesInterest(kind)) {
        const QString b = amount(figures.plainAmount()) + QLatin1Char(' ') + currency;
        first = QStringLiteral(" tarihi itibarı ile toplam ") + b +
                QStringLiteral(" ödenmemiş borcunuz bulunmaktadır.");
        last = demand ? QStringLiteral(" işbu ihtarnamenin tarafınıza tebliğinden itibaren 5 "
                                       "(Beş) gün içinde faiz hariç ") +
                            b + enforcementClause()
                      : QStringLiteral(" işbu yazının tarafınıza tebliğinden itibaren 5 (Beş) "
                                       "gün içinde faiz hariç ") +
                            b + QStringLiteral(" borcunuzu ödemenizi rica ederiz.");
    } else {
        // InterestNotice and InterestDemand use the amounts including the carry-over. The two
        // "Devirsiz" kinds use the amounts over the whole history.
        const NoticeAmounts a =
            (kind == NoticeKind::InterestNotice || kind == NoticeKind::InterestDemand)
                ? figures.withCarryOver()
                : figures.overWholeHistory();
        // The principal appears twice: alone as the debt "faiz hariç" in the first paragraph, then
        // with interest and total in the payment sentence.
        const QString p = amount(a.principal) + QLatin1Char(' ') + currency;
        first = QStringLiteral(" tarihi itibarı ile toplam ") + p +
                QStringLiteral(" faiz hariç ödenmemiş borcunuz bulunmaktadır.");
        const QString amounts = p + QStringLiteral(" anapara ") + amount(a.interest) +
                                QLatin1Char(' ') + currency +
                                QStringLiteral(" faiz olmak üzere toplam ") + amount(a.total()) +
                                QLatin1Char(' ') + currency;
        last = demand ? QStringLiteral(" işbu ihtarnamenin tarafınıza tebliğinden itibaren 5 "
                                       "(Beş) gün içinde ") +
                            amounts + enforcementClause()
                      : QStringLiteral(" işbu yazının tarafınıza tebliğinden itibaren 5 (Beş) "
                                       "gün içinde ") +
                            amounts + QStringLiteral(" borcunuzu ödemenizi rica ederiz.");
    }

    const QString one = demand ? QStringLiteral("1- Sayın ") : QStringLiteral("    Sayın ");
    const QString three = demand ? QStringLiteral("3- Sayın ") : QStringLiteral("    Sayın ");
    // The text opens with two breaks, so noticeParagraphs yields two empty strings first. A notice
    // then splits into 5 entries ("", "", the debt, the rate, the payment request), and a demand
    // into 6 with the notary paragraph.
    QString text = kBreak + kBreak + one + n + QLatin1Char(' ') + date + first + kBreak +
                   rateSentence(figures.request.monthlyRate, demand) + kBreak + three + n + last;
    if (demand)
        text += kBreak + notaryParagraph();
    return text;
}

QStringList noticeParagraphs(const QString &text)
{
    return text.split(kBreak);
}

} // namespace dalvira
