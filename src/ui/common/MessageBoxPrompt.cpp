/*
 * Implements Prompt with modal QMessageBox dialogs. Each call builds a box over the given parent
 * or the active window, converts the text with messageDisplayText, gives the standard buttons
 * Turkish texts and runs it with exec. question maps the pressed button back to an Answer.
 * installTurkishTranslation loads Qt's own Turkish dialog texts.
 */
#include "MessageBoxPrompt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace dalvira {

namespace {

void setTurkishButtonTexts(QMessageBox &box)
{
    const struct
    {
        QMessageBox::StandardButton button;
        const char *text;
    } texts[] = {{QMessageBox::Yes, "Evet"},
                 {QMessageBox::No, "Hayır"},
                 {QMessageBox::Cancel, "İptal"},
                 {QMessageBox::Ok, "Tamam"}};
    for (const auto &t : texts) {
        // Only buttons the box actually has are renamed; button() gives null for the rest.
        if (QAbstractButton *b = box.button(t.button))
            b->setText(QString::fromUtf8(t.text));
    }
}

QMessageBox::Icon boxIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::Question;
}

QMessageBox::StandardButton toButton(Answer answer)
{
    switch (answer) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::No;
}

} // namespace

MessageBoxPrompt::MessageBoxPrompt(QWidget *parent) : m_parent(parent) {}

QWidget *MessageBoxPrompt::boxParent() const
{
    // QPointer becomes null once the parent is deleted, and a box then goes over the active window
    // instead.
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

Answer MessageBoxPrompt::question(const QString &caption, const QString &text,
                                  QuestionButtons buttons, Answer defaultAnswer, MessageKind icon)
{
    const bool withCancel = buttons == QuestionButtons::YesNoCancel;
    QMessageBox box(boxIcon(icon), caption, messageDisplayText(text),
                    withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                               : QMessageBox::Yes | QMessageBox::No,
                    boxParent());
    setTurkishButtonTexts(box);
    // A Cancel default is set only when a Cancel button exists; a Yes/No box would otherwise be
    // given a button it lacks.
    if (defaultAnswer != Answer::Cancel || withCancel)
        box.setDefaultButton(toButton(defaultAnswer));
    // Escape and the window's close button answer No (or Cancel when offered).
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    if (clicked == QMessageBox::Yes)
        return Answer::Yes;
    if (clicked == QMessageBox::Cancel)
        return Answer::Cancel;
    // Any other result counts as Cancel when Cancel is offered and as No otherwise; pressing
    // Escape reports the escape button set above.
    return withCancel && clicked != QMessageBox::No ? Answer::Cancel : Answer::No;
}

// Shared by information, warning and error, which differ only in icon; each box has one OK button.
static void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                        const QString &text)
{
    QMessageBox box(icon, caption, messageDisplayText(text), QMessageBox::Ok, parent);
    setTurkishButtonTexts(box);
    box.exec();
}

void MessageBoxPrompt::information(const QString &caption, const QString &text)
{
    showMessage(boxParent(), QMessageBox::Information, caption, text);
}

void MessageBoxPrompt::warning(const QString &caption, const QString &text)
{
    showMessage(boxParent(), QMessageBox::Warning, caption, text);
}

void MessageBoxPrompt::error(const QString &caption, const QString &text)
{
    showMessage(boxParent(), QMessageBox::Critical, caption, text);
}

bool installTurkishTranslation(QApplication &app)
{
    // The translator is parented to app so it lives as long as the application; when loading fails
    // it is deleted at once and false is returned.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_tr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace dalvira
