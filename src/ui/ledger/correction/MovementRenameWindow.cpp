/*
 * Lets the user pick the holder to whom the statement's listed movements under the old name are
 * moved, from up to four names the flat's record yields. open loads the candidates and the
 * caller's movement ids. rename asks a Yes/No/Cancel question, writes through renameMovements, and
 * calls renamed only after a successful write. reset returns every field to placeholders before
 * each open, on close and when site state is dropped. changeEvent closes the screen when it loses
 * activation, unless m_asking marks a question the screen itself is showing.
 */
#include "ledger/correction/MovementRenameWindow.h"

#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Placeholder text for the heading and for options with no name; it can never become the new name,
// because rename takes the name from m_names, not from the button text.
const QString kEmpty = QStringLiteral("...");

} // namespace

MovementRenameWindow::MovementRenameWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Üye isim değişikliği"));
    setMinimumWidth(520);
    auto *title = new QLabel(QStringLiteral("Hareketlerdeki ismi değiştirme"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    title->setFont(big);
    m_heading = new QLabel(kEmpty, this);
    m_heading->setObjectName(QStringLiteral("baslik"));
    m_heading->setWordWrap(true);

    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addWidget(m_heading);
    // One radio button per slot of m_options, named secenek1 to secenek4; the buttons share this
    // parent, so checking one unchecks the others.
    for (int i = 0; i < 4; ++i) {
        m_options[i] = new QRadioButton(kEmpty, this);
        m_options[i]->setObjectName(QStringLiteral("secenek%1").arg(i + 1));
        main->addWidget(m_options[i]);
    }
    auto *buttons = new QHBoxLayout;
    auto *change = new QPushButton(QStringLiteral("DEĞİŞTİR"), this);
    change->setObjectName(QStringLiteral("degistir"));
    connect(change, &QPushButton::clicked, this, [this] { rename(); });
    auto *close = new QPushButton(QStringLiteral("KAPAT"), this);
    close->setObjectName(QStringLiteral("kapat"));
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(); });
    buttons->addStretch(1);
    buttons->addWidget(change);
    buttons->addWidget(close);
    main->addLayout(buttons);
    main->addWidget(new SiteStatusBar(this));
    reset();
}

bool MovementRenameWindow::open(int flatNumber, const QString &oldName, const QList<qint64> &listed)
{
    const ResultOf<std::optional<RenameCandidates>> names =
        renameCandidates(m_app.storage().ana(), flatNumber);
    // A failed lookup is reported. An empty result (the flat not being in the register) returns
    // false with no message and leaves the screen as it was.
    if (!names) {
        m_app.prompt().error(kCaption, names.message());
        return false;
    }
    if (!names.value())
        return false;
    reset();
    m_names = *names.value();
    m_oldName = oldName;
    m_listed = listed;
    m_heading->setText(renameHeading(oldName));
    bool first = true;
    // Empty names are hidden and the first non-empty one is preselected; if all four are empty,
    // the first option stays checked from reset but hidden, and rename then finds no name.
    for (int i = 0; i < 4; ++i) {
        const bool offered = !m_names[i].isEmpty();
        m_options[i]->setVisible(offered);
        m_options[i]->setText(offered ? m_names[i] : kEmpty);
        if (offered && first) {
            m_options[i]->setChecked(true);
            first = false;
        }
    }
    showCentred(this);
    raise();
    activateWindow();
    return true;
}

QString MovementRenameWindow::heading() const
{
    return m_heading->text();
}

bool MovementRenameWindow::rename()
{
    QString newName;
    // Only a checked option that is also visible counts, which excludes the hidden first option
    // that reset leaves checked.
    for (int i = 0; i < 4; ++i)
        if (m_options[i]->isChecked() && m_options[i]->isVisible())
            newName = m_names[i];
    if (m_listed.isEmpty() || m_oldName.isEmpty() || newName.isEmpty())
        return false;
    // The question and the messages are the screen's own: it stays while they show.
    m_asking = true;
    if (!m_app.checkSiteWrite(this)) {
        m_asking = false;
        return false;
    }
    // Answer::No is the default; No and Cancel both skip the write and return false without a
    // message.
    const Answer answer = m_app.prompt().question(kCaption, renameQuestion(m_oldName, newName),
                                                  QuestionButtons::YesNoCancel, Answer::No);
    Result r = Result::success();
    if (answer == Answer::Yes) {
        r = renameMovements(m_app.storage().ana(), m_listed, m_oldName, newName);
        if (!r)
            m_app.prompt().error(kCaption, r.message());
    }
    m_asking = false;
    if (answer != Answer::Yes || !r)
        return false;
    if (renamed)
        renamed();
    return true;
}

void MovementRenameWindow::closeScreen()
{
    reset();
    hide();
}

void MovementRenameWindow::changeEvent(QEvent *event)
{
    // Losing the focus to another window closes the screen, as KAPAT does; the question of
    // DEĞİŞTİR is this screen's own and does not.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !m_asking)
        closeScreen();
    QWidget::changeEvent(event);
}

// Only clears and re-checks the options; closeScreen hides the screen after calling it, while
// dropSiteState leaves it showing.
void MovementRenameWindow::reset()
{
    m_names = {};
    m_oldName.clear();
    m_listed.clear();
    m_heading->setText(kEmpty);
    for (QRadioButton *option : m_options) {
        option->setText(kEmpty);
        option->setVisible(true);
    }
    m_options[0]->setChecked(true);
}

void MovementRenameWindow::dropSiteState()
{
    reset();
}

} // namespace dalvira
