#pragma once

#include "common/SiteBound.h"
#include "ledger/correction/MovementCorrection.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace dalvira {

class AppContext;
class AmountEdit;
class DateEdit;
struct FlatPick;

// "Tolvek Dalvira Cari Hareket Değişiklik": one movement of the statement edited field by
// field, its flat and holder under the holder rules, and written with its income line by
// "Değişiklikleri Kaydet". Nothing is written before that; hiding the screen drops the edit.
class MovementCorrectionWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("cariHareketDegisiklik");
    // The flat list's mode for this screen and the transaction types picker's caller tag.
    static inline const QString kFlatPickTag = QStringLiteral("CariHarDegistir");
    static inline const QString kTypePickTag = QStringLiteral("carihareketdeg");

    explicit MovementCorrectionWindow(AppContext &app, QWidget *parent = nullptr);

    // Loads the movement cid and shows the screen with the focus on the flat number. A
    // movement the cash entry wrote is not opened: the message says where it is corrected.
    bool open(qint64 cid);
    // Called after a save that wrote something (the statement and the balance list refresh).
    std::function<void()> saved;

    void dropSiteState() override;

    // Commands.
    bool save();      // "Değişiklikleri Kaydet"
    void cancel();    // "Vazgeç"
    void pickFlat();  // "Üye Değiştir"
    void pickType();  // "Değiştir" beside "Gelir Türü"
    void checkFlat(); // leaving the number or the name field
    void takePick(const FlatPick &pick);

    bool hasPendingChanges() const;
    MovementFields shownFields() const;

    QLineEdit *numberField() const { return m_number; }
    QLineEdit *nameField() const { return m_name; }
    DateEdit *dateField() const { return m_date; }
    QLineEdit *descriptionField() const { return m_description; }
    AmountEdit *debitField() const { return m_debit; }
    AmountEdit *creditField() const { return m_credit; }
    QComboBox *currencyList() const { return m_currency; }
    QLineEdit *typeField() const { return m_type; }
    QCheckBox *interestBox() const { return m_interest; }
    QCheckBox *incomeBox() const { return m_alsoIncome; }
    QCheckBox *formerHolderBox() const { return m_keepFormer; }
    QLineEdit *blockField() const { return m_block; }

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void showFields(const MovementFields &fields);
    void showFlatCopies(const MovementFields &fields);

    AppContext &m_app;
    MovementFields m_stored;
    // The flat's number, record and copies as the last check or pick set them.
    MovementFields m_flat;
    bool m_loaded = false;
    bool m_checking = false;
    bool m_pickRegistered = false;

    QLineEdit *m_number = nullptr;
    QLineEdit *m_name = nullptr;
    DateEdit *m_date = nullptr;
    QLineEdit *m_block = nullptr;
    QLineEdit *m_flatField = nullptr;
    QLineEdit *m_door = nullptr;
    QLineEdit *m_description = nullptr;
    AmountEdit *m_debit = nullptr;
    AmountEdit *m_credit = nullptr;
    QComboBox *m_currency = nullptr;
    QLineEdit *m_type = nullptr;
    QCheckBox *m_interest = nullptr;
    QCheckBox *m_alsoIncome = nullptr;
    QCheckBox *m_keepFormer = nullptr;
};

} // namespace dalvira
