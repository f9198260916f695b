#pragma once

#include "cash/CashScreenLinks.h"
#include "cash/entry/CashEntry.h"
#include "cash/entry/CashReceiptPrinting.h"
#include "common/SiteBound.h"
#include "suppliers/SupplierChoice.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dalvira {

class AppContext;
class AmountEdit;
class DateEdit;
class RateEdit;
struct FlatPick;

// "KASA HAREKET İŞLEMİ" (kasaF): one cash movement entered or changed, with its member, its
// operating-book line and its receipt. The rules are CashEntry's; this shows and asks.
class CashEntryWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("kasaF");
    static inline const QString kHelpTopic = QStringLiteral("ykasa");
    // The caller tag of the flat picker and of the firm picker.
    static inline const QString kPickTag = QStringLiteral("KasaGiris");
    // The caller tag of the transaction types screen: its "SEÇ" does nothing for this screen.
    static inline const QString kTypesTag = QStringLiteral("Kasa");

    explicit CashEntryWindow(AppContext &app, QWidget *parent = nullptr);

    // A new movement on the opening's day, currency and method (see CashEntry::newMovement).
    void openNew(const CashEntryOpening &opening);
    // The stored movement nid; false (after the message) when it cannot be read.
    bool openStored(qint64 nid, bool fromTwoDateTable = false);

    // Called after every successful save with the movement as stored.
    std::function<void(const CashMovement &saved)> movementSaved;
    // Where receipts go (the preview window unless replaced, e.g. by tests).
    ReportPresenter showReport;

    // The commands.
    bool save();           // "SAKLA"
    void startNew();       // "YENİ"
    void discardEdit();    // "VAZGEÇ"
    void findMember();     // "Üye Bul" and a double click on "Üye Kayıt No"
    bool clearMember();    // "Üye Sil"
    void lookUpMember();   // leaving "Üye Kayıt No"
    void findSupplier();   // "Firma Bul" and a double click on "Firma Kodu"
    bool clearSupplier();  // "Firma Sil"
    void lookUpSupplier(); // leaving "Firma Kodu"
    void takeSupplier(const SupplierChoice &supplier); // a pick of the supplier cards
    bool putNextNumber();                              // "Bul"
    void showBalance();                                // "Borcuna Bak"
    void openTypes();                                  // "İşlem Türü Girişi"
    bool printReceipt(CashReceiptLayout layout);       // "YAZDIR", "Yarım Sayfa Yazdır"

    // The movement as the fields show it now, and whether that differs from what was loaded.
    CashMovement shownMovement() const;
    bool hasUnsavedEdit() const { return shownMovement() != m_loaded; }
    bool openedFromTwoDateTable() const { return m_fromTwoDateTable; }
    // The two-date table was closed: a later save no longer refreshes it or hides this screen.
    void forgetTwoDateTable() { m_fromTwoDateTable = false; }

    void dropSiteState() override;

    // Fields and buttons, for tests and callers.
    DateEdit *dateField() const { return m_date; }
    QComboBox *typeList() const { return m_type; }
    QLineEdit *documentField() const { return m_document; }
    AmountEdit *moneyInField() const { return m_moneyIn; }
    AmountEdit *moneyOutField() const { return m_moneyOut; }
    QComboBox *currencyList() const { return m_currency; }
    RateEdit *rateField() const { return m_rate; }
    QComboBox *methodList() const { return m_method; }
    QLineEdit *descriptionField() const { return m_description; }
    QLineEdit *flatNumberField() const { return m_flatNumber; }
    QLineEdit *memberNameField() const { return m_memberName; }
    QLineEdit *flatField() const { return m_flat; }
    QLineEdit *blockField() const { return m_block; }
    QLineEdit *sectionField() const { return m_section; }
    QLineEdit *outerDoorField() const { return m_outerDoor; }
    QLineEdit *supplierCodeField() const { return m_supplierCode; }
    QLineEdit *supplierNameField() const { return m_supplierName; }
    QCheckBox *bookBox() const { return m_book; }
    QCheckBox *interestBox() const { return m_interest; }
    QLabel *footnote() const { return m_footnote; }
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }

    static QString savedMessage();
    static QString clearMemberQuestion();
    static QString clearSupplierQuestion();
    static QString footnoteText();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QPushButton *addButton(const QString &caption, std::function<void()> run);
    void refreshTypes();
    void show(const CashMovement &movement); // fields and the loaded state
    void showMember(const CashMovement &movement);
    void selectType(const QString &type);
    void takePick(const FlatPick &pick);
    int typedFlatNumber() const;
    CashMovement freshMovement() const;
    CashMovement freshMovement(const QDate &day, const QString &currencyFilter,
                               const QString &methodFilter) const;

    AppContext &m_app;
    CashMovement m_edit;   // the hidden parts of the movement: key, flat record, links
    CashMovement m_loaded; // as it was shown when loaded, saved or started
    bool m_fromTwoDateTable = false;
    bool m_lookingUp = false;
    bool m_pickRegistered = false;
    bool m_supplierPickRegistered = false;

    DateEdit *m_date = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_document = nullptr;
    AmountEdit *m_moneyIn = nullptr;
    AmountEdit *m_moneyOut = nullptr;
    QComboBox *m_currency = nullptr;
    RateEdit *m_rate = nullptr;
    QComboBox *m_method = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_flatNumber = nullptr;
    QLineEdit *m_memberName = nullptr;
    QLineEdit *m_flat = nullptr;
    QLineEdit *m_block = nullptr;
    QLineEdit *m_section = nullptr;
    QLineEdit *m_outerDoor = nullptr;
    QLineEdit *m_supplierCode = nullptr;
    QLineEdit *m_supplierName = nullptr;
    QCheckBox *m_book = nullptr;
    QCheckBox *m_interest = nullptr;
    QLabel *m_footnote = nullptr;
    QHash<QString, QPushButton *> m_buttons;
};

} // namespace dalvira
