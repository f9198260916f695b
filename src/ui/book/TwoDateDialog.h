#pragma once

#include "book/TwoDatePeriod.h"
#include "common/Result.h"
#include "common/SiteBound.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QComboBox;
class QPushButton;

namespace dalvira {

class AppContext;
class DateEdit;

// The two-date dialog "ikitarihF": a period with a currency and a payment-method filter. The
// screen that opens it sets its tag; "İKİ TARİH ARASI RAPOR AL" hands the period to the work
// registered under that tag and hides the dialog. Tag and values are kept between uses.
class TwoDateDialog : public QDialog, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("ikitarihF");
    static inline const QString kIncomeTag = QStringLiteral("isletmegelir");
    static inline const QString kExpenseTag = QStringLiteral("isletmegider");

    // The work of one tag: loads or prints the period. A failed result is shown and the
    // dialog stays; a cancelled one keeps it open silently.
    using Work = std::function<Result(const TwoDatePeriod &period)>;

    explicit TwoDateDialog(AppContext &app, QWidget *parent = nullptr);

    // A screen registers its work once per tag.
    void setWork(const QString &tag, Work work);
    // Sets the tag (and the payment method, when one is given) and shows the dialog.
    void open(const QString &tag, const QString &method = {});

    // "İKİ TARİH ARASI RAPOR AL": false when the period is refused, no work is registered
    // for the tag or the work failed; the dialog then stays.
    bool run();

    QString tag() const { return m_tag; }
    TwoDatePeriod period() const;
    // The report screen copies its period here.
    void setPeriod(const QDate &first, const QDate &last);
    // Chooses the entry when the list offers it.
    void setMethod(const QString &method);
    void setCurrency(const QString &currency);

    DateEdit *firstField() const { return m_first; }
    DateEdit *lastField() const { return m_last; }
    QComboBox *currencyList() const { return m_currency; }
    QComboBox *methodList() const { return m_method; }
    QPushButton *runButton() const { return m_run; }

    // A pending tag belongs to a screen of the site that was left.
    void dropSiteState() override { m_tag.clear(); }

private:
    AppContext &m_app;
    DateEdit *m_first;
    DateEdit *m_last;
    QComboBox *m_currency;
    QComboBox *m_method;
    QPushButton *m_run;
    QString m_tag;
    QHash<QString, Work> m_work;
};

// The dialog of the program (nullptr while it is not registered).
TwoDateDialog *twoDateDialog(AppContext &app);

} // namespace dalvira
