#pragma once

#include "common/SiteBound.h"
#include "ledger/BulkAccrual.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dalvira {

class AmountEdit;
class AppContext;
class BulkAccrualBatchList;
class DateEdit;
class InstalmentPlanEditor;
struct FlatPick;

// "aidataktar": charges dues to many flats at once over a plan of up to twelve instalments,
// and lists and undoes the earlier transfers.
class BulkAccrualWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("aidataktar");
    // The flat picker's caller tag of this screen.
    static inline const QString kPickerTag = QStringLiteral("AidatAktar");

    explicit BulkAccrualWindow(AppContext &app, QWidget *parent = nullptr);

    // Opened from the main menu: the type list filled afresh and the batches reread.
    void open();

    // "ÖDEME PLANI OLUŞTUR".
    void buildPlan();
    // "OLUŞTURULAN ÖDEME PLANINI TEMİZLE": the twelve pairs and the description.
    void clearPlan();
    // "ÖDEME PLANINI AİDAT BORCU  OLARAK DAİRELERE AKTAR".
    void transfer();
    // "ÖNCEDEN AKTARILMIŞ SEÇİLİ AİDAT AKTARIMLARINI SİL" and "Aktarılmış Aidatı Sil".
    void undoSelectedBatch();
    // The flat picker's choice fills the four restriction fields.
    void takeFlat(const FlatPick &pick);
    // The plan, the flat restrictions and the batches go; the choices of how to charge stay.
    void dropSiteState() override;
    // What the screen's fields ask for.
    BulkAccrualRequest request() const;

    // Fields, for the screen tests.
    InstalmentPlanEditor *planEditor() const { return m_plan; }
    AmountEdit *totalEdit() const;
    DateEdit *firstDateEdit() const;
    QComboBox *countBox() const;
    QComboBox *stepBox() const;
    QCheckBox *monthEndBox() const;
    DateEdit *instalmentDateEdit(int i) const;
    AmountEdit *instalmentAmountEdit(int i) const;
    QLineEdit *roundingEdit() const { return m_rounding; }
    QLineEdit *descriptionEdit() const { return m_description; }
    QComboBox *typeBox() const { return m_type; }
    QComboBox *currencyBox() const { return m_currency; }
    QCheckBox *sortTypesBox() const { return m_sortTypes; }
    QRadioButton *methodButton(AccrualMethod method) const { return m_methods[int(method)]; }
    QRadioButton *ownerButton() const { return m_owner; }
    QLineEdit *restrictionEdit(int i) const { return m_restrictEdits[i]; }
    QCheckBox *restrictionBox(int i) const { return m_restrictBoxes[i]; }
    QTableView *batchView() const { return m_batchView; }
    BulkAccrualBatchList *batchList() const { return m_batches; }

private:
    QWidget *buildRestrictions();
    QWidget *buildChoices();
    QWidget *buildPlanEditor();
    QWidget *buildCommands();
    QWidget *buildBatchList();
    // request() with the plan's dates checked; false after showing a refused date.
    bool readRequest(BulkAccrualRequest &request);
    void reloadBatches();
    void sortBatches(int column);
    void fillTypes(const QStringList &names);
    void showPickerForRestrictions();

    AppContext &m_app;

    QLineEdit *m_restrictEdits[4] = {};
    QCheckBox *m_restrictBoxes[4] = {};
    QRadioButton *m_resident = nullptr;
    QRadioButton *m_owner = nullptr;
    QRadioButton *m_methods[4] = {};
    QLineEdit *m_rounding = nullptr;
    QLineEdit *m_description = nullptr;
    QComboBox *m_type = nullptr;
    QCheckBox *m_sortTypes = nullptr;
    QStringList m_typeNames;

    InstalmentPlanEditor *m_plan = nullptr;
    QComboBox *m_currency = nullptr;

    QTableView *m_batchView = nullptr;
    BulkAccrualBatchList *m_batches = nullptr;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};

} // namespace dalvira
