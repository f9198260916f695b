/*
 * Shows a statement's interest figures as read-only fields: a header line, a rate line and two
 * blocks of captioned amounts, with numbered notes below. The constructor and block create every
 * field and file it in m_fields under its caption; dated captions also get a date field under the
 * caption plus " tarihi". open fills the fields by the same captions from interestReportFigures,
 * so each caption must be spelled alike in both places. setField and setDate skip captions with no
 * field, and dropSiteState clears the texts while keeping the widgets.
 */
#include "ledger/notices/StatementInterestReportWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/Formats.h"
#include "common/Labels.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {

const QString kDateSuffix = QStringLiteral(" tarihi");

// Builds a display-only field that is read-only, right-aligned and out of the focus chain, so the
// report has nothing to type into.
QLineEdit *shownField(QWidget *parent, int width)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(width);
    return field;
}

QString amountText(Money m)
{
    return formatAmount(m.toDouble(), kAmountFormatNoZero);
}

// The captions that carry an average due date beside their amount.
const QStringList &datedCaptions()
{
    // block checks each row against this list, so these five entries must match the captions used
    // in block and open; otherwise no date field is created and setDate finds nothing.
    static const QStringList captions = {
        QStringLiteral("Önceki Top.Borcu"), QStringLiteral("Bu Dönem Borcu"),
        QStringLiteral("Bu Dönem Ödemesi"), QStringLiteral("Toplam Borcu"),
        QStringLiteral("Toplam Ödemesi")};
    return captions;
}

} // namespace

// Seven notes in mark order; *1 to *7 are the marks block puts beside block titles and rows, so a
// new mark needs a matching note here.
QStringList StatementInterestReportWindow::explanations()
{
    return {
        QStringLiteral("*1 İlk Tarihten sonraki döneme faiz işletir. Önceki borcuna da İlk "
                       "Tarihi esas alarak faiz işletir."),
        QStringLiteral("*2 Bütün geç ödemelerine faiz hesaplar. Bütün faiz ödemelerini ve faizli "
                       "borcunu gösterir."),
        QStringLiteral("*3 İlk Tarihten önceki faizsiz borcu ile faiz borcunun toplamıdır. Önceki "
                       "borcun faizi İlk Tarihten başlar."),
        QStringLiteral("*4 Bu dönem borç ve ödemelerine ortalama vadelerinden faiz işletir. Önceki "
                       "borcun İlk Tarihten bugüne faizini de ekler."),
        QStringLiteral("*5 Faizli toplam borcundan bu dönemde ödenen faizi düşer. Günün tarihinde "
                       "faiz dahil borcunu gösterir."),
        QStringLiteral("*6 Bütün borç ve ödemelerine ortalama vadelerinden günün tarihine kadar "
                       "faiz hesaplar. Faiz hareketlerine faiz işletmez."),
        QStringLiteral("*7 Faizli borcundan bütün faiz ödemelerini düşer. Günün tarihinde faiz "
                       "dahil net borcunu gösterir.")};
}

