/*
 * Builds the screen that charges one instalment plan as debts to many flats at once and lists the
 * batches that earlier transfers recorded. The constructor lays out restrictions, charging
 * choices, the plan editor and the command buttons above the batch table. It also registers with
 * the AppContext for type lists, currency lists and flat-picker results. request() gathers every
 * field into a BulkAccrualRequest, and transfer() passes it through readRequest,
 * summarizeBulkAccrual, a site-write check and a question before transferBulkAccrual writes. Both
 * transfer and undoSelectedBatch reread the batch model afterwards, so the table follows each
 * write.
 */
#include "ledger/BulkAccrualWindow.h"

#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/TextHelpers.h"
#include "common/WaitWindow.h"
#include "common/WindowPlacement.h"
#include "flats/FlatListPickCaller.h"
#include "flats/FlatListScreens.h"
#include "ledger/BulkAccrualBatchList.h"
#include "ledger/InstalmentPlanEditor.h"
#include "session/AppContext.h"

#include <QAction>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace dalvira {

namespace {

const QDate kResetDate(2011, 1, 1);

// Accepts from zero up to maxDigits decimal digits, so an empty text is acceptable too; with
// maxDigits 9 the pattern becomes \d{0,9}. The validator is parented to the given object and goes
// with it.
QValidator *digitsOnly(QObject *parent, int maxDigits)
{
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maxDigits)), parent);
}

// Opens the flat picker on a double-click in a restriction field.
class DoubleClickFilter : public QObject
{
public:
    DoubleClickFilter(std::function<void()> action, QObject *parent)
        : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    // One instance is shared by all four restriction edits; returning true consumes the
    // double-click so the edit does not also act on it, while every other event goes on to the
    // default handling.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

// The left and middle columns share the width equally while the commands keep their own size, and
// the batch list below takes the remaining height.
BulkAccrualWindow::BulkAccrualWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("Tolvek Dalvira Programı Aidat Aktarma İşlemleri"));

    auto *left = new QVBoxLayout;
    left->addWidget(buildRestrictions());
    left->addWidget(buildChoices());
    left->addStretch();
    auto *middle = new QVBoxLayout;
    middle->addWidget(buildPlanEditor());
    middle->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(middle, 1);
    top->addWidget(buildCommands());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildBatchList(), 1);
    layout->addWidget(new SiteStatusBar(this));

    // Type lists refilled elsewhere arrive through this callback, so the combo is filled by
    // fillTypes rather than read here.
    registerTypeList(m_app, this, TypeListKind::Short,
                     [this](const QStringList &names) { fillTypes(names); });
    // This has to follow buildPlanEditor, because m_currency is created there and is handed over
    // by reference here.
    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst, ListSelection::Keep);
    // Picks made under kPickerTag are delivered to takeFlat, which copies them into the
    // restriction fields.
    registerFlatPickCaller(m_app, kPickerTag,
                           {.choosesHolder = false,
                            .gridCaller = false,
                            .deliver = [this](const FlatPick &pick) { takeFlat(pick); }});
    installEnterMovesFocus(this);
    resize(1280, 720);
}

// Row index 0 is the member number, 1 the block, 2 the flat and 3 the outer door; request() and
// takeFlat read and write the same indices, so the order of captions must stay in step with them.
QWidget *BulkAccrualWindow::buildRestrictions()
{
    auto *box = new QGroupBox(QStringLiteral("AKTARMA KISITLAMALARI"), this);
    auto *grid = new QGridLayout(box);
    const QString captions[4] = {QStringLiteral("Üye Numarası"), QStringLiteral("Bloğu"),
                                 QStringLiteral("Dairesi"), QStringLiteral("Dış Kapı")};
    auto *filter = new DoubleClickFilter([this] { showPickerForRestrictions(); }, this);
    for (int i = 0; i < 4; ++i) {
        m_restrictEdits[i] = new QLineEdit(box);
        m_restrictEdits[i]->installEventFilter(filter);
        m_restrictBoxes[i] = new QCheckBox(QStringLiteral("Kısıtla"), box);
        grid->addWidget(rightLabel(captions[i], box), i, 0);
        grid->addWidget(m_restrictEdits[i], i, 1);
        grid->addWidget(m_restrictBoxes[i], i, 2);
    }
    // Only the number field is limited to digits, nine at most; block, flat and door take any
    // text.
    m_restrictEdits[0]->setValidator(digitsOnly(m_restrictEdits[0], 9));
    auto *pick = new QPushButton(QStringLiteral("Seç"), box);
    connect(pick, &QPushButton::clicked, this, [this] { showPickerForRestrictions(); });
    grid->addWidget(pick, 0, 3);
    return box;
}

