/*
 * Runs the flat record screen, where two pages of form fields, a payment-plan page and a grid of
 * stored flats sit side by side. The window keeps the one flat being edited in m_flat and an edit
 * state. An edit in the form or a loaded photo moves Browse to Edit, "Yeni Daire" moves to Insert,
 * and any state other than Browse counts as a pending change. Navigation, list, quick-entry and
 * closing commands first go through discard, some after confirmDiscard has asked; discard rereads
 * the stored flat and returns to Browse. save collects the form into a new record, stores it and
 * reloads the grid, and a focus switch to another screen or a non-spontaneous hide drops the
 * pending change the same way.
 */
#include "flats/FlatRecordWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WaitWindow.h"
#include "flats/FlatListWindow.h"
#include "flats/FlatPaymentPlanPage.h"
#include "flats/FlatPhoto.h"
#include "flats/FlatRecordForm.h"
#include "flats/FlatRecordGrid.h"
#include "flats/IdentityNumber.h"
#include "flats/import/FlatImportScreens.h"
#include "session/AppContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace dalvira {

// Shared by confirmDiscard and cancelChange, so both ask the same question.
QString FlatRecordWindow::discardQuestion()
{
    return QStringLiteral("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?");
}

// Shown by showFlatList when the register counts zero flats.
QString FlatRecordWindow::noFlatsMessage()
{
    return QStringLiteral("Kayıtlı daire mevcut değil! İsteğiniz iptal edildi!");
}

// Builds the whole screen once. Form signals drive the edit state, navigation, statements and
// photos, and grid signals drive choosing a flat, refreshing and removing extra blanks.
FlatRecordWindow::FlatRecordWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Daire Kayıt Bilgileri"));

    m_form = new FlatRecordForm(app.prompt(), this);
    connect(m_form, &FlatRecordForm::edited, this, &FlatRecordWindow::fieldEdited);
    connect(m_form, &FlatRecordForm::navigationWanted, this, &FlatRecordWindow::navigate);
    connect(m_form, &FlatRecordForm::statementWanted, this, &FlatRecordWindow::openStatement);
    connect(m_form, &FlatRecordForm::photoWanted, this, &FlatRecordWindow::choosePhoto);

    m_grid = new FlatRecordGrid(app);
    connect(m_grid, &FlatRecordGrid::flatChosen, this, &FlatRecordWindow::showFlat);
    connect(m_grid, &FlatRecordGrid::refreshWanted, this, &FlatRecordWindow::refreshList);
    connect(m_grid, &FlatRecordGrid::removeBlanksWanted, this,
            &FlatRecordWindow::removeExtraBlanks);

    m_pages = new QTabWidget;
    m_pages->addTab(m_form->currentPage(), QStringLiteral("Güncel Daire Bilgileri"));
    m_pages->addTab(m_form->formerPage(), QStringLiteral("Eski Sahibi Oturan"));
    // The plan page gets a getter rather than a key, so each time it asks it reads the hid of
    // whatever flat is displayed at that moment.
    m_planPage = new FlatPaymentPlanPage(m_app, [this] { return m_flat.hid; });
    m_pages->addTab(m_planPage, QStringLiteral("Aidat Aktarma"));

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_grid);
    splitter->addWidget(m_pages);
    // The grid and the pages grow in a 2:3 ratio from a 480/740 start, and neither side can be
    // collapsed to zero width.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({480, 740});

    auto *body = new QHBoxLayout;
    body->addWidget(splitter, 1);
    body->addWidget(buildCommands());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildFilterBar());
    layout->addLayout(body, 1);
    layout->addWidget(new SiteStatusBar(this));

    installEnterMovesFocus(this);
    resize(1340, 720);
}

FlatRecordWindow::~FlatRecordWindow() = default;

QWidget *FlatRecordWindow::field(const QString &column) const
{
    return m_form->field(column);
}

QLineEdit *FlatRecordWindow::lineField(const QString &column) const
{
    return m_form->lineField(column);
}

// The window's own buttons (filter bar and command column) are searched before the form's, so a
// caption present in both resolves to the window's button.
QPushButton *FlatRecordWindow::button(const QString &caption) const
{
    if (QPushButton *b = m_buttons.value(caption))
        return b;
    return m_form->button(caption);
}

