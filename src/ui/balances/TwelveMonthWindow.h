#pragma once

#include "balances/twelve/TwelveMonthReport.h"
#include "common/SiteBound.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dalvira {

class AppContext;
class DateEdit;
class TwelveMonthModel;

// "12 Aylık Üye Aidat, Ödeme Hareket ve Bakiye Raporu" (TaylikhareketF): per holder or per flat
// the carry-over before a twelve-month window, each month's charges and payments and the
// closing balance. It works with the balance list's report date and currency restriction.
class TwelveMonthWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("aylikhareketF");

    explicit TwelveMonthWindow(AppContext &app, QWidget *parent = nullptr);

    // Opens a written export; tests replace it.
    std::function<Result(const QString &path)> openExportFile;
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }

    // From the balance list or the main menu: the selected kind built for the balance list's
    // report date, the screen shown maximised.
    void open();
    // Builds the selected kind for date; "Hesap Tarihi" and "Devir Tarihi" then show the
    // window's month end and carry-over date. False (after the message) when it failed.
    bool build(const QDate &date);
    // "YENİLE" and the kind choices: "Hesap Tarihi" becomes the balance list's report date,
    // then the build.
    bool refresh();
    // "Excel'e Aktar": as "YENİLE", then the spreadsheet.
    bool exportReport();
    // "Ara": the next row whose name holds the search text.
    void search();
    // "Tümünü Göster" and a double click on the list: whole rows selected or not.
    void toggleWholeRows();
    void dropSiteState() override;

    TwelveMonthSettings settings(const QDate &date) const;
    const TwelveMonthReport &report() const;
    TwelveMonthModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    DateEdit *accountDateField() const { return m_accountDate; }
    DateEdit *carryOverField() const { return m_carryOver; }
    QLineEdit *searchField() const { return m_searchText; }
    QRadioButton *kindChoice(TwelveMonthKind kind) const;
    QPushButton *button(const QString &caption) const;
    // The labels over the list: "Kayıt", name and currency of the current row.
    QString rowLabels() const;

private:
    void buildLayout();
    void showCurrentRow();
    TwelveMonthKind selectedKind() const;
    int currentRow() const;

    AppContext &m_app;
    TwelveMonthModel *m_model;
    QString m_exportFolder;
    DateEdit *m_accountDate = nullptr;
    DateEdit *m_carryOver = nullptr;
    QRadioButton *m_kinds[4] = {};
    QLineEdit *m_searchText = nullptr;
    QLabel *m_rowNumber = nullptr;
    QLabel *m_rowName = nullptr;
    QLabel *m_rowCurrency = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_wholeRows = nullptr;
    bool m_building = false;
};

} // namespace dalvira
