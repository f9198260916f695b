/*
 * Builds the transaction types screen: a RecordScreenFrame with code and name fields, a list and
 * commands, where a RecordListEditor loads, stores and removes through TransactionTypes on the ana
 * storage. Two more hooks join that flow: confirm asks before a rename while records still carry
 * the old name, and changed refills the program's type lists through IslemTuruAyarla. Picking
 * reads typePickerCaller and typePickerRow from the Session and calls the target registered under
 * that tag with setPickTarget; the detail tags first ask before their records are retyped. A
 * context menu on the list runs fillUntypedMovements for the current type.
 */
#include "book/TransactionTypesWindow.h"

#include "book/RecordScreenFrame.h"
#include "book/TransactionTypes.h"
#include "book/TypeLists.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/GridStyle.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WaitWindow.h"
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
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// The break placed between lines of the question texts: a newline followed by a carriage return.
const QString kBreak = QStringLiteral("\n\r");
const QString kQuote = QStringLiteral("\"");
const QString kHelpTopic = QStringLiteral("yturgirisleri");

QString quoted(const QString &text)
{
    return kQuote + text + kQuote;
}

} // namespace

// Used through hooks.deleteQuestion; code and name are quoted as in the stock types screen.
QString TransactionTypesWindow::deleteQuestion(const TransactionType &type)
{
    return quoted(type.kodu) + QStringLiteral(" kodlu ") + quoted(type.adi) +
           QStringLiteral(" adlı gelir silinecektir. Eminmisiniz?");
}

// usage fills %1, so renameQuestion("Kira", 5) gives "Kira" işlem türü 5 kayıtta…, then a break,
// then Devam edilsin mi?.
QString TransactionTypesWindow::renameQuestion(const QString &oldName, int usage)
{
    return quoted(oldName) +
           QStringLiteral(" işlem türü %1 kayıtta kullanılıyor. Bu kayıtlar eski adı ile "
                          "kalacak, yeni ad yalnızca bundan sonraki girişlerde sunulacaktır.")
               .arg(usage) +
           kBreak + QStringLiteral("Devam edilsin mi?");
}

// The type name stands alone on its own line, with a kBreak before and after it.
QString TransactionTypesWindow::fillQuestion(const QString &typeName)
{
    return QStringLiteral("Bu işlem ") + quoted(QStringLiteral("Gelir Türü")) +
           QStringLiteral(" olmayan işlemlere gelir türü olarak") + kBreak + typeName + kBreak +
           QStringLiteral("gelir türünü aktaracaktır. Aktarım yapıldıktan sonra ") + kBreak +
           QStringLiteral("geri dönülmesi mümkün OLMAYACAKTIR.Aktarma işlemi yapılsınmı?");
}

QString TransactionTypesWindow::retypeQuestion(const QString &tag, const QString &oldName,
                                               const QString &newName)
{
    // Only the exact tag GelirDetay selects the gelir texts; any other tag, GiderDetay included,
    // gets the gider ones.
    const bool income = tag == QStringLiteral("GelirDetay");
    // Every part of this message is separated from the next by two breaks.
    const QString two = kBreak + kBreak;
    return QStringLiteral("Yapacağınız işlem sonucu :") + two + quoted(oldName) + two +
           (income ? QStringLiteral("gelir işlem türüne ait kayıtlar;")
                   : QStringLiteral("gider işlem türüne ait kayıtlar;")) +
           two + quoted(newName) + two +
           (income ? QStringLiteral("gelir işlem türü olarak değiştirilecektir.")
                   : QStringLiteral("gider işlem türü olarak değiştirilecektir.")) +
           two + QStringLiteral("Yapılan değişiklik sonrası değiştirilen") + QLatin1Char(' ') +
           quoted(income ? QStringLiteral("Gelir İşlem Türüne")
                         : QStringLiteral("Gider İşlem Türüne")) +
           QStringLiteral(" geri dönülemeyecektir.") + two + QStringLiteral("Devam edilsin mi?");
}

