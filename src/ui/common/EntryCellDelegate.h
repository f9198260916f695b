#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace dalvira {

// The keys every entry grid's cell editors share: Enter hands the cell to the model and moves
// on through onEnter, Escape leaves the cell with what was typed in it (never throwing it away),
// and a printable key the column does not take is dropped.
class EntryCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<void()> onEnter;

    // A masked date with no digit in it is an empty cell.
    static QString maskedDateText(const QString &text);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    // Whether the cell being edited in editor takes key.
    virtual bool acceptsKey(QWidget *editor, QChar key) const = 0;
    // Called before Enter hands the cell over.
    virtual void enterPressed(QWidget *) const {}
};

} // namespace dalvira
