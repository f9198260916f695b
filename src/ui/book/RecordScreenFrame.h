#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace dalvira {

class AppContext;

// The widgets of a reference-table screen (transaction types, stock types), laid out alike:
// a heading, the fields with their captions, the read-only list below them, the command column
// on the right and the site status bar at the bottom.
class RecordScreenFrame
{
public:
    struct Field
    {
        QString caption;
        QString objectName;
        int maxLength;
        bool wide = false; // takes the room of the second column too
    };
    struct Command
    {
        QString caption; // empty: the gap that pushes the commands after it to the bottom
        std::function<void()> run;
    };

    RecordScreenFrame(QWidget *screen, const QString &heading, const QList<Field> &fields,
                      const QString &listName, const QStringList &columns,
                      const QList<Command> &commands, int buttonWidth);

    // "YARDIM": the help topic, when its file is in the program folder.
    static Command help(AppContext &app, const QString &topic);

    const QList<QLineEdit *> &fields() const { return m_fields; }
    QTableWidget *list() const { return m_list; }
    QPushButton *button(const QString &caption) const;

private:
    QList<QLineEdit *> m_fields;
    QTableWidget *m_list;
    QList<QPushButton *> m_buttons;
};

} // namespace dalvira
