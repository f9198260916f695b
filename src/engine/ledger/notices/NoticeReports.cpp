/*
 * Builds the printed notices and the interest movement printout. buildNoticeReport loads the
 * figures, the statement and the addressee in that order and stops at the first failure.
 * noticeReport then lays out the letterhead, addressee and notice text and, when asked, adds an
 * annex page that works through the interest step by step. interestMovementReport reuses the
 * statement's movement report and replaces its summary with the carry-over split, principal totals
 * and the interest figures chosen by overHistory. Every interest amount shown comes from
 * NoticeFigures methods.
 */
#include "ledger/notices/NoticeReports.h"

#include "common/Formats.h"
#include "ledger/StatementPrintouts.h"
#include "report/ReportRenderer.h"
#include "storage/Sql.h"

#include <QSqlQuery>

namespace dalvira {

namespace {

QString money(Money m)
{
    return m.toText();
}

QString rateText(double rate)
{
    return plainNumber(rate, 4);
}

QString daysText(const std::optional<int> &days)
{
    // A dash stands in when there is no average age.
    return days ? QString::number(*days) : QStringLiteral("-");
}

// One average-days sum with its working, on two lines: amount, average age and average due
// date, then the interest.
QStringList averageLine(const QString &caption, Money amount, const std::optional<int> &days,
                        const std::optional<Money> &interest, const QDate &reportDate,
                        double yearly)
{
    const QString line = caption + QStringLiteral(": ") + money(amount);
    if (!days)
        return {line + QStringLiteral(", ortalama gün yok (tutar yok ya da hepsi ") +
                    formatDate(reportDate) + QStringLiteral(" tarihli)"),
                QStringLiteral("    Faizi 0,00")};
    return {line + QStringLiteral(", ortalama ") + QString::number(*days) +
                QStringLiteral(" gün (ortalama vade ") +
                formatDate(AverageDaysSums::dueDate(reportDate, days)) + QLatin1Char(')'),
            QStringLiteral("    Faizi = ") + money(amount) + QStringLiteral(" × ") +
                daysText(days) + QStringLiteral(" × ") + rateText(yearly) +
                QStringLiteral(" / 36500 = ") + money(interest.value_or(Money()))};
}

// Lines on a page of their own, one box each, from the top of the body.
void addAnnexPage(Report &report, int page, const QStringList &lines)
{
    // The body is the paper less its margins, all in millimetres.
    const QRectF body(
        report.marginsMm.left(), report.marginsMm.top(),
        report.paperSizeMm().width() - report.marginsMm.left() - report.marginsMm.right(),
        report.paperSizeMm().height() - report.marginsMm.top() - report.marginsMm.bottom());
    double y = body.top();
    for (int i = 0; i < lines.size(); ++i) {
        ReportBox box;
        box.text = lines.at(i);
        box.page = page;
        // The first line is a title: bold, 13 pt, centred, 9 mm high. Every other line is 9 pt,
        // left-aligned and 5.2 mm high. Boxes are stacked downward by adding each height to y.
        box.bold = i == 0;
        box.pointSize = i == 0 ? 13 : 9;
        const double height = i == 0 ? 9 : 5.2;
        box.alignment = (i == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        box.rectMm = QRectF(body.left(), y, body.width(), height);
        report.boxes << box;
        y += height;
    }
}

} // namespace

QString NoticeAddressee::line() const
{
    // Parts are joined with single spaces in a fixed order, so an empty part leaves a double
    // space.
    return outerDoor + QLatin1Char(' ') + block + QLatin1Char(' ') + flat +
           QStringLiteral(" Kayıt No:") + QString::number(flatNumber) + QLatin1Char(' ') + name;
}

Result loadNoticeAddressee(const QSqlDatabase &db, const Statement &statement,
                           NoticeAddressee &addressee)
{
    NoticeAddressee a;
    const StatementSelection &sel = statement.selection;
    a.name = statement.holderName();
    // The first movement line supplies the address when there is one; a flat selection below
    // overrides it from the register.
    if (!statement.lines.isEmpty()) {
        const StatementLine &first = statement.lines.constFirst();
        a.outerDoor = first.outerDoor;
        a.block = first.block;
        a.flat = first.flat;
        a.flatNumber = first.flatNumber;
    }
    if (sel.usesFlat()) {
        a.flatNumber = sel.flatNumber;
        try {
            // Only the register row with the lowest hid is read for the flat.
            QSqlQuery q = exec(db,
                               QStringLiteral("SELECT adi, soyadi, dis_kapi_numarasi, blok, "
                                              "dairesi FROM siciltablo WHERE sicil_kodu = ? "
                                              "ORDER BY hid LIMIT 1"),
                               {sel.flatNumber});
            if (q.next()) {
                a.outerDoor = q.value(2).toString();
                a.block = q.value(3).toString();
                a.flat = q.value(4).toString();
                // A whole flat's notice goes to its owner, whoever the movements name.
                if (sel.mode == StatementSelection::Mode::WholeFlat)
                    a.name = (q.value(0).toString().trimmed() + QLatin1Char(' ') +
                              q.value(1).toString().trimmed())
                                 .trimmed();
            }
        } catch (const OperationError &e) {
            // On a query failure the caller's addressee is left unchanged.
            return Result::failure(e.message());
        }
    }
    addressee = a;
    return Result::success();
}

QStringList interestWorkingLines(NoticeKind kind, const NoticeFigures &f)
{
    // Kinds that carry no interest get no lines, so noticeReport adds no annex page for them.
    if (!carriesInterest(kind))
        return {};
    const StatementFilter &filter = f.request.filter;
    const double yearly = f.request.yearlyRate();
    const QString cur = filter.currency;
    QStringList l;
    l << QStringLiteral("Faiz Hesap Dökümü");
    l << QStringLiteral("Hesap: ") + f.request.selection.title() +
             QStringLiteral("   Para Cinsi: ") + cur + QStringLiteral("   Belge: ") +
             noticeKindCaption(kind);
    l << QStringLiteral("Dönem: ") + formatDate(filter.firstDay) + QStringLiteral(" - ") +
             formatDate(filter.reportDate) + QStringLiteral(" (") + QString::number(f.carryDays) +
             QStringLiteral(" gün)   Aylık faiz oranı: % ") + rateText(f.request.monthlyRate) +
             QStringLiteral("   Yıllık faiz oranı: % ") + rateText(yearly);
    l << QStringLiteral("Faiz = Tutar × Gün × Yıllık Oran / 36500 (kuruşa, yarımlar çifte "
                        "yuvarlanır).");
    l << QStringLiteral("Ortalama gün: tutarların ") + formatDate(filter.reportDate) +
             QStringLiteral(" tarihindeki yaşlarının tutarla ağırlıklı "
                            "ortalaması.");
    l << QString();
    // The two carry-over notice kinds explain withCarryOver; every other interest-carrying kind
    // explains overWholeHistory.
    if (kind == NoticeKind::InterestNotice || kind == NoticeKind::InterestDemand) {
        const NoticeAmounts a = f.withCarryOver();
        l << (f.request.noInterestOnInterest
                  ? QStringLiteral(
                        "Faize faiz yürütülmüyor: faiz hareketleri faiz hesabına girmez.")
                  : QStringLiteral("Faize faiz yürütülüyor: dönemin faiz hareketleri anapara "
                                   "sayılır."));
        l << QStringLiteral("1. Devir anaparası (") + formatDate(filter.firstDay) +
                 QStringLiteral(" öncesi bakiye): ") + money(f.carryPrincipal.balance());
        // The note is added only when the raw carry-over interest is negative, which is the case
        // where K was floored to 0.
        l << QStringLiteral("    Devir faizi K = ") + QString::number(f.carryDays) +
                 QStringLiteral(" gün × ") + money(f.carryPrincipal.balance()) +
                 QStringLiteral(" × ") + rateText(yearly) + QStringLiteral(" / 36500 = ") +
                 money(f.carryOverInterest()) +
                 (f.carryInterestRaw < 0 ? QStringLiteral(" (alacak bakiyesi faiz doğurmaz)")
                                         : QString());
        l << averageLine(QStringLiteral("2. Dönem borçları"), f.period.debit, f.period.debitDays,
                         f.period.debitInterest, filter.reportDate, yearly);
        l << averageLine(QStringLiteral("3. Dönem ödemeleri"), f.period.credit, f.period.creditDays,
                         f.period.creditInterest, filter.reportDate, yearly);
        l << QStringLiteral("    Dönem net faizi = ") +
                 money(f.period.debitInterest.value_or(Money())) + QStringLiteral(" - ") +
                 money(f.period.creditInterest.value_or(Money())) + QStringLiteral(" = ") +
                 money(f.period.netInterest()) + QStringLiteral(" (0'dan küçükse 0 alınır)");
        l << QStringLiteral("4. Devirdeki faiz bakiyesi: ") + money(f.carryInterest.balance());
        l << QStringLiteral("5. Dönemde ödenen faiz: ") + money(f.periodInterest.credit);
        // Each part shown here is rounded on its own, while a.interest comes from withCarryOver's
        // single rounding of the raw K plus the booked kuruş.
        l << QStringLiteral(
                 "    Faiz = K + dönem net faizi + devir faiz bakiyesi - ödenen faiz = ") +
                 money(f.carryOverInterest()) + QStringLiteral(" + ") +
                 money(std::max(f.period.netInterest(), Money())) + QStringLiteral(" + ") +
                 money(f.carryInterest.balance()) + QStringLiteral(" - ") +
                 money(f.periodInterest.credit) + QStringLiteral(" = ") + money(a.interest);
        l << QStringLiteral("6. Anapara = toplam bakiye - devir faiz bakiyesi - dönem faiz "
                            "bakiyesi = ") +
                 money(f.totals.balance()) + QStringLiteral(" - ") +
                 money(f.carryInterest.balance()) + QStringLiteral(" - ") +
                 money(f.periodInterest.balance()) + QStringLiteral(" = ") + money(a.principal);
        l << QStringLiteral("    Toplam = anapara + faiz = ") + money(a.principal) +
                 QStringLiteral(" + ") + money(a.interest) + QStringLiteral(" = ") +
                 money(a.total()) + QLatin1Char(' ') + cur;
    } else {
        // In this branch the principal is T less AI, and the interest is the history net less the
        // interest paid.
        const NoticeAmounts a = f.overWholeHistory();
        l << QStringLiteral("Faiz hareketleri faiz hesabına girmez; hesap ilk hareketten başlar.");
        l << averageLine(QStringLiteral("1. Tüm borçlar"), f.history.debit, f.history.debitDays,
                         f.history.debitInterest, filter.reportDate, yearly);
        l << averageLine(QStringLiteral("2. Tüm ödemeler"), f.history.credit, f.history.creditDays,
                         f.history.creditInterest, filter.reportDate, yearly);
        l << QStringLiteral("    Net faiz = ") + money(f.history.debitInterest.value_or(Money())) +
                 QStringLiteral(" - ") + money(f.history.creditInterest.value_or(Money())) +
                 QStringLiteral(" = ") + money(f.history.netInterest());
        l << QStringLiteral("3. Ödenen faizler: ") + money(f.allInterest.credit);
        l << QStringLiteral("    Faiz = net faiz - ödenen faizler = ") +
                 money(f.history.netInterest()) + QStringLiteral(" - ") +
                 money(f.allInterest.credit) + QStringLiteral(" = ") + money(a.interest) +
                 QStringLiteral(" (0'dan küçükse 0 alınır)");
        l << QStringLiteral("4. Anapara = toplam bakiye - faiz hareketleri bakiyesi = ") +
                 money(f.totals.balance()) + QStringLiteral(" - ") +
                 money(f.allInterest.balance()) + QStringLiteral(" = ") + money(a.principal);
        l << QStringLiteral("    Toplam = anapara + faiz = ") + money(a.principal) +
                 QStringLiteral(" + ") + money(a.interest) + QStringLiteral(" = ") +
                 money(a.total()) + QLatin1Char(' ') + cur;
    }
    return l;
}

Report noticeReport(NoticeKind kind, const NoticeFigures &figures, const NoticeAddressee &addressee,
                    const SiteLetterhead &site, const QDateTime &printedAt, bool withAnnex)
{
    Report report;
    report.previewTitle = QStringLiteral("Tolvek Rapor Önizleme - Hesap Hareket Raporu");
    // Margins are given in millimetres as left, top, right, bottom.
    report.marginsMm = QMarginsF(20, 15, 20, 15);
    report.fontPointSize = 11;
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));

