/*
 * Edits one reference list, either payment methods or currencies, chosen by the kind given at
 * construction. Each add or removal goes through the ReferenceList model, and the view is then
 * rebuilt from the model's entries. After that, every choice list registered in m_lists is
 * refilled from the same entries. For payment methods only, a context-menu command asks for
 * confirmation and then hands the selected method to a pick target. That target is registered
 * under the caller tag held in the session, and the screen hides once the target accepts.
 */
#include "cash/ReferenceListWindow.h"

#include "cash/ReferenceChoices.h"
#include "common/EnterMovesFocus.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Each line break in the questions is this two-character pair; reassignQuestion doubles it to
// leave a blank line between the parts.
const QString kBreak = QStringLiteral("\n\r");

bool isMethods(ReferenceList::Kind kind)
{
    return kind == ReferenceList::Kind::PaymentMethods;
}

} // namespace

QString ReferenceListWindow::removeQuestion()
{
    return QStringLiteral("Kaydı silmek istediğinize eminmisiniz?");
}

QString ReferenceListWindow::reassignQuestion(const QString &oldMethod, const QString &newMethod)
{
    const QString two = kBreak + kBreak;
    const QString q = QStringLiteral("\"");
    return QStringLiteral("Yapacağınız işlem sonucu :") + two + q + oldMethod + q + two +
           QStringLiteral("ödeme şekline ait kayıtlar;") + two + q + newMethod + q + two +
           QStringLiteral("ödeme şekli olarak değiştirilecektir.") + two +
           QStringLiteral("Yapılan değişiklik sonrası değiştirilen") + QLatin1Char(' ') + q +
           QStringLiteral("Ödeme Şekline") + q + QStringLiteral(" geri dönülemeyecektir.") + two +
           QStringLiteral("Devam edilsin mi?");
}

ReferenceListWindow::ReferenceListWindow(AppContext &app, ReferenceList::Kind kind, QWidget *parent)
    : QWidget(parent), m_app(app), m_list(kind)
{
    const bool methods = isMethods(kind);
    // The object name is the screen's registered name, so the one class serves as either screen
    // depending on kind.
    setObjectName(methods ? kMethodsName : kCurrenciesName);
    setWindowTitle(methods ? QStringLiteral("Ödeme Şekilleri") : QStringLiteral("Para Birimleri"));

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("entryText"));
    m_add = new QPushButton(QStringLiteral("EKLE"), this);
    m_add->setAutoDefault(false);
    m_add->setMinimumHeight(30);
    m_view = new QListWidget(this);
    m_view->setObjectName(QStringLiteral("entryList"));
    // A custom policy: the handler connected below maps the click from viewport to global
    // coordinates and pops up m_menu there.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *label =
        new QLabel(methods ? QStringLiteral("Ödeme Şekli") : QStringLiteral("Para Birimi"), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *top = new QGridLayout;
    top->addWidget(label, 0, 0);
    top->addWidget(m_text, 0, 1);
    top->addWidget(m_add, 0, 2);
    top->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addWidget(new SiteStatusBar(this));

    m_menu = new QMenu(this);
    QAction *remove = m_menu->addAction(QStringLiteral("Kaydı Sil"));
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to the list view as well, so Delete triggers the removal while the list has focus, not
    // only from the menu.
    m_view->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] { removeSelected(); });
    // Only the payment methods screen gets the reassign entry; reassignToSelected refuses any
    // other kind as well.
    if (methods) {
        QAction *reassign = m_menu->addAction(QStringLiteral("Bu Ödeme Şekline Aktar"));
        connect(reassign, &QAction::triggered, this, [this] { reassignToSelected(); });
    }
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_view->viewport()->mapToGlobal(pos)); });
    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    // Enter in the field adds what was typed, the one thing this screen is for.
    setEnterKeepsFocus(m_text);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { add(); });
    installEnterMovesFocus(this);

    reload();
    resize(340, 400);
}

void ReferenceListWindow::reload()
{
    // A failed load is reported, but the view is still rebuilt from whatever entries the list
    // holds.
    if (const Result r = m_list.load(); !r)
        m_app.prompt().error(kCaption, r.message());
    showEntries();
}

