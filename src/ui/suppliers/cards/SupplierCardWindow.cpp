/*
 * Edits supplier cards (browse, add, edit, delete, search) and serves as the firm picker for other
 * screens. `reload` loads every card from the main storage into `m_cards`; `fillList` mirrors them
 * into the table and `showCard` fills the fields from `m_cards[m_current]`. `setMode` switches
 * between Browse, Editing and Adding, and decides which fields are read-only. `m_dirty` marks
 * typing, and `m_filling` keeps programmatic updates from counting as edits or row choices.
 * Leaving a card, searching, picking or closing all save pending typing first through `save`.
 * `pick` hands the card to the target registered under the session's caller tag.
 */
#include "suppliers/cards/SupplierCardWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/GridStyle.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"
#include "storage/ProgramFolder.h"
#include "suppliers/cards/SupplierCardText.h"
#include "suppliers/cards/SupplierCards.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

const QString kHelpTopic = QStringLiteral("yfirmalar");
// "0" makes each digit place required, and ";_" shows the blank places as "_".
const QString kPhoneMask = QStringLiteral("(000) 000 00 00;_");
const QString kTaxNumberMask = QStringLiteral("000 000 00000;_");

QLabel *fieldLabel(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

QString SupplierCardWindow::discardNewQuestion()
{
    return QStringLiteral("Yapılan değişiklikler iptal edilecektir. Devam edilsin mi?");
}

QString SupplierCardWindow::discardQuestion()
{
    return QStringLiteral("Yapılan değişiklik iptal edilecektir. Devam edilsinmi?");
}

QString SupplierCardWindow::saveQuestion()
{
    return QStringLiteral("Yapılan değişiklik kayıt edilecektir. Devam edilsin mi?");
}

QString SupplierCardWindow::deleteSecondQuestion()
{
    return QStringLiteral("Silinecek karta tekrar ulaşmak mümkün olmayacaktır. Eminmisiniz?");
}

SupplierCardWindow::SupplierCardWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira"));

    auto *title = new QLabel(QStringLiteral("Çalışılan Firma Cari Kart Takipleri"), this);
    QFont hf = title->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.4);
    title->setFont(hf);

    // A masked field gets no maximum length, because its mask already fixes how many characters it
    // holds.
    struct FieldSpec
    {
        QString caption;
        QString objectName;
        int maxLength;
        QString mask;
    };
    // Reading order: down the first column, then the second.
    const QList<FieldSpec> specs{
        {QStringLiteral("Cari kodu"), QStringLiteral("firma_kodu"), SupplierCards::kCodeLength, {}},
        {QStringLiteral("Cari adı"), QStringLiteral("firma_adi"), SupplierCards::kNameLength, {}},
        {QStringLiteral("İrtibat"), QStringLiteral("firma_irtibat_kisi"), 50, {}},
        {QStringLiteral("Adresi"), QStringLiteral("firma_adresi_1"), 100, {}},
        {QStringLiteral("Telefon"), QStringLiteral("telefon1_no"), 15, kPhoneMask},
        {QStringLiteral("Faks"), QStringLiteral("fax_no"), 15, kPhoneMask},
        {QStringLiteral("Vergi D."), QStringLiteral("vergi_dairesi"), 30, {}},
        {QStringLiteral("Vergi No:"), QStringLiteral("vergi_no"), 16, kTaxNumberMask},
    };
    auto *grid = new QGridLayout;
    for (int i = 0; i < specs.size(); ++i) {
        const FieldSpec &s = specs[i];
        auto *edit = new QLineEdit(this);
        edit->setObjectName(s.objectName);
        if (s.mask.isEmpty())
            edit->setMaxLength(s.maxLength);
        else
            edit->setInputMask(s.mask);
        // Eight specs give two columns of four: for example, i = 5 ("Faks") gives row 1, with its
        // label in grid column 2 and its edit in column 3.
        const int row = i % 4;
        const int column = i / 4 * 2;
        grid->addWidget(fieldLabel(s.caption, this), row, column);
        grid->addWidget(edit, row, column + 1);
        // `textEdited` fires only on user typing, so the `setText` calls in `showCard` do not mark
        // the card dirty.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
        m_fields.append(edit);
    }
    // The first spec is the code field. It is watched so that focusing it on an empty card table
    // starts a new card.
    m_code = m_fields.first();
    m_code->installEventFilter(this);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);

    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("aciklama"));
    m_note->setMaximumHeight(70);
    // `textChanged` also fires on `setPlainText`, so `showCard`'s writes are kept out of `m_dirty`
    // by `m_filling`.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_dirty = true;
    });
    grid->addWidget(fieldLabel(QStringLiteral("AÇIKLAMA"), this), 4, 0,
                    Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_note, 4, 1, 1, 3);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("CARİ KARTLARDA ARANACAK KELİME"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    searchRow->addWidget(m_search, 1);
    auto *searchButton = new QPushButton(QStringLiteral("CARİ KARTLARDA ARA"), this);
    searchButton->setAutoDefault(false);
    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    searchRow->addWidget(searchButton);
    m_buttons.append(searchButton);

    // Five widths are set for six columns; the sixth, "Faks", stretches to fill the rest.
    m_list = new QTableWidget(0, 6, this);
    m_list->setObjectName(QStringLiteral("cardList"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Kodu"), QStringLiteral("Adı"),
                                       QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"),
                                       QStringLiteral("Telefon"), QStringLiteral("Faks")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    const QList<int> widths{70, 220, 100, 100, 120};
    for (int c = 0; c < widths.size(); ++c)
        m_list->setColumnWidth(c, widths[c]);
    applyGridStyle(m_list);
    installEnterMovesAlongRows(m_list);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this] { pick(); });
    // Selections made by `fillList`, `selectCurrentRow` and `dropSiteState` run under `m_filling`
    // and do not reach `rowChosen`.
    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            rowChosen();
    });

    auto *menu = new QMenu(this);
    QAction *editAction = menu->addAction(QStringLiteral("Düzelt"));
    editAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    QAction *pickAction = menu->addAction(QStringLiteral("Seç"));
    pickAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // Both shortcuts work only while focus is in the card table, so Shift+Insert and Ctrl+Insert
    // keep their usual meaning in the fields.
    for (QAction *a : {editAction, pickAction}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_list->addAction(a);
    }
    connect(editAction, &QAction::triggered, this, [this] { editCurrent(); });
    connect(pickAction, &QAction::triggered, this, [this] { pick(); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->popup(m_list->viewport()->mapToGlobal(pos)); });

    // The entry with an empty caption adds a stretch instead of a button, which pushes "KAPAT" to
    // the bottom of the column.
    const QList<std::pair<QString, std::function<void()>>> commands{
        {QStringLiteral("YENİ CARİ"), [this] { startNew(); }},
        {QStringLiteral("DÜZELT"), [this] { editCurrent(); }},
        {QStringLiteral("KAYDET"), [this] { save(); }},
        {QStringLiteral("VAZGEÇ"), [this] { discard(); }},
        {QStringLiteral("SİL"), [this] { removeCurrent(); }},
        {QStringLiteral("SEÇ"), [this] { pick(); }},
        {QStringLiteral("YARDIM"),
         [this] {
             // Help opens only when the path formed from `GetPathPath()` and the topic exists;
             // otherwise the button does nothing.
             if (QFileInfo::exists(GetPathPath() + kHelpTopic))
                 m_app.showHelp(kHelpTopic);
         }},
        {QString(), {}},
        {QStringLiteral("KAPAT"), [this] { closeScreen(); }},
    };
    auto *column = new QVBoxLayout;
    for (const auto &[caption, run] : commands) {
        if (caption.isEmpty()) {
            column->addStretch();
            continue;
        }
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        b->setMinimumWidth(130);
        connect(b, &QPushButton::clicked, this, run);
        column->addWidget(b);
        m_buttons.append(b);
    }

    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addLayout(grid);
    left->addLayout(searchRow);
    left->addWidget(m_list, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(column);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(new SiteStatusBar(this));

    installEnterMovesFocus(this);
    // The fields start read-only until a mode is set.
    lockFields(true);
    resize(940, 600);
}