StatementInterestReportWindow::StatementInterestReportWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Faiz Raporu"));

    auto *main = new QVBoxLayout(this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("header"));
    QFont big = m_header->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_header->setFont(big);
    main->addWidget(m_header);

    // Label and field pairs sit side by side: the three captions take columns 0 to 5, and the
    // stretch on column 6 keeps them at the left.
    auto *top = new QGridLayout;
    int column = 0;
    for (const QString &caption : {QStringLiteral("İlk Tarihi"), QStringLiteral("Günün Tarihi"),
                                   QStringLiteral("Uygulanan Faiz Oranı")}) {
        QLineEdit *field = shownField(this, 100);
        m_fields.insert(caption, field);
        top->addWidget(rightLabel(caption, this), 0, column++);
        top->addWidget(field, 0, column++);
    }
    top->setColumnStretch(column, 1);
    main->addLayout(top);
    m_interestOnInterest = new QLabel(this);
    m_interestOnInterest->setObjectName(QStringLiteral("interestOnInterest"));
    QFont boldFont = m_interestOnInterest->font();
    boldFont.setBold(true);
    m_interestOnInterest->setFont(boldFont);
    main->addWidget(m_interestOnInterest);

    // The two blocks sit side by side; each title carries its mark (*1, *2), and further marks go
    // beside single rows.
    auto *blocks = new QHBoxLayout;
    blocks->addWidget(block(QStringLiteral("Devirli Faiz Hesaplama"), QStringLiteral("*1"),
                            {{QStringLiteral("Önceki Faizsiz Borcu"), QString()},
                             {QStringLiteral("Önceki Faiz Borcu"), QString()},
                             {QStringLiteral("Önceki Top.Borcu"), QStringLiteral("*3")},
                             {QStringLiteral("Bu Dönem Borcu"), QString()},
                             {QStringLiteral("Bu Dönem Ödemesi"), QString()},
                             {QStringLiteral("Bu Dönem Faizi"), QStringLiteral("*4")},
                             {QStringLiteral("Faizli Toplam Borcu"), QString()},
                             {QStringLiteral("Bu Dönem Öd. Faiz"), QString()},
                             {QStringLiteral("Faizli Net Borcu"), QStringLiteral("*5")}}));
    blocks->addWidget(block(QStringLiteral("Devirsiz Faiz Hesaplama"), QStringLiteral("*2"),
                            {{QStringLiteral("Toplam Borcu"), QString()},
                             {QStringLiteral("Toplam Ödemesi"), QString()},
                             {QStringLiteral("Toplam Faiz"), QStringLiteral("*6")},
                             {QStringLiteral("Faizli Borcu"), QString()},
                             {QStringLiteral("Faiz Ödemesi"), QString()},
                             {QStringLiteral("Net Faiz Borcu"), QString()},
                             {QStringLiteral("Net Faizli Borcu"), QStringLiteral("*7")}}));
    main->addLayout(blocks);

    auto *bottom = new QHBoxLayout;
    auto *notes = new QVBoxLayout;
    for (const QString &text : explanations()) {
        auto *note = new QLabel(text, this);
        note->setWordWrap(true);
        notes->addWidget(note);
    }
    bottom->addLayout(notes, 1);
    auto *close = new QPushButton(QStringLiteral("KAPAT"), this);
    close->setMinimumWidth(120);
    // KAPAT only hides the screen; the shown figures stay until the next open or dropSiteState.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    bottom->addWidget(close, 0, Qt::AlignBottom);
    main->addLayout(bottom);
    main->addWidget(new SiteStatusBar(this));
    installEnterMovesFocus(this);
    resize(980, 620);
}

// Returns a group box titled with the title, two spaces and the star, e.g. "Devirsiz Faiz
// Hesaplama  *2". Each row puts its label in column 0 and its amount in column 1; a dated caption
// adds a centred date in column 2, and a mark goes in column 3. So "Önceki Top.Borcu" gets an
// amount, a date keyed "Önceki Top.Borcu tarihi" and "*3".
QWidget *StatementInterestReportWindow::block(const QString &title, const QString &star,
                                              const QList<QPair<QString, QString>> &rows)
{
    auto *box = new QGroupBox(title + QStringLiteral("  ") + star, this);
    auto *grid = new QGridLayout(box);
    int row = 0;
    for (const auto &[caption, mark] : rows) {
        QLineEdit *amount = shownField(box, 120);
        // The map keeps one field per key, so a caption repeated anywhere on the screen would
        // leave the earlier field unreachable by setField.
        m_fields.insert(caption, amount);
        grid->addWidget(rightLabel(caption, box), row, 0);
        grid->addWidget(amount, row, 1);
        if (datedCaptions().contains(caption)) {
            QLineEdit *date = shownField(box, 95);
            date->setAlignment(Qt::AlignCenter);
            m_fields.insert(caption + kDateSuffix, date);
            grid->addWidget(date, row, 2);
        }
        if (!mark.isEmpty())
            grid->addWidget(new QLabel(mark, box), row, 3);
        ++row;
    }
    // The stretch below the last row keeps the rows at the top when the other block is taller.
    grid->setRowStretch(row, 1);
    return box;
}

// An unknown caption is ignored silently, so a misspelled caption leaves its field empty rather
// than failing.
void StatementInterestReportWindow::setField(const QString &caption, Money amount)
{
    if (QLineEdit *field = m_fields.value(caption))
        field->setText(amountText(amount));
}