// Index i of m_methods becomes AccrualMethod(i) in request() and in methodButton, so the caption
// order must follow the enum order.
QWidget *BulkAccrualWindow::buildChoices()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *holderBox = new QGroupBox(QStringLiteral("Aidatın Aktarılacağı Kişi"), panel);
    auto *hl = new QHBoxLayout(holderBox);
    m_resident = new QRadioButton(QStringLiteral("Dairede Oturan"), holderBox);
    m_owner = new QRadioButton(QStringLiteral("Daire Sahibi"), holderBox);
    m_resident->setChecked(true);
    hl->addWidget(m_resident);
    hl->addWidget(m_owner);
    hl->addStretch();
    layout->addWidget(holderBox);

    auto *methodBox = new QGroupBox(QStringLiteral("Aidatın Dağıtım Şekli Seçimi"), panel);
    auto *ml = new QGridLayout(methodBox);
    const QString methods[4] = {
        QStringLiteral("Standart Herkese Sabit"), QStringLiteral("Dağıtım Kriterine Göre"),
        QStringLiteral("Üye Kayıtlı Aidatına Göre"), QStringLiteral("Dağıtım Kriterine Paylaştır")};
    for (int i = 0; i < 4; ++i) {
        m_methods[i] = new QRadioButton(methods[i], methodBox);
        // Lays the four methods out two by two, e.g. i = 3 goes to row 1, column 1; the hint below
        // spans both columns of row 2.
        ml->addWidget(m_methods[i], i / 2, i % 2);
    }
    m_methods[0]->setChecked(true);
    auto *hint = new QLabel(QStringLiteral("Dağıtım Kriterine Göre seçildiğinde tutar olarak "
                                           "kriterin bir birimine düşen tutar girilir "
                                           "(metrekare için 1M2'nin tutarı)."),
                            methodBox);
    hint->setWordWrap(true);
    ml->addWidget(hint, 2, 0, 1, 2);
    layout->addWidget(methodBox);

    auto *fields = new QGroupBox(panel);
    auto *fl = new QGridLayout(fields);
    // One digit only, so rounding is 0 to 9 decimals, starting at 0.
    m_rounding = new QLineEdit(QStringLiteral("0"), fields);
    m_rounding->setValidator(digitsOnly(m_rounding, 1));
    m_rounding->setMaximumWidth(60);
    m_description = new QLineEdit(fields);
    m_description->setMaxLength(50);
    m_type = new QComboBox(fields);
    m_sortTypes = new QCheckBox(QStringLiteral("Adına Göre Sırala"), fields);
    // Re-sorting uses the stored unsorted names, so unticking the box brings back table order.
    connect(m_sortTypes, &QCheckBox::toggled, this, [this] { fillTypes(m_typeNames); });
    fl->addWidget(rightLabel(QStringLiteral("Yuvarlaması"), fields), 0, 0);
    fl->addWidget(m_rounding, 0, 1, Qt::AlignLeft);
    fl->addWidget(rightLabel(QStringLiteral("Açıklama"), fields), 1, 0);
    fl->addWidget(m_description, 1, 1, 1, 2);
    fl->addWidget(rightLabel(QStringLiteral("Gelir Türü"), fields), 2, 0);
    fl->addWidget(m_type, 2, 1);
    fl->addWidget(m_sortTypes, 2, 2);
    fl->setColumnStretch(1, 1);
    layout->addWidget(fields);
    return panel;
}

