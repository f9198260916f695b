#pragma once

#include "book/RecordListEditor.h"
#include "book/StockTypeRow.h"
#include "common/Result.h"
#include "common/SiteBound.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dalvira {

class AppContext;
class RecordScreenFrame;

// What a screen that opens the stock types as a picker does with the user's choice. It
// registers one under its caller tag once (setStockPickTarget) and opens the picker with
// showStockPicker(app, tag, row) each time.
struct StockPickTarget
{
    // Writes the chosen stock type (its code and name) into the caller's row, which is
    // stockPickerRow. A failed result is shown and the picker stays open; a cancelled one keeps
    // it open silently.
    std::function<Result(const StockTypeRow &type, int row)> accept;
};

// The stock types screen "TstokturuF": code, name and unit of the things the site buys, and
// the picker the expense entry opens to put a stock type on one of its lines.
class StockTypesWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("TstokturuF");

    explicit StockTypesWindow(AppContext &app, QWidget *parent = nullptr);

    // Reads the stock types again (unless an edit is pending) and shows the screen centred,
    // restored and in front.
    void open();

    // The commands.
    bool startNew() { return m_editor->startNew(); }           // "YENİ"
    bool store() { return m_editor->store(); }                 // "SAKLA"
    void discard() { m_editor->discard(); }                    // "VAZGEÇ"
    bool removeCurrent() { return m_editor->removeCurrent(); } // "SİL"
    bool pick();        // "SEÇ" and a double click on the list
    bool closeScreen(); // "KAPAT": stores like "SAKLA", then hides

    // Reads the table again; keeps the stock type with this key current when it is still there.
    bool reload(qint64 currentKey = 0) { return m_editor->reload(currentKey); }
    bool hasPendingChange() const { return m_editor->hasPendingChange(); }
    // The stored stock type the fields show (none while a new one is typed).
    std::optional<StockTypeRow> currentType() const { return m_editor->current(); }

    // Leaving the site stores a pending edit as closing does; the site's rows are forgotten
    // (the pending pick is cleared with the other picker tags).
    bool settlePendingEdit() override { return store(); }
    void dropSiteState() override { m_editor->drop(); }

    void setPickTarget(const QString &callerTag, StockPickTarget target);

    QLineEdit *codeField() const { return m_code; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *unitField() const { return m_unit; }
    QTableWidget *stockList() const { return m_table; }
    QPushButton *button(const QString &caption) const;

    ~StockTypesWindow() override;

    static QString deleteQuestion(const StockTypeRow &type);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    AppContext &m_app;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_unit;
    QTableWidget *m_table;
    std::unique_ptr<RecordScreenFrame> m_frame;
    std::unique_ptr<RecordListEditor<StockTypeRow>> m_editor;
    QHash<QString, StockPickTarget> m_targets;
};

// The caller tag of the expense entry's grid.
inline const QString kExpenseStockCaller = QStringLiteral("isletmeGider");

// The picker. "SEÇ" hands the chosen stock type to the target registered under the tag, clears
// the tag and hides the screen; with no tag, or one nobody registered, it does nothing.
void setStockPickTarget(AppContext &app, const QString &callerTag, StockPickTarget target);
void showStockPicker(AppContext &app, const QString &callerTag, int row);
// From the main menu: no pick is pending, whatever a caller left behind.
void showStockTypes(AppContext &app);

} // namespace dalvira
