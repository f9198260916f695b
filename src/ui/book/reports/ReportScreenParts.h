#pragma once

#include <QBoxLayout>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;

namespace dalvira {

// The pieces the book's report screens share.

// A heading row added to layout: the listed name, large and bold, at the left ("baslik") and
// the period at the right ("raporTarihi").
struct ReportHeading
{
    QLabel *title = nullptr;
    QLabel *period = nullptr;
};
ReportHeading addReportHeading(QBoxLayout *layout, QWidget *parent);

// A read-only grid of whole rows with the program's row colours; the vertical header hidden.
QTableWidget *newReportGrid(QWidget *parent, const QString &name, const QStringList &captions);

// A button of the command column, named by its caption.
template <typename Slot>
QPushButton *addCommand(QBoxLayout *commands, QWidget *owner, const QString &caption, Slot slot)
{
    auto *button = new QPushButton(caption, owner);
    button->setObjectName(caption);
    QObject::connect(button, &QPushButton::clicked, owner, slot);
    commands->addWidget(button);
    return button;
}

} // namespace dalvira
