/*
 * Edits one site's record in a form whose line edits are keyed by column name, with a Browse, Edit
 * and Insert state. `load` writes a record into the fields and `collect` reads them back over the
 * same record, so values without a field survive a save. The first user edit moves Browse to Edit,
 * and "YENİ" moves to Insert. `save` either creates the site or rewrites it through
 * `SiteDirectory`, then reloads it from storage. It then passes the stored name to the session,
 * the main menu and the login screen where their code matches. Cancel, close and a failed lookup
 * all reload the current row and return to Browse.
 */
#include "session/SiteInfoWindow.h"

#include "common/AmountEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/Formats.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"
#include "session/LoginWindow.h"
#include "session/MainMenu.h"
#include "session/SiteDirectory.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// In the mask, "9" allows a digit but does not require one, and ";_" shows each unfilled place as
// "_", so a half-typed number is accepted.
const QString kPhoneMask = QStringLiteral("(999) 999 99 99;_");

// A masked phone field keeps its brackets, blanks and "_" for a missing digit; a field with no
// digit at all is stored empty.
QString fieldValue(const QLineEdit *field)
{
    // Unmasked fields give their plain text. Masked ones give the display text with its literals,
    // so "(212) 555 __ __" is stored as shown, while "(___) ___ __ __" has no digit and becomes
    // empty.
    if (field->inputMask().isEmpty())
        return field->text();
    const QString shown = field->displayText();
    for (const QChar c : shown) {
        if (c.isDigit())
            return shown;
    }
    return QString();
}

// Puts the widget's centre on the centre of its screen's free area; a widget with no screen is not
// moved.
void centre(QWidget *w)
{
    if (const QScreen *screen = w->screen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center() - w->rect().center());
    }
}

} // namespace

QString SiteInfoWindow::saveQuestion()
{
    return QStringLiteral("Değişiklikler kayıt edilecektir. Eminmisiniz?");
}

QString SiteInfoWindow::cancelQuestion()
{
    return QStringLiteral("Değişiklikler iptal edilecektir, eminmisiniz?");
}

QString SiteInfoWindow::closeQuestion()
{
    return QStringLiteral("Girişlerinizi kayıt etmeden çıkmak istiyormusunuz?");
}

