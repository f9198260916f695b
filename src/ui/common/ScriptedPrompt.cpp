/*
 * Stands in for the user's answers in tests. Each question takes the next answer from a first-in,
 * first-out queue, and every message of any kind is recorded in order. A question that finds no
 * usable answer is logged as a problem and refused, so unexpected() and problems() can report it.
 * clear() empties the queue, the record and the problems together.
 */
#include "ScriptedPrompt.h"

#include <QtDebug>

namespace dalvira {

void ScriptedPrompt::enqueue(Answer answer, const QString &expectedText)
{
    m_queue.append({answer, expectedText});
}

QString ScriptedPrompt::lastText() const
{
    return m_shown.isEmpty() ? QString() : m_shown.last().text;
}

void ScriptedPrompt::clear()
{
    m_queue.clear();
    m_shown.clear();
    m_problems.clear();
}

Answer ScriptedPrompt::question(const QString &caption, const QString &text,
                                QuestionButtons buttons, Answer, MessageKind icon)
{
    // Example: a Yes/No question is refused with No, and a Yes/No/Cancel question with Cancel.
    const Answer refusal = buttons == QuestionButtons::YesNoCancel ? Answer::Cancel : Answer::No;
    Answer answer = refusal;
    // The size is taken before the checks so that only a problem added by this call is logged
    // below.
    const auto problemsBefore = m_problems.size();
    if (m_queue.isEmpty()) {
        m_problems.append(QStringLiteral("question without a scripted answer: ") + text);
    } else {
        // The entry is used up even when it is rejected. With "Delete" queued, a question "Save?"
        // is refused, logged, and leaves the queue empty.
        const Scripted next = m_queue.takeFirst();
        if (!next.expectedText.isEmpty() && !text.contains(next.expectedText)) {
            m_problems.append(QStringLiteral("question \"%1\" asked where \"%2\" was expected")
                                  .arg(text, next.expectedText));
        } else if (next.answer == Answer::Cancel && buttons != QuestionButtons::YesNoCancel) {
            m_problems.append(QStringLiteral("Cancel scripted for a Yes/No question: ") + text);
        } else {
            answer = next.answer;
        }
    }
    if (m_problems.size() != problemsBefore)
        qWarning().noquote() << "ScriptedPrompt:" << m_problems.last();
    // Every question is recorded with the answer it actually returned, whether scripted or a
    // refusal; the default answer is ignored.
    m_shown.append({MessageKind::Question, caption, text, answer, icon});
    return answer;
}

void ScriptedPrompt::information(const QString &caption, const QString &text)
{
    // Questions alone fill answer and icon, so entries for the other kinds keep the defaults No
    // and Question.
    m_shown.append({MessageKind::Information, caption, text});
}

void ScriptedPrompt::warning(const QString &caption, const QString &text)
{
    m_shown.append({MessageKind::Warning, caption, text});
}

void ScriptedPrompt::error(const QString &caption, const QString &text)
{
    m_shown.append({MessageKind::Error, caption, text});
}

} // namespace dalvira
