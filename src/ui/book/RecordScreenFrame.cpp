/*
 * Builds the shared layout of a reference-table screen onto the given widget and keeps what the
 * screen needs afterwards: the line edits in field order, the list and the buttons. Every widget
 * is parented to the screen and the outer layout is installed on it. Commands with an empty
 * caption become stretch rather than buttons, so button lookup cannot find them.
 */
#include "book/RecordScreenFrame.h"

#include "common/GridStyle.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"
#include "storage/ProgramFolder.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

RecordScreenFrame::RecordScreenFrame(QWidget *screen, const QString &heading,
                                     const QList<Field> &fields, const QString &listName,
                                     const QStringList &columns, const QList<Command> &commands,
                                     int buttonWidth)
{
    auto *title = new QLabel(heading, screen);
    QFont hf = title->font();
    hf.setBold(true);
    // The heading is 1.4 times the inherited point size; for example, 9 pt becomes 12.6 pt.
    hf.setPointSizeF(hf.pointSizeF() * 1.4);
    title->setFont(hf);

    auto *grid = new QGridLayout;
    for (int row = 0; row < fields.size(); ++row) {
        const Field &f = fields[row];
        auto *label = new QLabel(f.caption, screen);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *edit = new QLineEdit(screen);
        edit->setObjectName(f.objectName);
        edit->setMaxLength(f.maxLength);
        grid->addWidget(label, row, 0);
        // A wide field spans columns 1 and 2. With stretch factors 1 and 3 it gets about four
        // times the room of a narrow field.
        grid->addWidget(edit, row, 1, 1, f.wide ? 2 : 1);
        m_fields.append(edit);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 3);

    m_list = new QTableWidget(0, int(columns.size()), screen);
    m_list->setObjectName(listName);
    m_list->setHorizontalHeaderLabels(columns);
    // The list is display only; editing happens in the fields above it.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 90);
    applyGridStyle(m_list);

    auto *column = new QVBoxLayout;
    for (const Command &c : commands) {
        if (c.caption.isEmpty()) {
            column->addStretch();
            continue;
        }
        auto *b = new QPushButton(c.caption, screen);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        b->setMinimumWidth(buttonWidth);
        // Clicks run the command with the screen as context object, so the connection ends when
        // the screen is destroyed.
        QObject::connect(b, &QPushButton::clicked, screen, c.run);
        column->addWidget(b);
        m_buttons.append(b);
    }

    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addLayout(grid);
    left->addWidget(m_list, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(column);
    auto *layout = new QVBoxLayout(screen);
    layout->addLayout(body, 1);
    layout->addWidget(new SiteStatusBar(screen));
}

RecordScreenFrame::Command RecordScreenFrame::help(AppContext &app, const QString &topic)
{
    // The topic is captured by value and app by reference, so the command must not outlive the
    // AppContext. The file check runs on each click, so a help file added later is found.
    return {QStringLiteral("YARDIM"), [&app, topic] {
                if (QFileInfo::exists(GetPathPath() + topic))
                    app.showHelp(topic);
            }};
}

QPushButton *RecordScreenFrame::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons) {
        // Buttons are matched by caption text; the first match wins, and an unknown caption gives
        // nullptr.
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

} // namespace dalvira