// The form is a four-column grid (label, field, label, field) whose two field columns share the
// spare width. `wide` spans columns 1 to 3, `pair` fills all four, and both advance the shared
// `row` by reference, so rows appear in call order.
SiteInfoWindow::SiteInfoWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(AppContext::kSiteInfo);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Site / Apartman Bilgileri"));

    auto *heading = new QLabel(QStringLiteral("Site / Apartman Bilgileri Giriş Değişiklik"), this);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.4);
    heading->setFont(hf);

    auto *box = new QGroupBox(QStringLiteral("Site / Apartman Bilgileri"), this);
    auto *grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto label = [box](const QString &text) {
        auto *l = new QLabel(text, box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    int row = 0;
    auto wide = [&](const QString &caption, const QString &column, int maxLength) {
        grid->addWidget(label(caption), row, 0);
        grid->addWidget(addField(column, maxLength), row, 1, 1, 3);
        ++row;
    };
    auto pair = [&](const QString &leftCaption, QWidget *left, const QString &rightCaption,
                    QWidget *right) {
        grid->addWidget(label(leftCaption), row, 0);
        grid->addWidget(left, row, 1);
        grid->addWidget(label(rightCaption), row, 2);
        grid->addWidget(right, row, 3);
        ++row;
    };

    // Only letters and digits, up to ten, can be typed into the code, and it can only be edited in
    // Insert (see `setState`).
    QLineEdit *code = addField(QStringLiteral("firma_kodu"), 10);
    code->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z]{0,10}")), code));
    code->setReadOnly(true);
    grid->addWidget(label(QStringLiteral("Site Kodu")), row, 0);
    grid->addWidget(code, row, 1);
    ++row;
    wide(QStringLiteral("Site Adı"), QStringLiteral("firma_unvani_1"), 100);
    wide(QStringLiteral("Adresi"), QStringLiteral("firma_adresi_1"), 100);
    pair(QStringLiteral("İlçe"), addField(QStringLiteral("adres_semt"), 100),
         QStringLiteral("Şehir"), addField(QStringLiteral("adres_sehir"), 100));
    QLineEdit *phone1 = addField(QStringLiteral("telefon1_no"), 15);
    QLineEdit *phone2 = addField(QStringLiteral("telefon2_no"), 15);
    QLineEdit *fax = addField(QStringLiteral("fax_no"), 15);
    for (QLineEdit *f : {phone1, phone2, fax})
        f->setInputMask(kPhoneMask);
    pair(QStringLiteral("Telefon"), phone1, QStringLiteral("Telefon"), phone2);
    // The monthly interest field is not in `m_fields`, so it is wired to `fieldEdited` here and
    // read and written separately in `load` and `collect`.
    m_interest = new AmountEdit(box);
    m_interest->setObjectName(QStringLiteral("faiz_aylik"));
    connect(m_interest, &QLineEdit::textEdited, this, &SiteInfoWindow::fieldEdited);
    pair(QStringLiteral("Faks"), fax, QStringLiteral("Aylık Faiz"), m_interest);
    wide(QStringLiteral("Vergi D."), QStringLiteral("vergi_dairesi"), 30);
    wide(QStringLiteral("Vergi No:"), QStringLiteral("vergi_no"), 16);
    wide(QStringLiteral("Yetkili Adı"), QStringLiteral("yetkili1"), 50);
    wide(QStringLiteral("Yetkili Ünv."), QStringLiteral("yetkili1unvan"), 50);
    wide(QStringLiteral("Bankası"), QStringLiteral("bos1"), 50);
    wide(QStringLiteral("Alacaklı"), QStringLiteral("bos2"), 50);
    wide(QStringLiteral("İBAN"), QStringLiteral("bos3"), 50);
    wide(QStringLiteral("Elden Ödeme Adresi"), QStringLiteral("bos4"), 50);
    wide(QStringLiteral("Üye Genel Adresi"), QStringLiteral("bos5"), 50);

    auto makeButton = [this](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        return b;
    };
    m_new = makeButton(QStringLiteral("YENİ SİTE/APARTMAN KAYDI EKLE"));
    m_save = makeButton(QStringLiteral("SİTEYİ KAYDET"));
    m_cancel = makeButton(QStringLiteral("VAZGEÇ"));
    m_close = makeButton(QStringLiteral("KAPAT"));
    auto *commands = new QVBoxLayout;
    for (QPushButton *b : {m_new, m_save, m_cancel})
        commands->addWidget(b);
    commands->addStretch(1);
    commands->addWidget(m_close);

    auto *body = new QHBoxLayout;
    body->addWidget(box, 1);
    body->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body);
    layout->addWidget(new SiteStatusBar(this));

    connect(m_new, &QPushButton::clicked, this, &SiteInfoWindow::newRecord);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, &SiteInfoWindow::cancel);
    // Closing only hides the screen, and only after `requestClose` has settled a pending edit; the
    // widget and its state stay for the next `showCurrent`.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (requestClose())
            hide();
    });
    installEnterMovesFocus(this);
    resize(820, 600);
}

// The column name is both the object name and the `m_fields` key, so `load` and `collect` read and
// write the record under the same keys.
QLineEdit *SiteInfoWindow::addField(const QString &column, int maxLength)
{
    auto *f = new QLineEdit(this);
    f->setObjectName(column);
    f->setMaxLength(maxLength);
    m_fields.insert(column, f);
    connect(f, &QLineEdit::textEdited, this, &SiteInfoWindow::fieldEdited);
    return f;
}

// Only Browse becomes Edit: typing during Insert keeps Insert, so a new site is still created
// rather than saved over an existing one. `m_loading` keeps `load`'s own writes from counting as
// edits.
void SiteInfoWindow::fieldEdited()
{
    if (!m_loading && m_state == State::Browse)
        setState(State::Edit);
}

void SiteInfoWindow::setState(State state)
{
    m_state = state;
    // The code names the site's files: it is typed once, for a new site.
    m_fields.value(QStringLiteral("firma_kodu"))->setReadOnly(state != State::Insert);
}

// A column missing from the record shows as empty text. Missing interest converts to 0 and is
// shown through `formatAmount`. `m_record` keeps the whole record for `collect`.
void SiteInfoWindow::load(const SiteRecord &record)
{
    m_loading = true;
    m_record = record;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(record.values.value(it.key()).toString());
    const QVariant interest = record.values.value(QStringLiteral("faiz_aylik"));
    m_interest->setText(formatAmount(interest.toDouble()));
    m_loading = false;
}

// Starts from the loaded record so keys with no field pass through unchanged. Every field value is
// trimmed, and the interest is taken as the edit's numeric value.
SiteRecord SiteInfoWindow::collect() const
{
    SiteRecord r = m_record;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        r.values.insert(it.key(), fieldValue(it.value()).trimmed());
    r.values.insert(QStringLiteral("faiz_aylik"), m_interest->value());
    return r;
}