    // Each title text is added under its own key, with a point size, a bold flag and an optional
    // alignment.
    report.addTitleText(QStringLiteral("SiteName"), site.name, 14, true, Qt::AlignHCenter);
    report.addTitleText(QStringLiteral("SiteAddress"), site.address, 10, false, Qt::AlignHCenter);
    report.addTitleText(QStringLiteral("SiteDistrict"),
                        (site.district + QLatin1Char(' ') + site.city).trimmed(), 10, false,
                        Qt::AlignHCenter);
    report.addTitleText(QStringLiteral("SitePhone"),
                        QStringLiteral("Tel:") + site.phone + QStringLiteral(" Fax: ") + site.fax,
                        10, false, Qt::AlignHCenter);
    report.addTitleText(QStringLiteral("Gap"), QString(), 11);
    report.addTitleText(QStringLiteral("Issuer"), QStringLiteral("DÜZENLEYEN : ") + site.name, 11);
    report.addTitleText(QStringLiteral("Addressee"),
                        QStringLiteral("MUHATAP : ") + addressee.line(), 11);
    report.addTitleText(QStringLiteral("Subject"),
                        QStringLiteral("KONU : ") + QStringLiteral("ÖDENMEMİŞ BORÇLARINIZ"), 11);
    report.addTitleText(QStringLiteral("Explanation"), QStringLiteral("AÇIKLAMA :"), 11, true);

