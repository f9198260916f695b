/*
 * Shows and edits the program password and the master password kept in the storage's genel
 * database. open() reloads both fields from storage. store() saves only the fields the user has
 * typed into, which two flags track through textEdited. Hiding the window, or turning to another
 * window while no modal box is up, reloads the fields and throws unsaved typing away.
 */
#include "session/PasswordWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/Prompt.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"
#include "session/Passwords.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalvira {

PasswordWindow::PasswordWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(AppContext::kPasswords);
    setWindowTitle(QStringLiteral("Tolvek Site/Apartman Şifre Girişi"));
    m_program = new QLineEdit(this);
    m_program->setObjectName(QStringLiteral("programPassword"));
    m_master = new QLineEdit(this);
    m_master->setObjectName(QStringLiteral("masterPassword"));
    for (QLineEdit *f : {m_program, m_master}) {
        f->setMaxLength(16);
        // PasswordEchoOnEdit shows the characters only while the field is being edited and masks
        // them otherwise.
        f->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    }
    auto *grid = new QGridLayout;
    auto label = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Program Giriş Şifresi")), 0, 0);
    grid->addWidget(m_program, 0, 1);
    grid->addWidget(label(QStringLiteral("Program Master Şifresi")), 1, 0);
    grid->addWidget(m_master, 1, 1);
    auto *note = new QLabel(QStringLiteral("Master şifreyi değiştirdiyseniz unutmayınız! Aksi "
                                           "Halde bilgileriniz bloke olacaktır."),
                            this);
    note->setWordWrap(true);
    m_store = new QPushButton(QStringLiteral("SAKLA"), this);
    m_store->setAutoDefault(false);
    m_store->setMinimumHeight(30);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(m_store, 0, Qt::AlignRight);
    // textEdited fires only for user typing, so the setText calls in discard never mark a field as
    // changed.
    connect(m_program, &QLineEdit::textEdited, this, [this] { m_programChanged = true; });
    connect(m_master, &QLineEdit::textEdited, this, [this] { m_masterChanged = true; });
    connect(m_store, &QPushButton::clicked, this, [this] { store(); });
    installEnterMovesFocus(this);
    setMinimumWidth(420);
}

Result PasswordWindow::discard()
{
    // The flags are cleared first. Even when storage is closed or the read fails, nothing typed
    // earlier is saved by a later store().
    m_programChanged = m_masterChanged = false;
    // A closed genel database leaves the fields as they are and counts as success.
    if (!m_app.storage().genel().isOpen())
        return Result::success();
    try {
        // A password that has never been stored shows as an empty field.
        m_program->setText(storedProgramPassword(m_app.storage().genel()).value_or(QString()));
        m_master->setText(storedMasterPassword(m_app.storage().genel()).value_or(QString()));
    } catch (const OperationError &e) {
        return Result::failure(e.message());
    }
    return Result::success();
}

void PasswordWindow::open()
{
    if (Result r = discard(); !r) {
        m_app.prompt().error(kCaption, r.message());
        return;
    }
    show();
    centreOnScreen(this);
    raise();
    activateWindow();
}

bool PasswordWindow::store()
{
    // With nothing typed, store returns true without writing. A field not typed into goes to
    // savePasswords as nullopt, so its stored value is left alone.
    if (!m_programChanged && !m_masterChanged)
        return true;
    const Result r =
        savePasswords(m_app.storage().genel(),
                      m_programChanged ? std::optional<QString>(m_program->text()) : std::nullopt,
                      m_masterChanged ? std::optional<QString>(m_master->text()) : std::nullopt);
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The flags are cleared only after a successful save, so a retry after a failure saves the
    // same fields.
    m_programChanged = m_masterChanged = false;
    return true;
}

void PasswordWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    (void)discard(); // nobody is looking; open() reads them again and says why it could not
}

void PasswordWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Typing is thrown away when the user turns to another window, not to our own message.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        !QApplication::activeModalWidget())
        (void)discard(); // the user has turned away; open() says why it could not read them
}

} // namespace dalvira