// During Edit or Insert the code is only remembered; the screen keeps the typing and loads the new
// row at the next `reloadCurrent`.
void SiteInfoWindow::setCurrentCode(const QString &code)
{
    m_currentCode = code;
    if (m_state == State::Browse)
        reloadCurrent();
}

// Looks up the remembered code first, then falls back to the first listed site, then to an empty
// record. A storage error is shown and leaves the empty record. Either way the screen ends in
// Browse.
void SiteInfoWindow::reloadCurrent()
{
    std::optional<SiteRecord> row;
    try {
        SiteDirectory directory(m_app.storage());
        row = m_currentCode.isEmpty() ? std::nullopt : directory.findByCode(m_currentCode);
        if (!row) {
            const QList<SiteRecord> all = directory.list();
            if (!all.isEmpty())
                row = all.first();
        }
    } catch (const OperationError &e) {
        m_app.prompt().error(kCaption, e.message());
    }
    load(row.value_or(SiteRecord{}));
    setState(State::Browse);
}

// A pending edit is kept on screen rather than reloaded. A minimised window is restored before it
// is shown, centred, raised and activated.
void SiteInfoWindow::showCurrent()
{
    if (m_state == State::Browse)
        reloadCurrent();
    if (isMinimized())
        showNormal();
    show();
    centre(this);
    raise();
    activateWindow();
}

// The code must be typed in after `newRecord`, because `newRecord` loads an empty record that
// would clear it. Focus then moves to the name, since the code is already filled.
void SiteInfoWindow::startNewSite(const QString &code)
{
    showCurrent();
    newRecord();
    m_fields.value(QStringLiteral("firma_kodu"))->setText(code);
    m_fields.value(QStringLiteral("firma_unvani_1"))->setFocus();
}

// Drops any pending typing without asking, and switches to Insert so the code becomes editable.
void SiteInfoWindow::newRecord()
{
    load(SiteRecord{});
    setState(State::Insert);
    m_fields.value(QStringLiteral("firma_kodu"))->setFocus();
}

// Returns false in Browse, on a No, or when storage refuses. A refusal keeps the state and the
// typing so the user can correct them. Success reloads the row by its trimmed code, so `m_record`
// holds what storage kept.
bool SiteInfoWindow::save()
{
    if (m_state == State::Browse)
        return false;
    if (m_app.prompt().question(kCaption, saveQuestion()) != Answer::Yes)
        return false;
    const SiteRecord record = collect();
    SiteDirectory directory(m_app.storage());
    const bool creating = m_state == State::Insert;
    const Result r = creating ? directory.createSite(record) : directory.saveSite(record);
    if (!r) {
        m_app.prompt().warning(kCaption, r.message());
        return false;
    }
    const QString code = record.code().trimmed();
    m_currentCode = code;
    setState(State::Browse);
    reloadCurrent();

    // The open site's new name shows at once; another site's save leaves the session alone.
    Session &session = m_app.session();
    // Only an update to the site the session has open renames it there. Creating a site, or saving
    // another one, leaves the session, menu and status labels as they are.
    if (!creating && !code.isEmpty() && code == session.siteCode) {
        session.siteInformationChanged(code, m_record.name());
        if (auto *menu = m_app.screens().screen<MainMenu>(AppContext::kMainMenu))
            menu->setSiteLabels(code, m_record.name());
        m_app.screens().refreshSiteLabels();
    }
    // Runs for creation too: a login screen showing the same code gets the stored name.
    if (auto *login = m_app.screens().screen<LoginWindow>(AppContext::kLogin)) {
        if (login->codeField()->text() == code)
            login->setSite(code, m_record.name());
    }
    return true;
}

// The reload brings back the stored values, so all typing since the last load is lost.
void SiteInfoWindow::cancel()
{
    if (m_state == State::Browse)
        return;
    if (m_app.prompt().question(kCaption, cancelQuestion()) != Answer::Yes)
        return;
    setState(State::Browse);
    reloadCurrent();
}

// In Browse nothing is pending, so this returns true without asking. A Yes throws the typing away
// by reloading.
bool SiteInfoWindow::requestClose()
{
    if (m_state == State::Browse)
        return true;
    if (m_app.prompt().question(kCaption, closeQuestion()) != Answer::Yes)
        return false;
    setState(State::Browse);
    reloadCurrent();
    return true;
}

// The window's close button goes through the same question as "KAPAT", and a No keeps the window
// open.
void SiteInfoWindow::closeEvent(QCloseEvent *event)
{
    if (requestClose())
        event->accept();
    else
        event->ignore();
}

} // namespace dalvira