void ReferenceListWindow::showEntries()
{
    // The current row is read before clear() so it can be restored afterwards. Clamping to count -
    // 1 handles a shorter list: row 5 of a list now 3 long becomes row 2.
    const int row = m_view->currentRow();
    m_view->clear();
    m_view->addItems(m_list.entries());
    // Only a row the user had chosen is chosen again: "Kaydı Sil" never acts on a row that
    // was selected for him.
    if (row >= 0 && m_view->count() > 0)
        m_view->setCurrentRow(std::min(row, m_view->count() - 1));
}

void ReferenceListWindow::open()
{
    showCentred(this);
    m_text->setFocus();
}

bool ReferenceListWindow::add()
{
    const QString text = m_text->text();
    // An empty field adds nothing and refills no lists.
    if (text.isEmpty())
        return false;
    const Result r = m_list.add(text);
    if (r) {
        m_text->clear();
        showEntries();
        // After a successful add the last row is made current.
        m_view->setCurrentRow(m_view->count() - 1);
    } else {
        m_app.prompt().warning(kCaption, r.message());
    }
    // The lists are refilled even when the add was refused.
    refillLists();
    return r.ok();
}

bool ReferenceListWindow::removeSelected()
{
    const int row = m_view->currentRow();
    // A current row that is not also selected does not count, so an item that only holds focus is
    // not removed.
    if (row < 0 || !m_view->currentItem() || !m_view->currentItem()->isSelected())
        return false;
    if (m_app.prompt().question(kCaption, removeQuestion()) != Answer::Yes)
        return false;
    // The view row is the entry's index in m_list, because showEntries fills the view from
    // entries() in order.
    const Result r = m_list.removeAt(row);
    if (!r)
        m_app.prompt().error(kCaption, r.message());
    // The view and the lists are rebuilt even when the removal failed.
    showEntries();
    refillLists();
    return r.ok();
}

bool ReferenceListWindow::reassignToSelected()
{
    if (!isMethods(kind()))
        return false;
    Session &session = m_app.session();
    // The caller tag stored in the session selects which registered target receives the method.
    // With no tag, or with a tag that has no target, nothing happens.
    const QString tag = session.methodPickerCaller;
    QListWidgetItem *item = m_view->currentItem();
    if (!item || tag.isEmpty() || !m_targets.contains(tag) || !m_app.checkSiteWrite(this))
        return false;
    const MethodPickTarget &target = m_targets[tag];
    const QString newMethod = item->text();
    // A target without replacedMethod makes the question show empty quotes for the old method.
    const QString oldMethod = target.replacedMethod ? target.replacedMethod() : QString();
    if (m_app.prompt().question(kProgramCaption, reassignQuestion(oldMethod, newMethod)) !=
        Answer::Yes)
        return false;
    // A target without an accept function stops here, even after a Yes.
    if (!target.accept)
        return false;
    if (const Result r = target.accept(newMethod); !r) {
        // A cancelled accept stays silent and other failures are shown. In both cases the screen
        // stays open and the caller tag is kept.
        if (!r.wasCancelled())
            m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The tag is cleared only after success, so a later reassignment needs a caller to set it
    // again.
    session.methodPickerCaller.clear();
    hide();
    return true;
}

void ReferenceListWindow::dropSiteState()
{
    m_text->clear();
    m_view->setCurrentRow(-1);
    m_view->clearSelection();
}

void ReferenceListWindow::setPickTarget(const QString &callerTag, MethodPickTarget target)
{
    // insert replaces any target already held under the same tag.
    m_targets.insert(callerTag, std::move(target));
}

QStringList ReferenceListWindow::choices(int kind) const
{
    // The int kind is cast to MethodListKind or CurrencyListKind according to this list's own
    // kind, so a registered list must pass a value of the matching enum.
    if (isMethods(m_list.kind()))
        return methodChoices(m_list.entries(), static_cast<MethodListKind>(kind));
    return currencyChoices(m_list.entries(), static_cast<CurrencyListKind>(kind));
}

void ReferenceListWindow::refillLists()
{
    // The registry calls back with each list's kind to obtain the entries that list shows.
    m_lists.refill([this](int kind) { return choices(kind); });
}

} // namespace dalvira