// A linear search by object name, giving null for an unknown name.
QLineEdit *SupplierCardWindow::field(const QString &objectName) const
{
    for (QLineEdit *f : m_fields) {
        if (f->objectName() == objectName)
            return f;
    }
    return nullptr;
}

// Matches the visible caption, including the search button's; the stretch entry has no button.
QPushButton *SupplierCardWindow::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// There is no current card while adding, or when `m_current` is outside the list (for example -1
// on an empty list).
std::optional<SupplierCard> SupplierCardWindow::currentCard() const
{
    if (m_mode == Mode::Adding || m_current < 0 || m_current >= m_cards.size())
        return std::nullopt;
    return m_cards.at(m_current);
}

// A second registration under the same tag replaces the first.
void SupplierCardWindow::setPickTarget(const QString &callerTag, SupplierPickTarget target)
{
    m_targets.insert(callerTag, std::move(target));
}

// With a pending change the list is not reloaded, so the typing survives. Otherwise the list is
// reloaded, keeping the current card if it still exists.
void SupplierCardWindow::open()
{
    if (!hasPendingChange())
        reload(currentCard() ? currentCard()->firma_ind : 0);
    showCentred(this);
}

// The tag goes into the session before the screen opens. The search runs after `open`, so it
// searches the reloaded list.
void SupplierCardWindow::openPicker(const QString &callerTag, const QString &searchText, int row)
{
    m_app.session().firmPickerCaller = callerTag;
    m_pickRow = row;
    open();
    if (!searchText.isEmpty()) {
        m_search->setText(searchText);
        search();
    }
}