// Looks up the date field under the caption plus " tarihi"; undated captions have none, and the
// call does nothing.
void StatementInterestReportWindow::setDate(const QString &caption, const QDate &date)
{
    if (QLineEdit *field = m_fields.value(caption + kDateSuffix))
        field->setText(formatDate(date));
}

void StatementInterestReportWindow::open(const NoticeFigures &figures, const QString &header)
{
    const StatementFilter &f = figures.request.filter;
    // The amounts come from interestReportFigures. The top three fields are used directly because
    // the constructor creates them under exactly these captions.
    const InterestReportFigures s = interestReportFigures(figures);
    m_header->setText(header);
    m_fields.value(QStringLiteral("İlk Tarihi"))->setText(formatDate(f.firstDay));
    m_fields.value(QStringLiteral("Günün Tarihi"))->setText(formatDate(f.reportDate));
    m_fields.value(QStringLiteral("Uygulanan Faiz Oranı"))
        ->setText(formatAmount(figures.request.monthlyRate, kAmountFormatNoZero));
    m_interestOnInterest->setText(figures.request.noInterestOnInterest
                                      ? QStringLiteral("Hesaplamada Faize Faiz Yürütülmüyor.")
                                      : QStringLiteral("Hesaplamada Faize Faiz Yürütülüyor."));

    setField(QStringLiteral("Önceki Faizsiz Borcu"), s.previousPrincipal);
    setField(QStringLiteral("Önceki Faiz Borcu"), s.previousInterest);
    setField(QStringLiteral("Önceki Top.Borcu"), s.previousTotal);
    // The previous total's date is the filter's first day, not a computed figure.
    setDate(QStringLiteral("Önceki Top.Borcu"), f.firstDay);
    setField(QStringLiteral("Bu Dönem Borcu"), s.periodDebit);
    setDate(QStringLiteral("Bu Dönem Borcu"), s.periodDebitDate);
    setField(QStringLiteral("Bu Dönem Ödemesi"), s.periodCredit);
    setDate(QStringLiteral("Bu Dönem Ödemesi"), s.periodCreditDate);
    setField(QStringLiteral("Bu Dönem Faizi"), s.periodInterest);
    setField(QStringLiteral("Faizli Toplam Borcu"), s.totalWithInterest);
    setField(QStringLiteral("Bu Dönem Öd. Faiz"), s.periodInterestPaid);
    setField(QStringLiteral("Faizli Net Borcu"), s.netWithInterest);
    setField(QStringLiteral("Toplam Borcu"), s.historyDebit);
    setDate(QStringLiteral("Toplam Borcu"), s.historyDebitDate);
    setField(QStringLiteral("Toplam Ödemesi"), s.historyCredit);
    setDate(QStringLiteral("Toplam Ödemesi"), s.historyCreditDate);
    setField(QStringLiteral("Toplam Faiz"), s.historyInterest);
    setField(QStringLiteral("Faizli Borcu"), s.historyWithInterest);
    setField(QStringLiteral("Faiz Ödemesi"), s.historyInterestPaid);
    setField(QStringLiteral("Net Faiz Borcu"), s.historyNetInterest);
    setField(QStringLiteral("Net Faizli Borcu"), s.historyNetWithInterest);

    // The screen is centred only when first shown, so a report reopened while visible stays where
    // the user moved it; raise and activateWindow bring it forward.
    if (!isVisible())
        centreOnScreen(this);
    show();
    raise();
    activateWindow();
}

// Empties every text but keeps the fields in m_fields, so a later open refills them by caption.
void StatementInterestReportWindow::dropSiteState()
{
    m_header->clear();
    m_interestOnInterest->clear();
    for (QLineEdit *field : std::as_const(m_fields))
        field->clear();
}

QString StatementInterestReportWindow::header() const
{
    return m_header->text();
}

// Returns an empty string both for a caption with no field and for an empty field.
QString StatementInterestReportWindow::fieldText(const QString &caption) const
{
    const QLineEdit *field = m_fields.value(caption);
    return field ? field->text() : QString();
}

QString StatementInterestReportWindow::interestOnInterestLine() const
{
    return m_interestOnInterest->text();
}

} // namespace dalvira