// The plan editor owns the builder and plan groups; this screen adds its own widgets into their
// grids below the rows the editor uses.
QWidget *BulkAccrualWindow::buildPlanEditor()
{
    m_plan = new InstalmentPlanEditor(
        m_app.prompt(),
        {.builderTitle = QStringLiteral("OTOMATİK ÖDEME PLANI (TAKSİT VE ÖDEME GÜNÜ) OLUŞTURMA"),
         .total = QStringLiteral("Toplam Tutarı"),
         .start = QStringLiteral("İlk Ödeme Tarihi"),
         .count = QStringLiteral("Ödeme Sayısı"),
         .step = QStringLiteral("Kaç Ayda Bir Ödenecek"),
         .monthEnd = QStringLiteral("Ödeme Planı Son Ödeme Günü Ayın Son Günü Olsun"),
         .rowsTitle = QStringLiteral("ÜYELERE AKTARILACAK (BORÇ KAYDEDİLECEK) ÖDEME PLANI")},
        this);
    QGroupBox *builder = m_plan->builderBox();
    auto *build = new QPushButton(QStringLiteral("ÖDEME PLANI OLUŞTUR"), builder);
    connect(build, &QPushButton::clicked, this, &BulkAccrualWindow::buildPlan);
    // Placed on the first row under the editor's builder rows, spanning its four columns.
    m_plan->builderGrid()->addWidget(build, InstalmentPlanEditor::builderRows(), 0, 1, 4);

    QGroupBox *rows = m_plan->planBox();
    m_currency = new QComboBox(rows);
    // The first grid row after the instalment rows, where the currency and the clear button go.
    const int below = InstalmentPlanEditor::planRows();
    m_plan->planGrid()->addWidget(rightLabel(QStringLiteral("Para Cinsi"), rows), below, 0);
    m_plan->planGrid()->addWidget(m_currency, below, 1);
    auto *clear = new QPushButton(QStringLiteral("OLUŞTURULAN ÖDEME PLANINI TEMİZLE"), rows);
    connect(clear, &QPushButton::clicked, this, &BulkAccrualWindow::clearPlan);
    m_plan->planGrid()->addWidget(clear, below, 2, 1, 6);
    return m_plan;
}

// KAPAT only hides the window, so its fields and batch list persist until it is shown again.
QWidget *BulkAccrualWindow::buildCommands()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *transferButton = new QPushButton(
        QStringLiteral("ÖDEME PLANINI AİDAT BORCU  OLARAK\nDAİRELERE AKTAR"), panel);
    auto *undoButton = new QPushButton(
        QStringLiteral("ÖNCEDEN AKTARILMIŞ SEÇİLİ\nAİDAT AKTARIMLARINI SİL"), panel);
    auto *help = new QPushButton(QStringLiteral("Yardım"), panel);
    auto *close = new QPushButton(QStringLiteral("KAPAT"), panel);
    // Each button gets at least 44 pixels of height so the two-line captions fit.
    for (QPushButton *b : {transferButton, undoButton, help, close}) {
        b->setMinimumHeight(44);
        layout->addWidget(b);
    }
    layout->addStretch();
    connect(transferButton, &QPushButton::clicked, this, &BulkAccrualWindow::transfer);
    connect(undoButton, &QPushButton::clicked, this, &BulkAccrualWindow::undoSelectedBatch);
    connect(help, &QPushButton::clicked, this,
            [this] { m_app.showHelp(QStringLiteral("yaidataktar")); });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    return panel;
}

// Single-row selection makes currentIndex().row() name exactly one batch for undoSelectedBatch.
QWidget *BulkAccrualWindow::buildBatchList()
{
    auto *box = new QGroupBox(QStringLiteral("ÖNCEDEN OLUŞTURULMUŞ AİDATLAR"), this);
    auto *layout = new QVBoxLayout(box);
    m_batches = new BulkAccrualBatchList(this);
    m_batchView = new QTableView(box);
    m_batchView->setModel(m_batches);
    m_batchView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_batchView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_batchView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_batchView->verticalHeader()->hide();
    // Header clicks go to sortBatches; the description column stretches while the other columns
    // keep fixed widths.
    m_batchView->horizontalHeader()->setSectionsClickable(true);
    m_batchView->horizontalHeader()->setStretchLastSection(false);
    m_batchView->horizontalHeader()->setSectionResizeMode(BulkAccrualBatchList::DescriptionColumn,
                                                          QHeaderView::Stretch);
    m_batchView->setColumnWidth(BulkAccrualBatchList::DateColumn, 100);
    m_batchView->setColumnWidth(BulkAccrualBatchList::TotalColumn, 120);
    m_batchView->setColumnWidth(BulkAccrualBatchList::CountColumn, 50);
    m_batchView->setColumnWidth(BulkAccrualBatchList::RecordedColumn, 150);
    applyGridStyle(m_batchView);
    connect(m_batchView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &BulkAccrualWindow::sortBatches);
    // The context menu runs the same undo as the command button.
    auto *undo = new QAction(QStringLiteral("Aktarılmış Aidatı Sil"), m_batchView);
    connect(undo, &QAction::triggered, this, &BulkAccrualWindow::undoSelectedBatch);
    m_batchView->addAction(undo);
    m_batchView->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(m_batchView);
    return box;
}