// When listing fails, the error is shown and the old list, mode and fields stay as they were.
// Otherwise the first card is current unless a card has `currentKey`; a key no card has leaves the
// first card, and an empty list gives -1.
bool SupplierCardWindow::reload(qint64 currentKey)
{
    const auto cards = SupplierCards(m_app.storage().ana()).list();
    if (!cards) {
        m_app.prompt().error(kCaption, cards.message());
        return false;
    }
    m_cards = *cards;
    m_current = m_cards.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i].firma_ind == currentKey)
            m_current = i;
    }
    setMode(Mode::Browse);
    fillList();
    showCard();
    return true;
}

// Rows are rebuilt under `m_filling`, and the selection is then set to `m_current` by
// `selectCurrentRow`.
void SupplierCardWindow::fillList()
{
    m_filling = true;
    m_list->clearSelection();
    m_list->setRowCount(int(m_cards.size()));
    for (int i = 0; i < m_cards.size(); ++i) {
        const SupplierCard &c = m_cards[i];
        const QStringList texts{c.code, c.name, c.taxOffice, c.taxNumber, c.phone, c.fax};
        for (int col = 0; col < texts.size(); ++col)
            m_list->setItem(i, col, new QTableWidgetItem(texts[col]));
    }
    m_filling = false;
    selectCurrentRow();
}

// The column in use is kept (0 when there is none). While adding, no row is selected, so no stored
// card looks chosen.
void SupplierCardWindow::selectCurrentRow()
{
    m_filling = true;
    m_list->clearSelection();
    if (m_mode != Mode::Adding && m_current >= 0 && m_current < m_cards.size()) {
        m_list->setCurrentCell(m_current, qMax(0, m_list->currentColumn()));
        m_list->scrollToItem(m_list->item(m_current, 0));
    }
    m_filling = false;
}

// With no current card, the fields are blanked. The text order must match the spec order in
// `m_fields`. Since the fields now show stored values, `m_dirty` is cleared.
void SupplierCardWindow::showCard()
{
    const SupplierCard card = currentCard().value_or(SupplierCard{});
    m_filling = true;
    const QStringList texts{card.code,  card.name, card.contact,   card.address,
                            card.phone, card.fax,  card.taxOffice, card.taxNumber};
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(texts.value(i));
    m_note->setPlainText(card.note);
    m_filling = false;
    m_dirty = false;
}

// Browse locks every field. Editing unlocks all but the code, and Adding unlocks the code too.
void SupplierCardWindow::setMode(Mode mode)
{
    m_mode = mode;
    lockFields(mode == Mode::Browse);
    // A stored card keeps its code: it names the card's account in the supplier ledger.
    m_code->setReadOnly(mode != Mode::Adding);
}

