#pragma once

#include "book/reports/ReportOutputs.h"
#include "common/SiteBound.h"
#include "suppliers/SupplierChoice.h"
#include "suppliers/ledger/SupplierLedger.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dalvira {

class AppContext;
class DateEdit;

// "Firma/Cari Borç Alacak ve Bakiye Listesi" (TfirmacarihareketF): the balance of every firm on
// the report date with the currency totals, and the movements of the current firm over a
// period with carry-over, running balance and totals.
class SupplierLedgerWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("firmacarihareketF");
    static inline const QString kHelpTopic = QStringLiteral("ycarihareket");

    explicit SupplierLedgerWindow(AppContext &app, QWidget *parent = nullptr);

    // Start a new movement (for the firm, when one is given) and show the entry screen.
    std::function<void(const SupplierChoice &firm)> openNewMovement;
    // Edit the stored movement chid in the entry screen.
    std::function<void(qint64 chid)> openMovement;

    // The main menu's "Firma Cari Hareket Raporu": refreshed and shown maximised.
    void openFromMenu();
    // "BİLGİLERİ GÜNCELLE": the firm list and totals again, the same firm kept current, then
    // its movement panel.
    void refresh();
    // For the screens that write supplier movements: a shown ledger refreshes at once; a hidden
    // one reads nothing now, since opening it refreshes it anyway.
    void movementsChanged()
    {
        if (isVisible())
            refresh();
    }

    void search();            // "Ara"
    void showFirmMovements(); // double click, Enter, "Cari Hesabın Hareketlerini Göster"
    void sortBy(SupplierSortColumn column); // a click on the name or currency title
    void newMovement();                     // "YENİ CARİ HAREKET EKLE"
    void newMovementForFirm();   // "CARİ HESABA YENİ HAREKET EKLE", Ins on the firm list
    void newMovementForListed(); // Ins on the movement list
    void editMovement();         // Shift+Ins, double click on a movement
    bool deleteMovement();       // Shift+Del
    void print();                // "YAZDIR"
    bool exportSheet();          // "EXCEL"

    const SupplierBalances &balances() const { return m_balances; }
    const SupplierPanel &panel() const { return m_panel; }
    int currentFirmRow() const;
    qint64 currentMovement() const;
    QString listCaption() const;
    QString panelCaption() const;
    QString figureText(const QString &name) const; // "devirBorc", "toplamBakiye", ...

    DateEdit *reportDateField() const { return m_reportDate; }
    DateEdit *firstDateField() const { return m_firstDate; }
    DateEdit *lastDateField() const { return m_lastDate; }
    QComboBox *listCurrency() const { return m_listCurrency; }
    QComboBox *movementCurrency() const { return m_movementCurrency; }
    QComboBox *reportList() const { return m_reports; }
    QLineEdit *searchField() const { return m_search; }
    QTableWidget *firmGrid() const { return m_firms; }
    QTableWidget *totalsGrid() const { return m_totals; }
    QTableWidget *movementGrid() const { return m_movements; }
    QTableWidget *periodGrid() const { return m_periodTotals; }
    ReportOutputs &outputs() { return m_outputs; }

    void dropSiteState() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildContextMenus();
    bool loadFirms(const QString &keepCode, const QString &keepCurrency);
    void fillFirms();
    void rebuildPanel();
    void fillPanel();
    void showFigures();
    SupplierChoice currentFirm() const;

    AppContext &m_app;
    ReportOutputs m_outputs;
    SupplierBalances m_balances;
    SupplierPanel m_panel;
    SortDirection m_direction = SortDirection::Ascending;
    bool m_sortChosen = false; // no title clicked yet: the first click sorts ascending
    bool m_columnsFitted = false;
    bool m_movementColumnsFitted = false;

    DateEdit *m_reportDate;
    QComboBox *m_listCurrency;
    QLineEdit *m_search;
    QLabel *m_listCaption;
    QTableWidget *m_firms;
    QTableWidget *m_totals;
    DateEdit *m_firstDate;
    DateEdit *m_lastDate;
    QComboBox *m_movementCurrency;
    QLabel *m_panelCaption;
    QTableWidget *m_movements;
    QTableWidget *m_periodTotals;
    QHash<QString, QLineEdit *> m_figures;
    QComboBox *m_reports;
};

} // namespace dalvira