// When IslemTuruAyarla fails the window is neither shown nor are its batches reread.
void BulkAccrualWindow::open()
{
    if (const Result r = IslemTuruAyarla(m_app); !r)
        return;
    reloadBatches();
    showCentred(this);
    // The first choice of a transfer is its type.
    m_type->setFocus();
}

// m_typeNames keeps the table order so that toggling the sort box can redo the view. stable_sort
// with the Turkish collator keeps names that compare equal in table order.
void BulkAccrualWindow::fillTypes(const QStringList &names)
{
    m_typeNames = names;
    QStringList shown = names;
    if (m_sortTypes->isChecked()) {
        QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
        std::stable_sort(shown.begin(), shown.end(), [&](const QString &a, const QString &b) {
            return collator.compare(a, b) < 0;
        });
    }
    m_type->clear();
    m_type->addItems(shown);
    // After every refill the first type is selected, or none when the list is empty; the earlier
    // choice is not kept.
    m_type->setCurrentIndex(shown.isEmpty() ? -1 : 0);
}

void BulkAccrualWindow::reloadBatches()
{
    // A failed reload is only reported; the model keeps whatever reload left in it.
    if (const Result r = m_batches->reload(m_app.storage().ana()); !r)
        m_app.prompt().error(kCaption, r.message());
}

void BulkAccrualWindow::sortBatches(int column)
{
    // The first click on a column sorts ascending; each further click on it turns the order.
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_sortOrder = Qt::AscendingOrder;
    // m_sortColumn starts at -1, so the first click on any column counts as a new column and sorts
    // ascending. For example, clicking column 2 twice gives ascending then descending, and then
    // clicking column 3 gives ascending again.
    m_sortColumn = column;
    m_batchView->horizontalHeader()->setSortIndicatorShown(true);
    m_batchView->horizontalHeader()->setSortIndicator(column, m_sortOrder);
    // The model asks storage again in the new order rather than sorting the rows it holds.
    if (const Result r = m_batches->sortBy(m_app.storage().ana(), column, m_sortOrder); !r)
        m_app.prompt().error(kCaption, r.message());
}

// Empties all the date and amount pairs and the description; the builder's own fields stay as they
// are.
void BulkAccrualWindow::clearPlan()
{
    m_plan->clear();
    m_description->clear();
}

// build() empties the pairs before filling them, so a plan it refuses leaves them blank with a
// warning already shown.
void BulkAccrualWindow::buildPlan()
{
    m_description->clear();
    m_plan->build();
}

AmountEdit *BulkAccrualWindow::totalEdit() const
{
    return m_plan->totalEdit();
}

DateEdit *BulkAccrualWindow::firstDateEdit() const
{
    return m_plan->startEdit();
}

QComboBox *BulkAccrualWindow::countBox() const
{
    return m_plan->countBox();
}

QComboBox *BulkAccrualWindow::stepBox() const
{
    return m_plan->stepBox();
}

QCheckBox *BulkAccrualWindow::monthEndBox() const
{
    return m_plan->monthEndBox();
}

// i counts from 0, like the editor's lists.
DateEdit *BulkAccrualWindow::instalmentDateEdit(int i) const
{
    return m_plan->dateEdit(i);
}

AmountEdit *BulkAccrualWindow::instalmentAmountEdit(int i) const
{
    return m_plan->amountEdit(i);
}

// request() fills instalments from the raw fields; readInstalments then replaces them with checked
// rows, and after showing a refused date it leaves them empty and returns false.
bool BulkAccrualWindow::readRequest(BulkAccrualRequest &r)
{
    r = request();
    return m_plan->readInstalments(r.instalments);
}