QCheckBox *FlatRecordWindow::capitalsBox() const
{
    return m_form->capitalsBox();
}

QCheckBox *FlatRecordWindow::identityCheckBox() const
{
    return m_form->identityCheckBox();
}

QTableView *FlatRecordWindow::grid() const
{
    return m_grid->view();
}

const FlatRecordGridModel *FlatRecordWindow::gridModel() const
{
    return m_grid->model();
}

QAction *FlatRecordWindow::removeBlanksAction() const
{
    return m_grid->removeBlanksAction();
}

// ---- layout ------------------------------------------------------------------------------

QWidget *FlatRecordWindow::buildFilterBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The lambda writes the new edit and box through the member pointers passed by reference, so
    // m_blockFilter, m_flatFilter, m_doorFilter and their boxes are set once each call returns.
    auto restriction = [&](const QString &caption, QLineEdit *&edit, QCheckBox *&box) {
        row->addWidget(rightLabel(caption));
        edit = new QLineEdit;
        edit->setMaximumWidth(90);
        row->addWidget(edit);
        box = new QCheckBox(QStringLiteral("Kısıtla"));
        row->addWidget(box);
    };
    restriction(QStringLiteral("Bloğu"), m_blockFilter, m_blockFilterBox);
    restriction(QStringLiteral("Dairesi"), m_flatFilter, m_flatFilterBox);
    restriction(QStringLiteral("Dış Kapı No"), m_doorFilter, m_doorFilterBox);
    row->addSpacing(12);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("uyeAra"));
    m_search->setMinimumWidth(140);
    setEnterKeepsFocus(m_search);
    // Return in the search box runs the same search as the "ÜYE ARA" button.
    connect(m_search, &QLineEdit::returnPressed, this, &FlatRecordWindow::findMember);
    row->addWidget(m_search);
    // Each button is stored under its caption in m_buttons so button() can find it, and
    // autoDefault is off so the button never becomes a default button.
    auto add = [&](const QString &caption, void (FlatRecordWindow::*slot)()) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        m_buttons.insert(caption, b);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
    };
    add(QStringLiteral("ÜYE ARA"), &FlatRecordWindow::findMember);
    add(QStringLiteral("Yenile"), &FlatRecordWindow::refreshList);
    add(QStringLiteral("Tablo Görünüm Ayarları Sakla"), &FlatRecordWindow::saveColumnLayout);
    row->addStretch(1);
    return bar;
}

QWidget *FlatRecordWindow::buildCommands()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("Açıklama")));
    // The remarks box belongs to the form but is placed in this column; adding it to the layout
    // reparents it to the panel.
    QPlainTextEdit *remarks = m_form->remarksField();
    remarks->setMaximumHeight(110);
    column->addWidget(remarks);
    // A null handler leaves the button disabled instead of connecting it.
    auto add = [&](const QString &caption, std::function<void()> handler) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        b->setMinimumHeight(28);
        m_buttons.insert(caption, b);
        if (handler)
            connect(b, &QPushButton::clicked, this, handler);
        else
            b->setEnabled(false); // its screen comes with a later part of the program
        column->addWidget(b);
    };
    add(QStringLiteral("Yeni Daire"), [this] { newFlat(); });
    add(QStringLiteral("Daireyi Sil"), [this] { deleteFlat(); });
    add(QStringLiteral("Kaydet"), [this] { save(); });
    add(QStringLiteral("İşlemden Vazgeç"), [this] { cancelChange(); });
    column->addSpacing(8);
    using Kind = FlatStatementRequest::Kind;
    const std::pair<const char16_t *, Kind> statements[] = {
        {u"Dairenin Tüm Borcuna Bak", Kind::WholeFlat},
        {u"Daire Sahibi Borcuna Bak", Kind::Owner},
        {u"Dairede Oturan Borcuna Bak", Kind::Resident},
    };
    // Each statement button is wired now but stays disabled until setStatementHandler enables it;
    // openStatement also returns early while m_statement is empty.
    for (const auto &[caption, kind] : statements) {
        add(QString::fromUtf16(caption), [this, kind = kind] { openStatement(kind); });
        m_buttons.value(QString::fromUtf16(caption))->setEnabled(false); // until a handler is set
    }
    column->addSpacing(8);
    add(QStringLiteral("Daire Listesi"), [this] { showFlatList(); });
    // Quick entry opens only after the user agrees and the stored flat has been reread, and it
    // starts at that flat's hid, which is 0 when the register is empty.
    add(QStringLiteral("Hızlı Giriş"), [this] {
        if (confirmDiscard() && discard())
            openQuickFlatEntry(m_app, m_flat.hid);
    });
    add(QStringLiteral("Excelden Veri Al"), [this] { openFlatImport(m_app); });
    column->addStretch(1);
    // The stretch above pushes "Kapat" to the bottom of the column.
    add(QStringLiteral("Kapat"), [this] { closeScreen(); });
    panel->setFixedWidth(220);
    return panel;
}

