#pragma once

#include "common/SiteBound.h"
#include "interest/report/InterestReport.h"
#include "ledger/batch/BatchSheet.h"

#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dalvira {

class AppContext;
class DateEdit;
class InterestReportModel;
struct SingleEntryFlat;

// "Üye Borç, Alacak, Bakiye ve Faiz Listesi" (TfaizraportumuF): late-payment interest of every
// account by average maturity between the carry-over date and the calculation date, and its
// booking for one holder (single entry screen) or for all (batch sheet).
class InterestReportWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("faizraporumuF");
    static inline const QString kHelpTopic = QStringLiteral("yfaizrapor");

    explicit InterestReportWindow(AppContext &app, QWidget *parent = nullptr);

    // Hands the bulk accrual's sheet to the batch sheet screen; "Toplu Faiz Tahakkuku" stays
    // disabled while it is unset.
    // Shows the sheet filled; false when the sheet kept what the user typed there.
    std::function<bool(const SheetFill &)> openBatchSheet;
    // Opens a written export; tests replace it.
    std::function<Result(const QString &path)> openExportFile;
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }

    // The main menu's "Faiz Tahakkuku" and the balance list's "FAİZ/ORT.VADE RAPORU": both type
    // lists filled afresh at "Hepsi", the carry-over date preset from the last accrual, the list
    // built and the screen shown maximised.
    void open();
    // Builds the list for the balance list's report date (copied into "Hesap Tarihi" first);
    // false (after the message) when it could not be built.
    bool build();
    // "YENİLE": "Hesap Tarihi" into the balance list's report date, then build.
    bool refresh();
    // "Excel'e Aktar": as "YENİLE", then the spreadsheet.
    bool exportList();
    // "Toplu Faiz Tahakkuku": as "YENİLE", then the batch sheet filled and this screen hidden.
    bool bulkAccrual();
    // "Faizi Üyeye Tahakkuk Ettir": the single entry screen prepared for the current row.
    bool singleAccrual();
    // "Listede Bu Kişiyi Ara".
    void search();
    // The list goes; the next opening builds the open site's.
    void dropSiteState() override;

    // The settings the fields and the balance list's currency restriction give.
    InterestReportSettings settings() const;
    const InterestReport &report() const;

    InterestReportModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    DateEdit *carryOverField() const { return m_carryOver; }
    DateEdit *calculationField() const { return m_calculation; }
    QComboBox *bearingTypeList() const { return m_bearingType; }
    QComboBox *interestTypeList() const { return m_interestType; }
    QLineEdit *searchField() const { return m_searchText; }
    QLabel *heading() const { return m_heading; }
    QLabel *rateWarning() const { return m_rateWarning; }
    QPushButton *button(const QString &caption) const;
    QAction *accrueAction() const { return m_accrue; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void fillTypeLists();
    void showCurrentRow();
    void updateCommands();
    int currentRow() const;

    AppContext &m_app;
    InterestReportModel *m_model;
    QString m_exportFolder;
    QLabel *m_heading = nullptr;
    QLabel *m_rate = nullptr;
    QLabel *m_rateWarning = nullptr;
    DateEdit *m_carryOver = nullptr;
    DateEdit *m_calculation = nullptr;
    QComboBox *m_bearingType = nullptr;
    QComboBox *m_interestType = nullptr;
    QLineEdit *m_searchText = nullptr;
    QLabel *m_rowName = nullptr;
    QLabel *m_rowNumber = nullptr;
    QLabel *m_rowCurrency = nullptr;
    QTableView *m_grid = nullptr;
    QAction *m_accrue = nullptr;
    QPushButton *m_bulk = nullptr;
    bool m_building = false;
};

} // namespace dalvira
