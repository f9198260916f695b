#pragma once

#include "book/reports/MethodMovements.h"
#include "book/reports/ReportOutputs.h"
#include "common/SiteBound.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dalvira {

class AppContext;

// "Hareket Raporu" of one payment method: the method's balance at the start of the period,
// its income and expense lines with the running balance, and the totals; printed as
// fixed-width lines or written to a sheet.
class MethodMovementsWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("odemesekliKASAF");

    explicit MethodMovementsWindow(AppContext &app, QWidget *parent = nullptr);

    // Shows the report.
    void open(const MethodMovements &movements);

    void print();       // "Yazdır"
    bool exportSheet(); // "Excel"

    const MethodMovements &movements() const { return m_movements; }
    QTableWidget *grid() const { return m_grid; }
    QString headingText() const;
    QString periodText() const;
    QPushButton *button(const QString &caption) const;
    ReportOutputs &outputs() { return m_outputs; }

    void dropSiteState() override;

private:
    void fill();

    AppContext &m_app;
    MethodMovements m_movements;
    ReportOutputs m_outputs;
    QLabel *m_heading = nullptr;
    QLabel *m_period = nullptr;
    QTableWidget *m_grid = nullptr;
};

} // namespace dalvira
