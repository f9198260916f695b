#pragma once

#include "common/SiteBound.h"
#include "interest/InterestScreenLinks.h"
#include "interest/payment/InterestPayment.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dalvira {

class AppContext;
class AmountEdit;
class DateEdit;
class FlatFieldsBox;
class HolderChoiceBox;
class TypeChoice;

// "Üye Anapara/Faiz Ödeme Girişi" (FaizHesaplamaOdemeF): a payment of an overdue balance split
// over principal and interest as the monthly interest table details the flat's debits, booked
// as a principal payment, an interest charge and an interest payment with their income lines
// under one receipt.
class InterestPaymentWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("FaizHesaplamaOdemeF");
    static inline const QString kHelpTopic = QStringLiteral("yfaizodeme");

    explicit InterestPaymentWindow(AppContext &app, QWidget *parent = nullptr);

    // "Tahsilat Ekle" of the interest table: the screen keeps the table's settings and currency
    // for the flat it is opened for, and the detail the table shows, until it is opened again.
    void open(const InterestPaymentOpening &opening, std::function<void()> afterSave = {});

    // Commands.
    // "Anapara/Faiz Bul": splits the typed total over the detail; a refusal is shown.
    bool findSplit();
    // "Kaydet": reads the flat's detail again, checks, asks, books. True when booked.
    bool save();
    void dropSiteState() override;

    // Runs inside the booking's transaction after each movement; what it throws abandons the
    // booking. Tests fail a booking halfway with it.
    std::function<void(InterestPayment::Step)> afterStep;

    // Fields by caption, for tests and callers.
    QLineEdit *flatNumberField() const { return m_flatNumber; }
    QLineEdit *nameField(AccountHolder holder) const;
    QLineEdit *blockField() const;
    QLineEdit *flatField() const;
    QLineEdit *outerDoorField() const;
    DateEdit *paymentDateField() const { return m_paymentDate; }
    AmountEdit *totalField() const { return m_total; }
    QLineEdit *principalField() const { return m_principal; }
    QLineEdit *interestField() const { return m_interest; }
    QLineEdit *interestDateField() const { return m_interestDate; }
    QLineEdit *currencyField() const { return m_currency; }
    QComboBox *typeList() const;
    QCheckBox *sortTypes() const;
    QComboBox *methodList() const { return m_method; }
    QLineEdit *descriptionField() const { return m_description; }
    QLabel *receiptLabel() const { return m_receipt; }
    QLabel *rateWarningLabel() const { return m_rateWarning; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *saveButton() const { return m_save; }
    AccountHolder holder() const;
    void setHolder(AccountHolder holder);
    // The detail the shown split is made from, oldest first.
    const QList<InterestDetailLine> &detail() const { return m_detail; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void showFlat(const SingleEntryFlat &flat);
    void clearEntry();
    void showSplit(const std::optional<InterestPaymentSplit> &split);
    void totalEdited();
    void flatNumberLeft();
    // The flat's detail as the ledger has it now, with the settings of the opening.
    ResultOf<QList<InterestDetailLine>> readDetail(int flatNumber) const;
    InterestPaymentInput input() const;

    AppContext &m_app;
    FlatFieldsBox *m_flatBox = nullptr;
    QLineEdit *m_flatNumber = nullptr; // the box's "Kayıt No"
    HolderChoiceBox *m_holders = nullptr;
    DateEdit *m_paymentDate = nullptr;
    AmountEdit *m_total = nullptr;
    QLineEdit *m_principal = nullptr;
    QLineEdit *m_interest = nullptr;
    QLineEdit *m_interestDate = nullptr;
    QLineEdit *m_currency = nullptr;
    TypeChoice *m_types = nullptr;
    QComboBox *m_method = nullptr;
    QLineEdit *m_description = nullptr;
    QLabel *m_rateWarning = nullptr;
    QLabel *m_receipt = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;

    std::optional<InterestPaymentOpening> m_opening;
    std::function<void()> m_afterSave;
    QList<InterestDetailLine> m_detail; // of the flat m_detailFlat
    int m_detailFlat = 0;
};

} // namespace dalvira
