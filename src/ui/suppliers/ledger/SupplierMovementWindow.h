#pragma once

#include "common/SiteBound.h"
#include "suppliers/SupplierChoice.h"
#include "suppliers/ledger/SupplierLedger.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace dalvira {

class AppContext;
class AmountEdit;
class DateEdit;
class RateEdit;

// "CARİ HAREKET İŞLEMİ" (TfirmacarihareketDF): one movement of a firm's current account,
// added or changed. The checks and the writing are the engine's (saveSupplierMovement).
class SupplierMovementWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("firmacarihareketDF");
    // The firm picker's caller tag for this screen.
    static inline const QString kPickTag = QStringLiteral("firmacarihareketD");

    explicit SupplierMovementWindow(AppContext &app, QWidget *parent = nullptr);

    // Called after a movement was stored.
    std::function<void(const SupplierMovement &saved)> movementSaved;

    // A new movement, for the firm when one is given, shown centred.
    void openNew(const SupplierChoice &firm = {});
    // The stored movement chid, shown centred; false (after the message) when it is gone.
    bool openStored(qint64 chid);
    // The firm the picker chose: code and name go into the movement.
    void takeSupplier(const SupplierChoice &firm);

    bool save();        // "SAKLA"
    void startNew();    // "YENİ HAREKET"
    void discardEdit(); // "VAZGEÇ"
    // Double click on the firm fields, "Cari Hesap Ekle " (Ins): the supplier cards as the
    // picker, searching for the movement's firm name, else its code. A pick is taken only
    // while a movement is being added or changed.
    void pickSupplier();
    bool isEditing() const { return m_editing; }
    SupplierMovement shownMovement() const;

    void dropSiteState() override;

    DateEdit *dateField() const { return m_date; }
    DateEdit *dueDateField() const { return m_dueDate; }
    QComboBox *currencyList() const { return m_currency; }
    QLineEdit *codeField() const { return m_code; }
    QLineEdit *nameField() const { return m_name; }
    QComboBox *typeList() const { return m_type; }
    QLineEdit *documentField() const { return m_document; }
    AmountEdit *debitField() const { return m_debit; }
    AmountEdit *creditField() const { return m_credit; }
    RateEdit *rateField() const { return m_rate; }
    QLineEdit *descriptionField() const { return m_description; }
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(const SupplierMovement &movement);
    void showCentred();
    void dateLeft();
    SupplierMovement freshMovement() const;

    AppContext &m_app;
    qint64 m_chid = 0;
    bool m_editing = false;
    bool m_pickRegistered = false;

    DateEdit *m_date = nullptr;
    DateEdit *m_dueDate = nullptr;
    QComboBox *m_currency = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_document = nullptr;
    AmountEdit *m_debit = nullptr;
    AmountEdit *m_credit = nullptr;
    RateEdit *m_rate = nullptr;
    QLineEdit *m_description = nullptr;
    QHash<QString, QPushButton *> m_buttons;
};

} // namespace dalvira
