/*
 * Gives grid cell editors shared key handling. Enter and Escape both commit the cell and close the
 * editor. A printable key that the subclass's acceptsKey rejects is dropped. maskedDateText treats
 * a mask with no digit as an empty cell.
 */
#include "common/EntryCellDelegate.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace dalvira {

QString EntryCellDelegate::maskedDateText(const QString &text)
{
    static const QRegularExpression digit(QStringLiteral("\\d"));
    return text.contains(digit) ? text : QString();
}

bool EntryCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Escape commits too, so typed text is kept; enterPressed runs before the commit and
        // onEnter only after the editor is closed.
        if (enter || key->key() == Qt::Key_Escape) {
            if (enter)
                enterPressed(editor);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (enter && onEnter)
                onEnter();
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !acceptsKey(editor, text.at(0)))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace dalvira
