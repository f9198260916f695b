/*
 * Builds the stock types screen on a RecordScreenFrame with code, name and unit fields, a list and
 * a row of commands. Loading, storing, removing and the mapping between fields and rows go to a
 * RecordListEditor through hooks, and each hook opens a fresh StockTypes on the app's ana storage.
 * The picker runs through the Session: showStockPicker writes the caller tag and row into it and
 * opens the window, and pick hands the current type to the target that setStockPickTarget
 * registered under that tag. SEÇ, KAPAT and the title bar close all call store first, so a pending
 * edit is either stored or keeps the screen open.
 */
#include "book/StockTypesWindow.h"

#include "book/RecordScreenFrame.h"
#include "book/StockTypes.h"
#include "common/EnterMovesFocus.h"
#include "common/Prompt.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace dalvira {

namespace {

const QString kHelpTopic = QStringLiteral("yturgirisleri");

// Looks the window up by kName in the app's screen registry; the free functions below do nothing
// when it returns null.
StockTypesWindow *stockWindow(AppContext &app)
{
    return app.screens().screen<StockTypesWindow>(StockTypesWindow::kName);
}

} // namespace

// RecordListEditor reaches this through hooks.deleteQuestion; code and name are each wrapped in
// double quotes, so code A1 and name Un give a text that starts with "A1" kodlu "Un" adlı.
QString StockTypesWindow::deleteQuestion(const StockTypeRow &type)
{
    const QString quote = QStringLiteral("\"");
    return quote + type.stokkodu + quote + QStringLiteral(" kodlu ") + quote + type.adi + quote +
           QStringLiteral(" adlı stok türü silinecektir. Eminmisiniz?");
}

StockTypesWindow::StockTypesWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira Stok Türleri"));

    using Frame = RecordScreenFrame;
    // The order of the three fields fixes their indexes in fields(), which the lines below and the
    // texts and setTexts hooks rely on: 0 is stokkodu, 1 is adi, 2 is olcubirimi1.
    m_frame = std::make_unique<Frame>(
        this, QStringLiteral("STOK TÜRLERİ GİRİŞİ"),
        QList<Frame::Field>{
            {QStringLiteral("Kodu"), QStringLiteral("stokkodu"), StockTypes::kCodeLength},
            {QStringLiteral("Adı"), QStringLiteral("adi"), StockTypes::kNameLength, true},
            {QStringLiteral("Ölçü Birimi"), QStringLiteral("olcubirimi1"),
             StockTypes::kUnitLength}},
        QStringLiteral("stockList"),
        QStringList{QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                    QStringLiteral("Ölçü Birimi")},
        QList<Frame::Command>{{QStringLiteral("YENİ"), [this] { startNew(); }},
                              {QStringLiteral("SAKLA"), [this] { store(); }},
                              {QStringLiteral("VAZGEÇ"), [this] { discard(); }},
                              {QStringLiteral("SİL"), [this] { removeCurrent(); }},
                              {QStringLiteral("SEÇ"), [this] { pick(); }},
                              Frame::help(app, kHelpTopic),
                              {QString(), {}},
                              {QStringLiteral("KAPAT"), [this] { closeScreen(); }}},
        140);
    m_code = m_frame->fields().at(0);
    m_name = m_frame->fields().at(1);
    m_unit = m_frame->fields().at(2);
    m_table = m_frame->list();
    // Column 1 is the name column, the second header.
    m_table->setColumnWidth(1, 300);
    installEnterMovesAlongRows(m_table);
    // A double click runs the same path as SEÇ, so it also stores first, and it changes no
    // caller's row when no pick is pending.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { pick(); });

    RecordListEditor<StockTypeRow>::Hooks hooks;
    // Each hook builds its own StockTypes, so every call uses whatever m_app.storage().ana()
    // returns at that moment.
    hooks.load = [this] { return StockTypes(m_app.storage().ana()).list(); };
    hooks.store = [this](StockTypeRow &t) { return StockTypes(m_app.storage().ana()).store(t); };
    hooks.remove = [this](const StockTypeRow &t) {
        return StockTypes(m_app.storage().ana()).remove(t.sidi);
    };
    // sidi is the key that reload(currentKey) and open use to keep the same type current after the
    // list is read again.
    hooks.key = [](const StockTypeRow &t) { return t.sidi; };
    hooks.texts = [](const StockTypeRow &t) {
        return QStringList{t.stokkodu, t.adi, t.olcubirimi1};
    };
    // texts.value gives an empty string for a missing index, so a shorter list clears the
    // remaining fields instead of failing.
    hooks.setTexts = [](StockTypeRow &t, const QStringList &texts) {
        t.stokkodu = texts.value(0);
        t.adi = texts.value(1);
        t.olcubirimi1 = texts.value(2);
    };
    hooks.deleteQuestion = &StockTypesWindow::deleteQuestion;
    m_editor = std::make_unique<RecordListEditor<StockTypeRow>>(
        app, this, QList<QLineEdit *>{m_code, m_name, m_unit}, m_table, std::move(hooks));

    installEnterMovesFocus(this);
    resize(680, 480);
}

