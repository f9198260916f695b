#include "common/GuardedApplication.h"

#include "common/Prompt.h"
#include "common/Result.h"

#include <QTimer>
#include <exception>

namespace dalvira {

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

QString GuardedApplication::unexpectedFailureMessage(const QString &reason)
{
    return QStringLiteral("Beklenmeyen bir hata oluştu; işlem tamamlanamadı!") +
           QStringLiteral("\n\r") + reason;
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // An exception must never travel through Qt's own frames: that ends the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (const OperationCancelled &) {
        // The user stopped it; there is nothing to say.
    } catch (const OperationError &error) {
        report(error.message());
    } catch (const std::exception &error) {
        report(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        report(QStringLiteral("bilinmeyen hata"));
    }
    return false;
}

void GuardedApplication::report(const QString &reason)
{
    // A message box opened inside the failed event (a paint, a key press half handled) would
    // run a nested loop there; it waits for the next turn. The same fault repeated by every
    // following event is said once.
    const QString message = unexpectedFailureMessage(reason);
    if (m_pending.contains(message))
        return;
    m_pending.append(message);
    if (m_pending.size() == 1)
        QTimer::singleShot(0, this, &GuardedApplication::showPending);
}

void GuardedApplication::showPending()
{
    Prompt &prompt = m_prompt ? *m_prompt : appPrompt();
    while (!m_pending.isEmpty()) {
        prompt.error(kProgramCaption, m_pending.first());
        m_pending.removeFirst();
    }
}

} // namespace dalvira