void SupplierCardWindow::lockFields(bool locked)
{
    for (QLineEdit *f : m_fields)
        f->setReadOnly(locked);
    m_note->setReadOnly(locked);
}

// Starts from the current card so an edit keeps that card's `firma_ind`; while adding it starts
// from a default card. Phone and fax go through `phoneMaskText`, and the tax number through
// `taxNumberDigits`, before storing.
SupplierCard SupplierCardWindow::typedCard() const
{
    SupplierCard card = currentCard().value_or(SupplierCard{});
    card.code = m_fields[0]->text().trimmed();
    card.name = m_fields[1]->text();
    card.contact = m_fields[2]->text();
    card.address = m_fields[3]->text();
    card.phone = phoneMaskText(m_fields[4]->text());
    card.fax = phoneMaskText(m_fields[5]->text());
    card.taxOffice = m_fields[6]->text();
    card.taxNumber = taxNumberDigits(m_fields[7]->text());
    card.note = m_note->toPlainText();
    return card;
}

// Asks only when typing would be lost, and refuses when `checkSiteWrite` refuses. The fields are
// then blanked and the code receives focus.
bool SupplierCardWindow::startNew()
{
    if (m_dirty) {
        if (m_app.prompt().question(kCaption, discardNewQuestion()) != Answer::Yes)
            return false;
    }
    if (!m_app.checkSiteWrite(this))
        return false;
    setMode(Mode::Adding);
    selectCurrentRow();
    showCard();
    m_code->setFocus();
    return true;
}

// Focus goes to the name because the code stays read-only for a stored card.
bool SupplierCardWindow::editCurrent()
{
    if (m_mode != Mode::Browse || !currentCard())
        return false;
    setMode(Mode::Editing);
    m_fields[1]->setFocus();
    return true;
}

