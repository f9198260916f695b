#pragma once

#include "book/reports/ReportOutputs.h"
#include "cash/reports/CashTypeReport.h"
#include "cash/reports/CashTypeReportPrints.h"
#include "common/SiteBound.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QTableWidget;

namespace dalvira {

class AppContext;
class CashTypeDetailWindow;
class DateEdit;

// "Günlük Kasa İşlem Türü Raporlama" (raporKasaF): the period's collections and payments by
// transaction type and currency, with the details of a type and the five print choices.
class CashTypeReportWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("raporKasaF");

    explicit CashTypeReportWindow(AppContext &app, QWidget *parent = nullptr);

    void setPeriod(const QDate &from, const QDate &to);
    // "Raporu Hazırla" (and a change of "Para Birimi"): false after the message when the
    // sums could not be read.
    bool prepare();
    // The register's "İşlem Türü Raporu": 1 January - 31 December of the current year,
    // prepared and shown.
    void openForYear(const QDate &today = QDate::currentDate());

    // "Tahsilat Detay" / "Ödeme Detay", "Detay Göster" and a double click: the detail of the
    // current type of that side's grid.
    bool showDetail(CashSide side);
    // "Yazdır" with the choice given.
    void print(CashTypePrint choice);
    // The detail screens, made by the registry (set by the registration).
    std::function<CashTypeDetailWindow *(CashSide)> detailWindow;

    const CashTypeReport &report() const { return m_report; }
    DateEdit *firstField() const { return m_first; }
    DateEdit *lastField() const { return m_last; }
    QComboBox *currencyList() const { return m_currency; }
    QComboBox *printChoice() const { return m_printChoice; }
    QTableWidget *grid(CashSide side) const;
    // "Dönem Tahsilat Tutarı", "Dönem Ödeme Tutarı", "Dönem Kasa Bakiye".
    QLabel *result(const QString &caption) const;
    ReportOutputs &outputs() { return m_outputs; }

    void dropSiteState() override;

private:
    void build();
    void fill();
    // The type of the side's current line; nullopt when the grid has none.
    std::optional<QString> currentType(CashSide side) const;
    CashTypeDetailRequest detailRequest(CashSide side, const QString &type) const;

    AppContext &m_app;
    ReportOutputs m_outputs;
    CashTypeReport m_report;
    DateEdit *m_first = nullptr;
    DateEdit *m_last = nullptr;
    QComboBox *m_currency = nullptr;
    QComboBox *m_printChoice = nullptr;
    QTableWidget *m_collections = nullptr;
    QTableWidget *m_payments = nullptr;
};

} // namespace dalvira