StockTypesWindow::~StockTypesWindow() = default;

QPushButton *StockTypesWindow::button(const QString &caption) const
{
    return m_frame->button(caption);
}

void StockTypesWindow::setPickTarget(const QString &callerTag, StockPickTarget target)
{
    // insert replaces a target already held under the same tag, so only the last registration
    // counts.
    m_targets.insert(callerTag, std::move(target));
}

void StockTypesWindow::open()
{
    // A pending edit is left on screen as typed. Otherwise the list is read again, and the shown
    // type, found by its sidi, stays current; 0 is passed when none is shown.
    if (!hasPendingChange())
        reload(currentType() ? currentType()->sidi : 0);
    showCentred(this);
}

bool StockTypesWindow::pick()
{
    // When storing fails, nothing is picked and the screen stays.
    if (!store())
        return false;
    const std::optional<StockTypeRow> type = currentType();
    Session &session = m_app.session();
    const QString tag = session.stockPickerCaller;
    // A pick needs a stored current type, a caller tag in the session and a target with an accept
    // function under that tag. From the main menu the tag is empty, so SEÇ only stores.
    if (!type || tag.isEmpty() || !m_targets.contains(tag) || !m_targets[tag].accept)
        return false;
    if (!m_app.checkSiteWrite(this))
        return false;
    // A failed accept leaves tag and row in place, so the user can pick again; a cancelled one
    // shows no message.
    if (const Result r = m_targets[tag].accept(*type, session.stockPickerRow); !r) {
        if (!r.wasCancelled())
            m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The pick is done: a later "SEÇ" must not write into the same row again.
    session.stockPickerCaller.clear();
    // -1 is the same "no row" value that showStockTypes passes.
    session.stockPickerRow = -1;
    hide();
    return true;
}

bool StockTypesWindow::closeScreen()
{
    if (!store())
        return false;
    hide();
    return true;
}

void StockTypesWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close is "KAPAT": what was typed is stored, or the screen stays.
    if (store())
        event->accept();
    else
        event->ignore();
}

// When stockWindow returns null, the target is dropped without notice.
void setStockPickTarget(AppContext &app, const QString &callerTag, StockPickTarget target)
{
    if (StockTypesWindow *w = stockWindow(app))
        w->setPickTarget(callerTag, std::move(target));
}

// The tag and row go into the session before the window is looked up, so they are set even when no
// window is returned. For example, showStockPicker(app, kExpenseStockCaller, 3) makes a later pick
// pass row 3 to the expense target.
void showStockPicker(AppContext &app, const QString &callerTag, int row)
{
    app.session().stockPickerCaller = callerTag;
    app.session().stockPickerRow = row;
    if (StockTypesWindow *w = stockWindow(app))
        w->open();
}

void showStockTypes(AppContext &app)
{
    // The empty tag makes pick fail its tag test, so SEÇ only stores and the screen stays open.
    showStockPicker(app, QString(), -1);
}

} // namespace dalvira