// A No to the save question drops the typing and still returns true, so callers that save before
// leaving carry on. A bad code, a failed write or a refused site write return false and keep the
// mode and typing.
bool SupplierCardWindow::save()
{
    if (!hasPendingChange())
        return true;
    if (m_mode == Mode::Adding && !m_dirty) {
        // A new card with nothing typed: no blank card is added.
        setMode(Mode::Browse);
        selectCurrentRow();
        showCard();
        return true;
    }
    if (!m_dirty) {
        setMode(Mode::Browse);
        return true;
    }
    if (!m_app.checkSiteWrite(this))
        return false;
    SupplierCard card = typedCard();
    SupplierCards store(m_app.storage().ana());
    if (const Result r = store.checkCode(card); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    if (m_app.prompt().question(kCaption, saveQuestion()) != Answer::Yes) {
        setMode(Mode::Browse);
        selectCurrentRow();
        showCard();
        return true;
    }
    if (const Result r = store.store(card); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // Reopens on the key the stored card carries after `store`, so the saved card stays current.
    return reload(card.firma_ind);
}

// Returns false when nothing is pending or the user says No; otherwise the stored card is shown
// again in Browse.
bool SupplierCardWindow::discard()
{
    if (!hasPendingChange())
        return false;
    if (m_app.prompt().question(kCaption, discardQuestion()) != Answer::Yes)
        return false;
    setMode(Mode::Browse);
    selectCurrentRow();
    showCard();
    return true;
}

// While adding, delete means discard. A stored card needs two Yes answers, and the first question
// is worded from the card's movement count.
bool SupplierCardWindow::removeCurrent()
{
    if (m_mode == Mode::Adding)
        return discard();
    const std::optional<SupplierCard> card = currentCard();
    if (!card || !m_app.checkSiteWrite(this))
        return false;
    SupplierCards store(m_app.storage().ana());
    const auto movements = store.movementCount(card->code);
    if (!movements) {
        m_app.prompt().error(kCaption, movements.message());
        return false;
    }
    if (m_app.prompt().question(kCaption, SupplierCards::deleteQuestion(*movements)) !=
            Answer::Yes ||
        m_app.prompt().question(kCaption, deleteSecondQuestion()) != Answer::Yes)
        return false;
    if (const Result r = store.remove(card->firma_ind); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The card after the removed one becomes current, else the one before, else 0. For example,
    // removing index 2 of 5 selects the card at index 3, and removing index 4 selects index 3.
    const qint64 next = m_current + 1 < m_cards.size() ? m_cards[m_current + 1].firma_ind
                        : m_current > 0                ? m_cards[m_current - 1].firma_ind
                                                       : 0;
    return reload(next);
}

// The second check catches a save that returned true but left a change pending; in that case no
// search is made.
bool SupplierCardWindow::search()
{
    if (hasPendingChange() && !save())
        return false;
    if (hasPendingChange())
        return false;
    const std::optional<int> found = findNextCard(m_cards, m_current, m_search->text());
    // Nothing found: the current card stays where it was.
    if (!found)
        return false;
    m_current = *found;
    selectCurrentRow();
    showCard();
    return true;
}

// Pending typing is saved first, and a failed save keeps the screen. A cancelled result from the
// target fails quietly, and any other failure is shown.
bool SupplierCardWindow::pick()
{
    if (hasPendingChange() && !save())
        return false;
    const std::optional<SupplierCard> card = currentCard();
    Session &session = m_app.session();
    const QString tag = session.firmPickerCaller;
    // Opened from the menu (or by a caller nobody registered): choosing does nothing.
    if (!card || tag.isEmpty() || !m_targets.contains(tag) || !m_targets[tag].accept)
        return false;
    if (!m_app.checkSiteWrite(this))
        return false;
    if (const Result r = m_targets[tag].accept(SupplierChoice{card->code, card->name}, m_pickRow);
        !r) {
        if (!r.wasCancelled())
            m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // Other tags are one-shot: the caller and row are cleared so a later pick from the menu does
    // nothing. The ledger entry tag stays for its next movement.
    if (tag != kLedgerEntryTag) {
        session.firmPickerCaller.clear();
        m_pickRow = -1;
    }
    hide();
    return true;
}

// The screen is only hidden, so `m_targets` and the loaded list stay for the next `open`.
bool SupplierCardWindow::closeScreen()
{
    if (!settlePendingEdit())
        return false;
    hide();
    return true;
}

bool SupplierCardWindow::settlePendingEdit()
{
    // The typing is stored after the save question (whose No drops it), or the screen stays.
    return save() && !hasPendingChange();
}

// Empties the list and any pick row and returns to Browse with blank fields. Registered targets
// and the session's caller tag are left as they are.
void SupplierCardWindow::dropSiteState()
{
    m_cards.clear();
    m_current = -1;
    m_pickRow = -1;
    setMode(Mode::Browse);
    m_filling = true;
    m_list->clearSelection();
    m_list->setRowCount(0);
    m_filling = false;
    showCard();
}

// Clicking the current row does nothing, except while adding, where it leaves the new card through
// `save`.
void SupplierCardWindow::rowChosen()
{
    const QList<QTableWidgetItem *> selected = m_list->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.first()->row();
    if (row < 0 || (row == m_current && m_mode != Mode::Adding))
        return;
    // Leaving a card that is being edited saves it first; when that fails the user stays on
    // the card with the typing intact.
    if (hasPendingChange()) {
        // The wanted card is remembered by key rather than index, because a successful save
        // reloads the list and indexes can shift. If the save fails or leaves a change pending,
        // the old row is reselected.
        const qint64 wanted = m_cards.value(row).firma_ind;
        if (!save() || hasPendingChange()) {
            selectCurrentRow();
            return;
        }
        for (int i = 0; i < m_cards.size(); ++i) {
            if (m_cards[i].firma_ind == wanted)
                m_current = i;
        }
        selectCurrentRow();
    } else {
        m_current = row;
    }
    showCard();
}

bool SupplierCardWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Entering "Cari kodu" of an empty card table starts the first card.
    if (watched == m_code && event->type() == QEvent::FocusIn && m_mode == Mode::Browse &&
        m_cards.isEmpty() && isVisible() && boundSite())
        startNew();
    // The event is always passed on, so the field still receives its focus.
    return QWidget::eventFilter(watched, event);
}

// The window's close button follows the same rule as "KAPAT": typing is stored or dropped by the
// save question, or the window stays open.
void SupplierCardWindow::closeEvent(QCloseEvent *event)
{
    if (settlePendingEdit())
        event->accept();
    else
        event->ignore();
}

} // namespace dalvira
