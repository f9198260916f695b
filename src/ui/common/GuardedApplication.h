#pragma once

#include <QApplication>
#include <QStringList>

namespace dalvira {

class Prompt;

// The program's application object with the last safety net: an exception that escapes an
// event handler or a slot (a fault no screen expected) is caught at the event's delivery, its
// event is dropped, and the message is shown once the current event is over, so the program
// goes on instead of ending. Screens still handle their own failures; this is for the rest.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Where the message goes: the program's message boxes (appPrompt) unless set.
    void setPrompt(Prompt *prompt) { m_prompt = prompt; }

    static QString unexpectedFailureMessage(const QString &reason);

private:
    void report(const QString &reason);
    void showPending();

    Prompt *m_prompt = nullptr;
    QStringList m_pending;
};

} // namespace dalvira