// ---- the flat being edited ---------------------------------------------------------------

void FlatRecordWindow::display(const FlatRecord &flat)
{
    // m_flat is replaced before the form shows it, so later reads of hid by the plan page and the
    // grid see the new flat. The state is not touched here; callers set it.
    m_flat = flat;
    m_form->display(flat);
}

void FlatRecordWindow::fieldEdited()
{
    // Only Browse becomes Edit; Insert is left as it is.
    if (m_state == State::Browse)
        setState(State::Edit);
}

bool FlatRecordWindow::confirmDiscard()
{
    // With nothing pending there is nothing to ask.
    if (!isDirty())
        return true;
    return m_app.prompt().question(kCaption, discardQuestion()) == Answer::Yes;
}

bool FlatRecordWindow::discard()
{
    if (!isDirty())
        return true;
    // Browse is set before the read, so even a failed read leaves no pending change behind.
    setState(State::Browse);
    const FlatRegister flats(m_app.storage().ana());
    // The read falls back to the first flat when there is no key or the stored row is gone. For
    // example, in Insert with hid 0 the first flat is loaded; with an empty register the form gets
    // an empty record.
    const ResultOf<std::optional<FlatRecord>> stored = guardedRead([&] {
        std::optional<FlatRecord> flat;
        if (m_flat.hid > 0)
            flat = flats.load(m_flat.hid).value();
        if (!flat) {
            const qint64 first = flats.neighbour(0, FlatRegister::Move::First).value();
            if (first > 0)
                flat = flats.load(first).value();
        }
        return flat;
    });
    // The change is dropped either way; a failed read leaves an empty form, never the change.
    const bool read = !showIfFailed(m_app.prompt(), kCaption, stored);
    display(read ? stored->value_or(FlatRecord{}) : FlatRecord{});
    // The grid selection follows the hid just displayed, which may differ from the one before the
    // discard.
    m_grid->selectFlat(m_flat.hid);
    return read;
}

// This does not ask. On a failed or missing load it returns false and leaves the state and form
// unchanged; on success setting Browse drops any pending change.
bool FlatRecordWindow::showFlat(qint64 hid)
{
    const ResultOf<std::optional<FlatRecord>> flat = FlatRegister(m_app.storage().ana()).load(hid);
    if (showIfFailed(m_app.prompt(), kCaption, flat) || !*flat)
        return false;
    setState(State::Browse);
    display(**flat);
    m_grid->selectFlat(hid);
    return true;
}

// ---- commands --------------------------------------------------------------------------

void FlatRecordWindow::openFromMenu()
{
    // The column layout and the first tab are restored on every opening.
    m_grid->readColumnLayout();
    m_pages->setCurrentIndex(0);
    // A site whose flats cannot be read is not shown at all.
    if (!reloadGrid())
        return;
    // Only runs when nothing is shown and nothing is pending, so a flat already on screen or an
    // entry in progress is kept when the screen is reopened.
    if (m_flat.hid == 0 && m_state == State::Browse) {
        const ResultOf<qint64> first =
            FlatRegister(m_app.storage().ana()).neighbour(0, FlatRegister::Move::First);
        if (showIfFailed(m_app.prompt(), kCaption, first))
            return;
        if (*first > 0)
            showFlat(*first);
        else
            display(FlatRecord{});
    }
    showMaximized();
    raise();
    activateWindow();
}

