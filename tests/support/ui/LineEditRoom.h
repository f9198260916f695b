#pragma once

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace dalvira::test {

// The width a line edit has for its text as it is laid out now: its contents rectangle less
// the two pixels QLineEdit keeps free on each side. Text wider than this scrolls out of sight.
inline int lineEditTextRoom(const QLineEdit *edit)
{
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
}

} // namespace dalvira::test
