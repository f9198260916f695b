#pragma once

#include "balances/BalanceList.h"
#include "common/SiteBound.h"
#include "interest/InterestScreenLinks.h"
#include "interest/InterestTable.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dalvira {

class AppContext;
class InterestGridModel;
class ReportOutputs;

// "Aylık Faiz Hesaplama Tablosu" (TFaizAylikHesaplamaF): the late-payment interest of every
// account of the balance list on the remaining balance, the detail of one account, the booking
// of its interest, its printout and the two spreadsheets.
class InterestTableWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("FaizAylikHesaplamaF");
    static inline const QString kHelpTopic = QStringLiteral("yfaiztablosu");

    explicit InterestTableWindow(AppContext &app, QWidget *parent = nullptr);
    ~InterestTableWindow() override;

    // "Tahsilat Ekle": the principal and interest payment of the detailed account. The button
    // stays disabled until this is set.
    std::function<void(const InterestPaymentOpening &)> openPayment;

    // Opened from the balance list: its "Genel Daire Raporu" rows, its report date and the
    // site's monthly rate, kept until the next opening. Shows the screen maximised.
    void open(const BalanceList &balances, const QDate &reportDate, double monthlyRate);
    // "Yenile": the balance list's filters again, at the date and rate read at opening.
    void refresh();
    // After a payment was saved: the table again, with the same account detailed.
    void refreshAfterPayment();
    // Double click, "Detayına Bak": the account of a summary row detailed.
    void showDetail(int summaryRow);
    // "ARA".
    void search();
    // "Faizi Hesaba Tahakkuk Ettir" on the current summary row.
    void bookSelectedInterest();
    void exportSummary();
    void exportDetail();
    void printDetail();
    void dropSiteState() override;

    const InterestTable &table() const { return m_table; }
    // The account the detail shows, -1 for none.
    int detailedAccount() const { return m_detailed; }
    InterestGridModel *summaryModel() const { return m_summaryModel; }
    InterestGridModel *detailModel() const { return m_detailModel; }
    QTableView *summaryGrid() const { return m_summaryGrid; }
    QTableView *detailGrid() const { return m_detailGrid; }
    QLineEdit *roundingEdit() const { return m_rounding; }
    QLineEdit *minimumCountEdit() const { return m_minimumCount; }
    QLineEdit *searchEdit() const { return m_search; }
    QLineEdit *dateField() const { return m_date; }
    QLabel *rateLabel() const { return m_rate; }
    QLabel *rateWarningLabel() const { return m_rateWarning; }
    QLabel *detailTitleLabel() const { return m_detailTitle; }
    QPushButton *button(const QString &objectName) const;
    QAction *popupAction(const QString &caption) const;
    // Where the printout and the spreadsheets go (tests put their own presenter and opener).
    ReportOutputs &outputs() { return *m_outputs; }

private:
    void buildLayout();
    QWidget *buildSummarySide();
    QWidget *buildDetailSide();
    InterestSettings fieldSettings() const;
    bool build(const BalanceList &balances);
    void selectAccount(int account);
    void payment();
    void updateCommands();
    const InterestAccount *detailed() const;

    AppContext &m_app;
    std::unique_ptr<ReportOutputs> m_outputs;
    InterestTable m_table;
    InterestSettings m_opened; // the date and rate read at opening
    int m_detailed = -1;

    InterestGridModel *m_summaryModel = nullptr;
    InterestGridModel *m_detailModel = nullptr;
    QTableView *m_summaryGrid = nullptr;
    QTableView *m_detailGrid = nullptr;
    QLineEdit *m_date = nullptr;
    QLineEdit *m_rounding = nullptr;
    QLineEdit *m_minimumCount = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_rate = nullptr;
    QLabel *m_rateWarning = nullptr;
    QLabel *m_detailTitle = nullptr;
    QPushButton *m_payment = nullptr;
    bool m_columnsFitted = false;
    bool m_detailFitted = false;
};

} // namespace dalvira