    report.summary.totalsCaption.clear();
    // The notice body is built from noticeText, with the addressee's name passed in.
    report.summary.lines = noticeParagraphs(noticeText(kind, figures, addressee.name));

    const QStringList working = withAnnex ? interestWorkingLines(kind, figures) : QStringList();
    if (!working.isEmpty()) {
        // The page count is taken before any annex box is added, so it counts the notice pages
        // alone. The annex gets that page index, and minimumPageCount is raised by one to match.
        const int noticePages = ReportRenderer(report).pageCount();
        report.minimumPageCount = noticePages + 1;
        addAnnexPage(report, noticePages, working);
    }
    return report;
}

Result buildNoticeReport(const QSqlDatabase &db, NoticeKind kind, const NoticeRequest &request,
                         const SiteLetterhead &site, const QDateTime &printedAt, bool withAnnex,
                         Report &report)
{
    NoticeFigures figures;
    // Order matters: figures first, then the statement that loadNoticeAddressee reads the first
    // line from. The first failing result is returned as is, and report is left untouched.
    if (Result r = loadNoticeFigures(db, request, figures); !r)
        return r;
    Statement statement;
    if (Result r = loadStatement(db, request.selection, request.filter, statement); !r)
        return r;
    NoticeAddressee addressee;
    if (Result r = loadNoticeAddressee(db, statement, addressee); !r)
        return r;
    report = noticeReport(kind, figures, addressee, site, printedAt, withAnnex);
    return Result::success();
}