void FlatRecordWindow::newFlat()
{
    if (!confirmDiscard())
        return;
    // If the next number cannot be read, the flat already shown stays and the state is unchanged.
    const ResultOf<int> number = FlatRegister(m_app.storage().ana()).nextFlatNumber();
    if (showIfFailed(m_app.prompt(), kCaption, number))
        return;
    FlatRecord flat;
    // The new record starts with sicil_kodu preset to the next free number.
    flat.set(QStringLiteral("sicil_kodu"), *number);
    display(flat);
    setState(State::Insert);
    m_pages->setCurrentIndex(0);
    // The new flat is not in the list yet, so no row stays selected.
    m_grid->clearSelection();
    m_form->focusFirstField();
}

bool FlatRecordWindow::save()
{
    // Identity-number warnings are only advisory; saving continues after they are shown.
    if (identityCheckBox()->isChecked()) {
        const QStringList warnings =
            TCNoKontrol(lineField(QStringLiteral("tc_kimlik"))->text(),
                        lineField(QStringLiteral("oturan_tc_kimlik"))->text());
        for (const QString &w : warnings)
            m_app.prompt().warning(kCaption, w);
    }
    // The flat list's search fields are cleared even when nothing ends up being saved.
    FlatListWindow *list = nullptr;
    if (m_app.screens().isRegistered(FlatListWindow::kScreenName))
        list = m_app.screens().screen<FlatListWindow>(FlatListWindow::kScreenName);
    if (list)
        list->clearSearchFields();
    // Nothing pending, or a site that may not be written, ends here with false.
    if (!isDirty() || !m_app.checkSiteWrite(this))
        return false;

    FlatRecord flat;
    // The form is collected against m_flat into a fresh record; a false result stops the save and
    // leaves the form and state as they were.
    if (!m_form->collect(m_flat, flat))
        return false;
    FlatRegister reg(m_app.storage().ana());
    const Result r = reg.save(flat);
    if (!r) {
        m_app.prompt().warning(kCaption, r.message());
        return false;
    }
    // The stored record becomes m_flat, and refreshList reapplies the filters and reloads the
    // grid.
    setState(State::Browse);
    display(flat);
    refreshList();
    return true;
}

void FlatRecordWindow::deleteFlat()
{
    // Nothing can be deleted when no flat is stored and no new entry is being typed.
    if ((m_flat.hid == 0 && m_state != State::Insert) || !m_app.checkSiteWrite(this))
        return;
    // Deleting needs Yes to the first question and then No to the second, which asks whether to
    // cancel.
    if (m_app.prompt().question(kCaption, QStringLiteral("Kayıt silinsin mi?")) != Answer::Yes)
        return;
    if (m_app.prompt().question(kCaption, QStringLiteral("Kayıt silinirse bir daha bu kayda "
                                                         "ulaşamayacaksınız?Silme işlemini kesmek "
                                                         "istermisiniz?")) != Answer::No)
        return;
    FlatRegister reg(m_app.storage().ana());
    // For an unsaved entry, dropping it is the whole deletion.
    if (m_flat.hid == 0) {
        // A flat not stored yet: there is nothing to delete but the pending entry.
        (void)discard(); // a failed read has shown its message; nothing else is left to do
        return;
    }
    // The flat to show next is picked before removal: the next one, or the previous one when the
    // deleted flat was last. Deleting the only flat gives 0 and leaves an empty form.
    const ResultOf<qint64> next = guardedRead([&] {
        const qint64 after = reg.neighbour(m_flat.hid, FlatRegister::Move::Next).value();
        return after != 0 ? after : reg.neighbour(m_flat.hid, FlatRegister::Move::Previous).value();
    });
    if (showIfFailed(m_app.prompt(), kCaption, next))
        return;
    if (const Result r = reg.remove(m_flat.hid); !r) {
        m_app.prompt().error(kCaption, r.message());
        return;
    }
    setState(State::Browse);
    (void)reloadGrid(); // the flat is gone whether or not the list could be read again
    if (*next == 0 || !showFlat(*next))
        display(FlatRecord{});
}

