#pragma once

#include "book/transfer/PaymentTransfer.h"
#include "common/SiteBound.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace dalvira {

class AppContext;
class AmountEdit;
class DateEdit;

enum class TransferSide { Source, Target };

// The payment transfer screen "VirmanF": money moved from one payment method to another,
// written as a pair of "Virman" book lines (and supplier movements for "Cari" sides). After a
// save the voucher and record numbers stay on the screen, so saving again rewrites the same
// records until "YENİ İŞLEM İÇİN BOŞALT".
class PaymentTransferWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("VirmanF");
    static inline const QString kSourceTag = QStringLiteral("VirmanCikan");
    static inline const QString kTargetTag = QStringLiteral("VirmanGiren");

    explicit PaymentTransferWindow(AppContext &app, QWidget *parent = nullptr);

    void open();

    // "Seç" beside a side (and a double click on its code or name): the firm picker.
    void chooseAccount(TransferSide side);
    // The pick written back into a side.
    void setAccount(TransferSide side, const SupplierChoice &account);
    void clearAccount(TransferSide side); // "Sil"
    bool save();                          // "İŞLEMİ KAYDET"
    void clear();                         // "YENİ İŞLEM İÇİN BOŞALT"

    // What the fields hold now, as the engine takes it.
    PaymentTransfer transfer() const;

    bool settlePendingEdit() override { return true; }
    void dropSiteState() override;

    static QString saveQuestion();

    DateEdit *dateField() const { return m_date; }
    QLineEdit *descriptionField() const { return m_description; }
    AmountEdit *amountField() const { return m_amount; }
    QComboBox *methodList(TransferSide side) const;
    QLineEdit *accountCodeField(TransferSide side) const;
    QLineEdit *accountNameField(TransferSide side) const;
    QLineEdit *documentField() const { return m_document; }
    // "Gider Fiş No", "Gider Kayıt No", "Gelir Fiş No", "Gelir Kayıt No".
    QLineEdit *numberField(const QString &caption) const;
    QPushButton *button(const QString &caption) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct SideWidgets
    {
        QComboBox *method = nullptr;
        QLineEdit *code = nullptr;
        QLineEdit *name = nullptr;
    };
    const SideWidgets &widgets(TransferSide side) const;
    void showNumbers(const PaymentTransfer &t);

    AppContext &m_app;
    DateEdit *m_date;
    QLineEdit *m_description;
    AmountEdit *m_amount;
    SideWidgets m_source;
    SideWidgets m_target;
    QLineEdit *m_document;
    QList<QLineEdit *> m_numbers;
    QList<QPushButton *> m_buttons;
};

} // namespace dalvira