QString interestAfterCarryOverCaption(double monthlyRate)
{
    return QStringLiteral("DEVİR TARİHİNDEN SONRASINA HESAPLANAN FAİZ TOPLAMI (Aylık % ") +
           rateText(monthlyRate) + QStringLiteral(" )");
}

QString interestOverHistoryCaption(double monthlyRate)
{
    return QStringLiteral("DEVİR TARİHİ ÖNCESİ DAHİL HESAPLANAN FAİZ TOPLAMI (Aylık % ") +
           rateText(monthlyRate) + QStringLiteral(" )");
}

Report interestMovementReport(const Statement &statement, const NoticeFigures &f, bool overHistory,
                              const SiteLetterhead &site, const QDateTime &printedAt)
{
    // The i + 1 < rows.size() bound keeps the loop from going past the report's rows when there
    // are fewer rows than lines.
    Report report = statementMovementReport(statement, site, printedAt);
    // Row 0 is the carry-over line; the description column shows the description alone.
    for (int i = 0; i < statement.lines.size() && i + 1 < report.rows.size(); ++i)
        report.rows[i + 1].values[5] = statement.lines.at(i).description;

    auto row = [](const QString &caption, const ReportValue &debit, const ReportValue &credit,
                  const ReportValue &balance) {
        ReportRow r;
        r.total = true;
        // Seven columns: the caption in column 2, debit in 3, credit in 4 and balance in 6.
        r.values = {QString(), QString(), caption, debit, credit, QString(), balance};
        return r;
    };
    const LedgerSums principal = f.principalTotals();
    report.summary.rows = {
        row(QStringLiteral("FAİZSİZ DEVİR TOPLAMI"), f.carryPrincipal.debit,
            f.carryPrincipal.credit, f.carryPrincipal.balance()),
        row(QStringLiteral("DEVİR FAİZ TOPLAMI"), f.carryInterest.debit, f.carryInterest.credit,
            f.carryInterest.balance()),
        row(QStringLiteral("FAİZ HARİÇ TOPLAM"), principal.debit, principal.credit, ReportValue()),
        row(QStringLiteral("KALAN BORCU"), ReportValue(), ReportValue(), principal.balance()),
    };
    const double rate = f.request.monthlyRate;
    // overHistory chooses the whole-history interest and debt; otherwise the figures run from the
    // carry-over date.
    const Money interest = overHistory ? f.interestOverHistory() : f.interestAfterCarryOver();
    const Money debt =
        overHistory ? f.debtWithInterestOverHistory() : f.debtWithInterestAfterCarryOver();
    // The summary lines start with an empty string, which gives a blank line before the interest
    // lines.
    report.summary.lines = {
        QString(),
        (overHistory ? interestOverHistoryCaption(rate) : interestAfterCarryOverCaption(rate)) +
            QStringLiteral(" : ") + money(interest),
        QStringLiteral("DEVİR TARİHİNDEN SONRASI ÖDENEN FAİZ TOPLAMI : ") +
            money(f.periodInterest.credit),
        QStringLiteral("FAİZ DAHİL TOPLAM BORCU : ") + money(debt)};
    return report;
}

} // namespace dalvira