TransactionTypesWindow::TransactionTypesWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira İşlem Türleri"));

    using Frame = RecordScreenFrame;
    // The field order fixes their indexes in fields(): 0 is kodu and 1 is adi, the same mapping
    // the texts and setTexts hooks use.
    m_frame = std::make_unique<Frame>(
        this, QStringLiteral("İŞLEM TÜRLERİ GİRİŞİ"),
        QList<Frame::Field>{{QStringLiteral("İşlem Türü Kodu"), QStringLiteral("kodu"),
                             TransactionTypes::kCodeLength},
                            {QStringLiteral("İşlem Türü Adı"), QStringLiteral("adi"),
                             TransactionTypes::kNameLength, true}},
        QStringLiteral("typeList"),
        QStringList{QStringLiteral("Kodu"), QStringLiteral("İşlem Türü Adı")},
        QList<Frame::Command>{{QStringLiteral("SAKLA"), [this] { store(); }},
                              {QStringLiteral("YENİ İŞLEM TÜRÜ"), [this] { startNew(); }},
                              {QStringLiteral("SİL"), [this] { removeCurrent(); }},
                              {QStringLiteral("VAZGEÇ"), [this] { discard(); }},
                              {QStringLiteral("SEÇ"), [this] { pick(); }},
                              Frame::help(app, kHelpTopic),
                              {QString(), {}},
                              {QStringLiteral("KAPAT"), [this] { closeScreen(); }}},
        160);
    m_code = m_frame->fields().at(0);
    m_name = m_frame->fields().at(1);
    m_table = m_frame->list();
    // With a custom policy the table emits customContextMenuRequested, which the connection below
    // turns into m_menu.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { pick(); });

    m_menu = new QMenu(this);
    QAction *fill = m_menu->addAction(QStringLiteral("Boş Gelir İşlem Türlerine Aktar"));
    connect(fill, &QAction::triggered, this, [this] { fillUntypedMovements(); });
    // pos is in viewport coordinates, so it is mapped to global coordinates before popup.
    connect(m_table, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_table->viewport()->mapToGlobal(pos)); });

    RecordListEditor<TransactionType>::Hooks hooks;
    hooks.load = [this] { return TransactionTypes(m_app.storage().ana()).list(); };
    hooks.store = [this](TransactionType &t) {
        return TransactionTypes(m_app.storage().ana()).store(t);
    };
    hooks.remove = [this](const TransactionType &t) {
        return TransactionTypes(m_app.storage().ana()).remove(t.gidi);
    };
    hooks.key = [](const TransactionType &t) { return t.gidi; };
    hooks.texts = [](const TransactionType &t) { return QStringList{t.kodu, t.adi}; };
    hooks.setTexts = [](TransactionType &t, const QStringList &texts) {
        t.kodu = texts.value(0);
        t.adi = texts.value(1);
    };
    hooks.deleteQuestion = &TransactionTypesWindow::deleteQuestion;
    // confirmRename receives the stored row (none for a new type) and the typed one; it returns
    // false when the user refuses or the usage count fails.
    hooks.confirm = [this](const std::optional<TransactionType> &stored,
                           const TransactionType &typed) { return confirmRename(stored, typed); };
    // Every change reported by the editor refills the type lists through refreshTypeLists.
    hooks.changed = [this] { refreshTypeLists(); };
    m_editor = std::make_unique<RecordListEditor<TransactionType>>(
        app, this, QList<QLineEdit *>{m_code, m_name}, m_table, std::move(hooks));

    installEnterMovesFocus(this);
    resize(620, 480);
}

TransactionTypesWindow::~TransactionTypesWindow() = default;

QPushButton *TransactionTypesWindow::button(const QString &caption) const
{
    return m_frame->button(caption);
}

void TransactionTypesWindow::setPickTarget(const QString &callerTag, TypePickTarget target)
{
    m_targets.insert(callerTag, std::move(target));
}

