#include "book/StockTypesWindow.h"

#include "book/StockTypes.h"
#include "common/EnterMovesFocus.h"
#include "common/GridStyle.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"
#include "storage/ProgramFolder.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

const QString kHelpTopic = QStringLiteral("yturgirisleri");

StockTypesWindow *stockWindow(AppContext &app)
{
    return app.screens().screen<StockTypesWindow>(StockTypesWindow::kName);
}

} // namespace

QString StockTypesWindow::deleteQuestion(const StockType &type)
{
    const QString quote = QStringLiteral("\"");
    return quote + type.stokkodu + quote + QStringLiteral(" kodlu ") + quote + type.adi + quote +
           QStringLiteral(" adlı stok türü silinecektir. Eminmisiniz?");
}

StockTypesWindow::StockTypesWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira Stok Türleri"));

    auto *heading = new QLabel(QStringLiteral("STOK TÜRLERİ GİRİŞİ"), this);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.4);
    heading->setFont(hf);

    auto field = [this](const char *name, int length) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaxLength(length);
        connect(f, &QLineEdit::textEdited, this, [this] { m_edited = true; });
        return f;
    };
    m_code = field("stokkodu", StockTypes::kCodeLength);
    m_name = field("adi", StockTypes::kNameLength);
    m_unit = field("olcubirimi1", StockTypes::kUnitLength);

    auto *fields = new QGridLayout;
    auto label = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    fields->addWidget(label(QStringLiteral("Kodu")), 0, 0);
    fields->addWidget(m_code, 0, 1);
    fields->addWidget(label(QStringLiteral("Adı")), 1, 0);
    fields->addWidget(m_name, 1, 1, 1, 2);
    fields->addWidget(label(QStringLiteral("Ölçü Birimi")), 2, 0);
    fields->addWidget(m_unit, 2, 1);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 3);

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("stockList"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Ölçü Birimi")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->setColumnWidth(0, 90);
    m_table->setColumnWidth(1, 300);
    m_table->horizontalHeader()->setStretchLastSection(true);
    applyGridStyle(m_table);
    installEnterMovesAlongRows(m_table);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            rowChosen();
    });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { pick(); });

    auto *commands = new QVBoxLayout;
    auto command = [&](const QString &caption, auto handler) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        b->setMinimumWidth(140);
        connect(b, &QPushButton::clicked, this, handler);
        commands->addWidget(b);
        m_buttons.append(b);
    };
    command(QStringLiteral("YENİ"), [this] { startNew(); });
    command(QStringLiteral("SAKLA"), [this] { store(); });
    command(QStringLiteral("VAZGEÇ"), [this] { discard(); });
    command(QStringLiteral("SİL"), [this] { removeCurrent(); });
    command(QStringLiteral("SEÇ"), [this] { pick(); });
    command(QStringLiteral("YARDIM"), [this] {
        if (QFileInfo::exists(GetPathPath() + kHelpTopic))
            m_app.showHelp(kHelpTopic);
    });
    commands->addStretch();
    command(QStringLiteral("KAPAT"), [this] { closeScreen(); });

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addLayout(fields);
    left->addWidget(m_table, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(new SiteStatusBar(this));

    installEnterMovesFocus(this);
    resize(680, 480);
}

QPushButton *StockTypesWindow::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

void StockTypesWindow::setPickTarget(const QString &callerTag, StockPickTarget target)
{
    m_targets.insert(callerTag, std::move(target));
}

std::optional<StockType> StockTypesWindow::currentType() const
{
    if (m_inserting || m_current < 0 || m_current >= m_types.size())
        return std::nullopt;
    return m_types.at(m_current);
}

void StockTypesWindow::open()
{
    if (!hasPendingChange())
        reload(currentType() ? currentType()->sidi : 0);
    showCentred(this);
}

bool StockTypesWindow::reload(qint64 currentKey)
{
    QList<StockType> types;
    try {
        types = StockTypes(m_app.storage().ana()).list();
    } catch (const OperationError &e) {
        m_app.prompt().error(kCaption, e.message());
        return false;
    }
    m_types = types;
    m_inserting = false;
    m_edited = false;
    m_current = m_types.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_types.size(); ++i) {
        if (m_types[i].sidi == currentKey)
            m_current = i;
    }
    m_filling = true;
    m_table->clearSelection();
    m_table->setRowCount(int(m_types.size()));
    for (int i = 0; i < m_types.size(); ++i) {
        m_table->setItem(i, 0, new QTableWidgetItem(m_types[i].stokkodu));
        m_table->setItem(i, 1, new QTableWidgetItem(m_types[i].adi));
        m_table->setItem(i, 2, new QTableWidgetItem(m_types[i].olcubirimi1));
    }
    m_filling = false;
    selectCurrentRow();
    if (m_current >= 0)
        m_table->scrollToItem(m_table->item(m_current, 0));
    showRecord();
    return true;
}