void FlatRecordWindow::cancelChange()
{
    // While a change is pending this asks the same question as confirmDiscard, but calls it
    // directly.
    if (!isDirty())
        return;
    if (m_app.prompt().question(kCaption, discardQuestion()) != Answer::Yes)
        return;
    (void)discard(); // a failed read has shown its message and left an empty form
}

void FlatRecordWindow::navigate(FlatRegister::Move move)
{
    // Discarding first means the neighbour is counted from the stored flat's hid; for an unsaved
    // entry that is the first flat after the reread.
    if (!confirmDiscard() || !discard())
        return;
    const ResultOf<qint64> hid = FlatRegister(m_app.storage().ana()).neighbour(m_flat.hid, move);
    // A result of 0 means there is no flat in that direction, and the current one stays.
    if (!showIfFailed(m_app.prompt(), kCaption, hid) && *hid > 0)
        showFlat(*hid);
}

void FlatRecordWindow::findMember()
{
    // A result of 0 means no further match, and nothing changes.
    if (const qint64 hid = m_grid->findNextMember(m_search->text()))
        showFlat(hid);
}

void FlatRecordWindow::refreshList()
{
    // Each restriction is a pair of the box's checked state and the edit's text.
    FlatRecordGridModel::Restrictions r;
    r.block = {m_blockFilterBox->isChecked(), m_blockFilter->text()};
    r.flat = {m_flatFilterBox->isChecked(), m_flatFilter->text()};
    r.outerDoor = {m_doorFilterBox->isChecked(), m_doorFilter->text()};
    m_grid->setRestrictions(r);
    if (!reloadGrid())
        return;
    // The same restrictions are mirrored onto the flat list screen, but only when it is registered
    // and returns a window.
    if (m_app.screens().isRegistered(FlatListWindow::kScreenName)) {
        if (auto *list = m_app.screens().screen<FlatListWindow>(FlatListWindow::kScreenName)) {
            list->clearSearchFields();
            list->applyRestrictions({r.block.on, r.block.text}, {r.flat.on, r.flat.text},
                                    {r.outerDoor.on, r.outerDoor.text});
        }
    }
}

bool FlatRecordWindow::reloadGrid()
{
    // Every grid reload passes the displayed flat's key.
    return m_grid->reload(m_flat.hid);
}

void FlatRecordWindow::openStatement(FlatStatementRequest::Kind kind)
{
    // The stored flat: a change not saved yet has no movements of its own.
    if (!m_statement || m_flat.number() == 0)
        return;
    m_statement(flatStatementRequest(m_flat, kind));
}

void FlatRecordWindow::setStatementHandler(
    std::function<void(const FlatStatementRequest &)> handler)
{
    m_statement = std::move(handler);
    // Of these five captions, the first three are this window's own buttons; the other two are
    // found through button()'s fallback to the form. An empty handler disables all five.
    for (const char16_t *caption :
         {u"Dairenin Tüm Borcuna Bak", u"Daire Sahibi Borcuna Bak", u"Dairede Oturan Borcuna Bak",
          u"Önceki Daire Sahibi Borcuna Bak", u"Dairede Önceki Oturan Borcuna Bak"})
        button(QString::fromUtf16(caption))->setEnabled(bool(m_statement));
}

void FlatRecordWindow::sortByColumn(int column)
{
    m_grid->sortByColumn(column);
}

void FlatRecordWindow::saveColumnLayout()
{
    if (const Result r = m_grid->saveColumnLayout(); !r)
        m_app.prompt().error(kCaption, r.message());
}

void FlatRecordWindow::removeExtraBlanks()
{
    if (!m_app.checkSiteWrite(this))
        return;
    // The pending change is dropped without asking, and a failed reread stops this before the
    // register is changed.
    if (!discard())
        return;
    const Result r = FlatRegister(m_app.storage().ana()).removeExtraBlanks(m_app.wait());
    // A failure is shown, but the grid is still reloaded and the first flat shown.
    showIfFailed(m_app.prompt(), kCaption, r);
    if (!reloadGrid())
        return;
    const ResultOf<qint64> first =
        FlatRegister(m_app.storage().ana()).neighbour(0, FlatRegister::Move::First);
    if (!showIfFailed(m_app.prompt(), kCaption, first) && *first > 0)
        showFlat(*first);
}

