#pragma once

#include "book/TwoDatePeriod.h"
#include "book/reports/ReportOutputs.h"
#include "cash/CashScreenLinks.h"
#include "cash/register/CashRegister.h"
#include "common/Result.h"
#include "common/SiteBound.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dalvira {

class AppContext;

// "Kasa İki Tarih Arası Rapor" (kasaikitarihF): the period's cash movements of the two-date
// dialog's filters with the opening, the period's money in and out and the closing; a
// movement is opened for change from it.
class CashTwoDateTableWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("kasaikitarihF");
    static inline const QString kTag = QStringLiteral("ikitarihtablo");

    explicit CashTwoDateTableWindow(AppContext &app, QWidget *parent = nullptr);

    // The tag's work: reads the period with its filters, fills the labels and shows the screen.
    Result prepare(const TwoDatePeriod &period);
    // Again with the dialog's current values (after a save of a movement opened from here).
    void prepareAgain();

    // Opens the cash movement screen on a movement ("İşlemi Düzeltt", a double click); the
    // lead connects it to the entry screen.
    std::function<void(const CashEntryOpening &)> openEntry;
    // Called when the table is hidden or closed: the entry screen forgets it was opened from
    // here.
    std::function<void()> tableHidden;

    // "YAZDIR", "Excel", "İşlemi Düzeltt".
    void print();
    bool exportSheet();
    void editCurrent();

    const CashPeriodMovements &movements() const { return m_movements; }
    const TwoDatePeriod &period() const { return m_period; }
    QTableWidget *grid() const { return m_grid; }
    // The label of a caption: "title", "opening", "in", "out", "net", "closing", ...
    QLabel *label(const QString &name) const;
    ReportOutputs &outputs() { return m_outputs; }

    void dropSiteState() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void build();
    void fill();

    AppContext &m_app;
    ReportOutputs m_outputs;
    TwoDatePeriod m_period;
    CashPeriodMovements m_movements;
    QTableWidget *m_grid = nullptr;
};

} // namespace dalvira