void StockTypesWindow::selectCurrentRow()
{
    m_filling = true;
    m_table->clearSelection();
    if (!m_inserting && m_current >= 0 && m_current < m_types.size())
        m_table->setCurrentCell(m_current, qMax(0, m_table->currentColumn()));
    m_filling = false;
}

void StockTypesWindow::showRecord()
{
    const std::optional<StockType> type = currentType();
    m_code->setText(type ? type->stokkodu : QString());
    m_name->setText(type ? type->adi : QString());
    m_unit->setText(type ? type->olcubirimi1 : QString());
    m_edited = false;
}

void StockTypesWindow::rowChosen()
{
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.first()->row();
    if (row < 0 || (row == m_current && !m_inserting))
        return;
    // Leaving a record stores what was typed; when that fails the user stays on the record
    // with the typing intact.
    if (hasPendingChange()) {
        const qint64 wanted = m_types.value(row).sidi;
        if (!store()) {
            selectCurrentRow();
            return;
        }
        for (int i = 0; i < m_types.size(); ++i) {
            if (m_types[i].sidi == wanted)
                m_current = i;
        }
        selectCurrentRow();
    } else {
        m_current = row;
    }
    showRecord();
}

bool StockTypesWindow::store()
{
    if (!hasPendingChange())
        return true;
    if (m_inserting && !m_edited) {
        // "YENİ" and nothing typed: no blank row is added to the list.
        discard();
        return true;
    }
    // With no row to show (an empty list) the fields take a new stock type, as "YENİ" does.
    const std::optional<StockType> stored = m_inserting ? std::nullopt : currentType();
    if (!stored && !m_inserting && m_code->text().isEmpty() && m_name->text().isEmpty() &&
        m_unit->text().isEmpty()) {
        m_edited = false; // typed and erased again: nothing to add
        return true;
    }
    if (!m_app.checkSiteWrite(this))
        return false;
    StockType type = stored.value_or(StockType{});
    type.stokkodu = m_code->text();
    type.adi = m_name->text();
    type.olcubirimi1 = m_unit->text();
    if (const Result r = StockTypes(m_app.storage().ana()).store(type); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    reload(type.sidi);
    return true;
}

bool StockTypesWindow::startNew()
{
    if (!store())
        return false;
    m_filling = true;
    m_table->clearSelection();
    m_filling = false;
    m_inserting = true;
    m_edited = false;
    m_code->clear();
    m_name->clear();
    m_unit->clear();
    m_code->setFocus();
    return true;
}

void StockTypesWindow::discard()
{
    m_inserting = false;
    selectCurrentRow();
    showRecord();
}

bool StockTypesWindow::removeCurrent()
{
    if (m_inserting) { // a row not stored yet is simply dropped
        discard();
        return false;
    }
    const std::optional<StockType> type = currentType();
    if (!type || !m_app.checkSiteWrite(this))
        return false;
    if (m_app.prompt().question(kCaption, deleteQuestion(*type), QuestionButtons::YesNoCancel) !=
        Answer::Yes)
        return false;
    if (const Result r = StockTypes(m_app.storage().ana()).remove(type->sidi); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    const qint64 next = m_current + 1 < m_types.size() ? m_types[m_current + 1].sidi
                        : m_current > 0                ? m_types[m_current - 1].sidi
                                                       : 0;
    reload(next);
    return true;
}

bool StockTypesWindow::pick()
{
    if (!store())
        return false;
    const std::optional<StockType> type = currentType();
    Session &session = m_app.session();
    const QString tag = session.stockPickerCaller;
    if (!type || tag.isEmpty() || !m_targets.contains(tag) || !m_targets[tag].accept)
        return false;
    if (!m_app.checkSiteWrite(this))
        return false;
    if (const Result r = m_targets[tag].accept(*type, session.stockPickerRow); !r) {
        if (!r.wasCancelled())
            m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The pick is done: a later "SEÇ" must not write into the same row again.
    session.stockPickerCaller.clear();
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

void StockTypesWindow::dropSiteState()
{
    m_types.clear();
    m_current = -1;
    m_inserting = false;
    m_filling = true;
    m_table->clearSelection();
    m_table->setRowCount(0);
    m_filling = false;
    showRecord();
}

void StockTypesWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close is "KAPAT": what was typed is stored, or the screen stays.
    if (store())
        event->accept();
    else
        event->ignore();
}

void setStockPickTarget(AppContext &app, const QString &callerTag, StockPickTarget target)
{
    if (StockTypesWindow *w = stockWindow(app))
        w->setPickTarget(callerTag, std::move(target));
}

void showStockPicker(AppContext &app, const QString &callerTag, int row)
{
    app.session().stockPickerCaller = callerTag;
    app.session().stockPickerRow = row;
    if (StockTypesWindow *w = stockWindow(app))
        w->open();
}

void showStockTypes(AppContext &app)
{
    showStockPicker(app, QString(), -1);
}

} // namespace dalvira