void TransactionTypesWindow::open()
{
    // As in the stock types screen, a pending edit is kept as typed; otherwise the list is read
    // again, keeping the shown type current by its gidi.
    if (!hasPendingChange())
        reload(currentType() ? currentType()->gidi : 0);
    showCentred(this);
}

bool TransactionTypesWindow::confirmRename(const std::optional<TransactionType> &stored,
                                           const TransactionType &typed)
{
    // Records carry the type by name: a new name leaves them on the old one, so say so first.
    if (!stored || typed.adi == stored->adi)
        return true;
    // Counts the records that use the old name; an OperationError is shown and refuses the rename.
    int usage = 0;
    try {
        usage = TransactionTypes(m_app.storage().ana()).usageCount(stored->adi);
    } catch (const OperationError &e) {
        m_app.prompt().error(kCaption, e.message());
        return false;
    }
    // No records means no question. Otherwise the user must answer Yes, and No is the default, so
    // renaming a type used by 5 records needs an explicit Yes.
    return usage == 0 || m_app.prompt().question(kCaption, renameQuestion(stored->adi, usage),
                                                 QuestionButtons::YesNo, Answer::No) == Answer::Yes;
}

bool TransactionTypesWindow::pick()
{
    // Stores first; a failed store leaves the screen open and picks nothing.
    if (!store())
        return false;
    const std::optional<TransactionType> type = currentType();
    Session &session = m_app.session();
    const QString tag = session.typePickerCaller;
    // Besides an empty tag, the tag Yok also means that no pick is pending.
    if (!type || tag.isEmpty() || tag == QStringLiteral("Yok") || !m_targets.contains(tag))
        return false;
    // The caller re-types its records with the chosen type's name.
    if (!m_app.checkSiteWrite(this))
        return false;
    const TypePickTarget &target = m_targets[tag];
    // For the detail tags the user confirms the retype first; replacedName is optional, and the
    // old name is empty without it.
    if (tag == QStringLiteral("GelirDetay") || tag == QStringLiteral("GiderDetay")) {
        const QString oldName = target.replacedName ? target.replacedName() : QString();
        if (m_app.prompt().question(kProgramCaption, retypeQuestion(tag, oldName, type->adi)) !=
            Answer::Yes)
            return false;
    }
    if (!target.accept)
        return false;
    // The chosen type is handed over by name (adi), together with the session's row. A failure is
    // shown, and a cancel stays silent.
    if (const Result r = target.accept(type->adi, session.typePickerRow); !r) {
        if (!r.wasCancelled())
            m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // Only the tag is cleared, which is enough for a later SEÇ to fail its tag test.
    session.typePickerCaller.clear();
    hide();
    return true;
}

bool TransactionTypesWindow::closeScreen()
{
    if (!store())
        return false;
    hide();
    return true;
}

bool TransactionTypesWindow::fillUntypedMovements()
{
    // Works on the stored current type, so a pending edit is stored first and a failed store stops
    // here.
    if (!store())
        return false;
    const std::optional<TransactionType> type = currentType();
    if (!type || !m_app.checkSiteWrite(this))
        return false;
    // The question offers Yes, No and Cancel; only Yes goes on.
    if (m_app.prompt().question(kCaption, fillQuestion(type->adi), QuestionButtons::YesNoCancel) !=
        Answer::Yes)
        return false;
    WaitWindow *wait = m_app.wait();
    // The app's WaitWindow is handed to TransactionTypes::fillUntypedMovements with the type's
    // name; a failed result is shown under kCaption.
    const Result r = TransactionTypes(m_app.storage().ana()).fillUntypedMovements(type->adi, wait);
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    return true;
}

void TransactionTypesWindow::refreshTypeLists()
{
    // A failure of IslemTuruAyarla is shown under kCaption; the store that triggered it is not
    // undone.
    showIfFailed(m_app.prompt(), kCaption, IslemTuruAyarla(m_app));
}

void TransactionTypesWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close is "KAPAT": what was typed is stored, or the screen stays.
    if (store())
        event->accept();
    else
        event->ignore();
}

} // namespace dalvira