BulkAccrualRequest BulkAccrualWindow::request() const
{
    BulkAccrualRequest r;
    // All kMaxInstalments pairs are taken, blank ones included.
    for (int i = 0; i < kMaxInstalments; ++i)
        r.instalments.append({m_plan->dateEdit(i)->date(), m_plan->amountEdit(i)->value()});
    r.firstDate = m_plan->startEdit()->date();
    r.restrictions.byNumber = m_restrictBoxes[0]->isChecked();
    // Only the number is trimmed; block, flat and door are passed as typed.
    r.restrictions.number = m_restrictEdits[0]->text().trimmed();
    r.restrictions.byBlock = m_restrictBoxes[1]->isChecked();
    r.restrictions.block = m_restrictEdits[1]->text();
    r.restrictions.byFlat = m_restrictBoxes[2]->isChecked();
    r.restrictions.flat = m_restrictEdits[2]->text();
    r.restrictions.byDoor = m_restrictBoxes[3]->isChecked();
    r.restrictions.door = m_restrictEdits[3]->text();
    // Resident unless the owner button is checked.
    r.holder = m_owner->isChecked() ? AccountHolder::Owner : AccountHolder::Resident;
    // If no method button is checked, r.method stays as BulkAccrualRequest initialises it.
    for (int i = 0; i < 4; ++i)
        if (m_methods[i]->isChecked())
            r.method = AccrualMethod(i);
    r.roundingDecimals = int(parseDigits(m_rounding->text()));
    // The shown text is used, so the choice does not depend on whether the list is sorted.
    r.type = m_type->currentText();
    r.currency = m_currency->currentText();
    r.description = m_description->text();
    return r;
}

void BulkAccrualWindow::transfer()
{
    BulkAccrualRequest req;
    if (!readRequest(req))
        return;
    BulkAccrualSummary summary;
    // Steps run in order: field checks, then the summary, then the site-write check, then the
    // summary is shown, then the question. Leaving any step returns before anything is written.
    if (const Result r = summarizeBulkAccrual(req, summary); !r) {
        m_app.prompt().warning(kCaption, r.message());
        return;
    }
    if (!m_app.checkSiteWrite(this))
        return;
    // Writes the summary's total and instalment count back into the builder fields so that the
    // user sees them when asked.
    m_plan->showSummary(summary.total.toDouble(), summary.instalments);
    // Only Yes proceeds; No and Cancel both abort.
    if (m_app.prompt().question(kProgramCaption, bulkAccrualQuestion(),
                                QuestionButtons::YesNoCancel, Answer::Yes) != Answer::Yes)
        return;

    BulkAccrualOutcome outcome;
    const Result r = transferBulkAccrual(m_app.storage().ana(), req, m_app.wait(), &outcome);
    // A cancel through the wait window is reported as nothing having been recorded, and the plan
    // stays on screen.
    if (r.wasCancelled()) {
        m_app.prompt().information(kProgramCaption,
                                   QStringLiteral("Aktarma iptal edildi. Hiçbir kayıt yapılmadı."));
        return;
    }
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return;
    }
    // Only after success is the plan cleared and the list reread; flats the outcome skipped are
    // then listed in a warning.
    clearPlan();
    reloadBatches();
    if (!outcome.skipped.isEmpty())
        m_app.prompt().warning(kProgramCaption, skippedFlatsMessage(outcome.skipped));
}

void BulkAccrualWindow::undoSelectedBatch()
{
    // With nothing selected the row is -1; when batchAt returns null, nothing happens.
    const AccrualBatchRow *batch = m_batches->batchAt(m_batchView->currentIndex().row());
    if (!batch)
        return;
    // The id is copied out so that the undo call below does not rely on the row pointer.
    const qint64 aid = batch->aid;
    if (!m_app.checkSiteWrite(this))
        return;
    if (m_app.prompt().question(kProgramCaption, bulkAccrualUndoQuestion(),
                                QuestionButtons::YesNoCancel, Answer::Yes) != Answer::Yes)
        return;
    const Result r = undoAccrualBatch(m_app.storage().ana(), aid, m_app.wait());
    if (!r)
        m_app.prompt().error(kCaption, r.message());
    // The list is reread even after a failure, so the table shows what storage now holds.
    reloadBatches();
}

// Holder, method, rounding, type and currency are left as they are.
void BulkAccrualWindow::dropSiteState()
{
    clearPlan();
    for (int i = 0; i < 4; ++i) {
        m_restrictEdits[i]->clear();
        m_restrictBoxes[i]->setChecked(false);
    }
    m_batches->clear();
}

void BulkAccrualWindow::showPickerForRestrictions()
{
    showFlatPicker(m_app, kPickerTag);
}

// Only the texts are filled in; the restriction boxes keep their ticks, so a pick does not
// restrict a transfer until its boxes are ticked.
void BulkAccrualWindow::takeFlat(const FlatPick &pick)
{
    m_restrictEdits[0]->setText(pick.flat.flatNumberText());
    m_restrictEdits[1]->setText(pick.flat.block);
    m_restrictEdits[2]->setText(pick.flat.flat);
    m_restrictEdits[3]->setText(pick.flat.door);
}

} // namespace dalvira
