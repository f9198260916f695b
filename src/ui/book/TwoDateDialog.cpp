/*
 * Builds the two-date dialog: two DateEdit fields seeded from TwoDatePeriod::initial for today,
 * currency and payment-method combos filled through registered lists, and a run button. Screens
 * register a Work per tag with setWork and call open with their tag. run completes both dates,
 * checks the period, calls the work for the current tag and hides the dialog only when the work
 * succeeds. period reads the four widgets back, so the values typed stay for the next opening.
 */
#include "book/TwoDateDialog.h"

#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// findText gives -1 for a text the list does not hold, and then the current selection stays as it
// is.
void choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    if (index >= 0)
        list->setCurrentIndex(index);
}

} // namespace

TwoDateDialog::TwoDateDialog(AppContext &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("İki Tarih Arası"));

    // The starting period is computed once here from the current date; later openings keep
    // whatever the fields hold.
    const TwoDatePeriod start = TwoDatePeriod::initial(QDate::currentDate());
    m_first = new DateEdit(this);
    m_first->setObjectName(QStringLiteral("ilkTarih"));
    m_first->setPrompt(&app.prompt());
    m_first->setDate(start.first);
    m_last = new DateEdit(this);
    m_last->setObjectName(QStringLiteral("sonTarih"));
    m_last->setPrompt(&app.prompt());
    m_last->setDate(start.last);

    m_currency = new QComboBox(this);
    m_currency->setObjectName(QStringLiteral("paraCinsi"));
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("odemeSekli"));
    // setCurrency and setMethod come after the lists are registered, because choose can only
    // select an entry the combo already holds.
    registerCurrencyList(app, m_currency, CurrencyListKind::HomeFirstWithAll, ListSelection::Keep);
    registerMethodList(app, m_method, MethodListKind::MethodsWithAll, ListSelection::Keep);
    setCurrency(start.currency);
    setMethod(start.method);

    m_run = new QPushButton(QStringLiteral("İKİ TARİH ARASI RAPOR AL"), this);
    // With autoDefault off, the button does not become the dialog's default, so Enter, which
    // installEnterMovesFocus uses to move between fields, does not run the report.
    m_run->setAutoDefault(false);
    m_run->setMinimumHeight(32);
    connect(m_run, &QPushButton::clicked, this, [this] { run(); });

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("İlk Tarih"), m_first);
    form->addRow(QStringLiteral("Son Tarih"), m_last);
    form->addRow(QStringLiteral("Para Cinsi"), m_currency);
    form->addRow(QStringLiteral("Ödeme Şekli"), m_method);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_run);
    layout->addWidget(new SiteStatusBar(this));

    installEnterMovesFocus(this);
    resize(360, 210);
}

void TwoDateDialog::setWork(const QString &tag, Work work)
{
    m_work.insert(tag, std::move(work));
}

void TwoDateDialog::open(const QString &tag, const QString &method)
{
    // An empty method keeps the method chosen before.
    m_tag = tag;
    if (!method.isEmpty())
        setMethod(method);
    showCentred(this);
}

TwoDatePeriod TwoDateDialog::period() const
{
    TwoDatePeriod p;
    p.first = m_first->date();
    p.last = m_last->date();
    p.currency = m_currency->currentText();
    p.method = m_method->currentText();
    return p;
}

void TwoDateDialog::setPeriod(const QDate &first, const QDate &last)
{
    m_first->setDate(first);
    m_last->setDate(last);
}

void TwoDateDialog::setMethod(const QString &method)
{
    choose(m_method, method);
}

void TwoDateDialog::setCurrency(const QString &currency)
{
    choose(m_currency, currency);
}

bool TwoDateDialog::run()
{
    // The button takes no focus from a date typed last: complete it as leaving it would.
    if (!m_first->complete() || !m_last->complete())
        return false;
    const TwoDatePeriod p = period();
    if (const Result checked = p.check(); !checked) {
        m_app.prompt().warning(kCaption, checked.message());
        (p.first.isValid() ? m_last : m_first)->setFocus();
        return false;
    }
    // QHash::value gives an empty Work for an unknown or empty tag, so run returns false and the
    // dialog stays.
    const Work work = m_work.value(m_tag);
    if (!work)
        return false;
    // A failed work is shown and keeps the dialog open; a cancelled one keeps it open without a
    // message.
    if (const Result r = work(p); !r) {
        if (!r.wasCancelled())
            m_app.prompt().error(kCaption, r.message());
        return false;
    }
    hide();
    return true;
}

// Returns what the screen registry gives for kName, so callers must check for null.
TwoDateDialog *twoDateDialog(AppContext &app)
{
    return app.screens().screen<TwoDateDialog>(TwoDateDialog::kName);
}

} // namespace dalvira