void FlatRecordWindow::showFlatList()
{
    // The pending change is dropped without asking before the list opens.
    if (!discard())
        return;
    const ResultOf<int> flats = FlatRegister(m_app.storage().ana()).count();
    if (showIfFailed(m_app.prompt(), kCaption, flats))
        return;
    if (*flats == 0) {
        m_app.prompt().warning(kCaption, noFlatsMessage());
        return;
    }
    if (!m_app.screens().isRegistered(FlatListWindow::kScreenName))
        return;
    auto *list = m_app.screens().screen<FlatListWindow>(FlatListWindow::kScreenName);
    if (!list)
        return;
    // The handler is set on each opening, so choosing a flat in the list shows it here and brings
    // this window to the front.
    list->setOpenFlatHandler([this](qint64 hid) {
        showFlat(hid);
        show();
        raise();
    });
    list->showForCaller(FlatListWindow::kFlatRecordCaller);
}

void FlatRecordWindow::dropSiteState()
{
    setState(State::Browse);
    display(FlatRecord{});
    m_grid->clearSelection();
    // The plan page is cleared as well, so nothing from the previous site stays on it.
    m_planPage->clearPlan();
}

void FlatRecordWindow::closeScreen()
{
    (void)discard(); // the screen closes even when the stored flat could not be read again
    hide();
}

void FlatRecordWindow::choosePhoto(const QString &column)
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Resim Seç"), QString(),
        QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif);;Tüm dosyalar (*)"));
    // A cancelled dialog gives an empty path, and nothing is loaded.
    if (!path.isEmpty())
        loadPhoto(column, path);
}

bool FlatRecordWindow::loadPhoto(const QString &column, const QString &filePath)
{
    // A column the form has no photo for is refused with false.
    if (!m_form->hasPhoto(column))
        return false;
    QByteArray bytes;
    if (const Result r = readPhotoFile(filePath, bytes); !r) {
        m_app.prompt().warning(kCaption, r.message());
        return false;
    }
    // A new photo is a change just as a typed edit is.
    if (m_state == State::Browse)
        setState(State::Edit);
    // The bytes go into m_flat as well as onto the form.
    m_flat.set(column, bytes);
    m_form->showPhoto(column, bytes);
    return true;
}

// ---- events ----------------------------------------------------------------------------

void FlatRecordWindow::hideEvent(QHideEvent *event)
{
    // Minimising is not leaving the screen.
    if (!event->spontaneous())
        (void)discard(); // leaving drops the change; a failed read has shown its message
    QWidget::hideEvent(event);
}

void FlatRecordWindow::changeEvent(QEvent *event)
{
    // Only the loss of activation is handled; gaining it needs nothing.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        // Which window took the focus is known only once the switch is complete.
        QTimer::singleShot(0, this, &FlatRecordWindow::deactivated);
    QWidget::changeEvent(event);
}

void FlatRecordWindow::deactivated()
{
    // Another screen of the program took the focus: the pending change is dropped. The
    // screen's own dialogs (questions, the photo file dialog, the wait and help windows)
    // must never cost what was typed, nor must another application.
    QWidget *active = QApplication::activeWindow();
    // Keeps the change when no window of the program is active (another application), when focus
    // stayed in this window or one of its children, or when the screen is already hidden.
    if (!active || active == this || isAncestorOf(active) || !isVisible())
        return;
    // The screen's own dialogs, the wait window and the help window never drop what was typed.
    if (qobject_cast<QDialog *>(active) || qobject_cast<WaitWindow *>(active) ||
        active->objectName() == AppContext::kHelp)
        return;
    (void)discard(); // the change is dropped; a failed read has shown its message
}

void FlatRecordWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 opens this screen's help topic instead of reaching the base handler.
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(kHelpTopic);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace dalvira
