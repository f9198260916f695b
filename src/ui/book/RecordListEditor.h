#pragma once

#include "common/Prompt.h"
#include "common/Result.h"
#include "session/AppContext.h"

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <optional>

namespace dalvira {

// The editing of a small reference table on a screen: the fields show the current row of a
// read-only list; typing marks an edit, leaving the row or "SAKLA" stores it, "YENİ" starts a
// new row, "VAZGEÇ" drops the typing and "SİL" asks before it removes the row. The fields and
// the list's columns show the same texts of a record, in the same order.
//
// What differs between the tables comes in through Hooks; the screen owns the widgets and
// keeps its own commands, which call these.
template <class Record> class RecordListEditor
{
public:
    struct Hooks
    {
        std::function<QList<Record>()> load; // may throw OperationError
        std::function<Result(Record &)> store;
        std::function<Result(const Record &)> remove;
        std::function<qint64(const Record &)> key;
        std::function<QStringList(const Record &)> texts;
        std::function<void(Record &, const QStringList &)> setTexts;
        std::function<QString(const Record &)> deleteQuestion;
        // Asked before a changed or new record is stored; false keeps the typing (optional).
        std::function<bool(const std::optional<Record> &stored, const Record &typed)> confirm;
        // After a record was stored or removed (optional).
        std::function<void()> changed;
    };

    RecordListEditor(AppContext &app, QWidget *screen, QList<QLineEdit *> fields,
                     QTableWidget *list, Hooks hooks)
        : m_app(app), m_screen(screen), m_fields(std::move(fields)), m_list(list),
          m_hooks(std::move(hooks))
    {
        for (QLineEdit *field : m_fields)
            QObject::connect(field, &QLineEdit::textEdited, screen, [this] { m_edited = true; });
        QObject::connect(m_list, &QTableWidget::itemSelectionChanged, screen, [this] {
            if (!m_filling)
                rowChosen();
        });
    }

    bool hasPendingChange() const { return m_inserting || m_edited; }

    std::optional<Record> current() const
    {
        if (m_inserting || m_current < 0 || m_current >= m_records.size())
            return std::nullopt;
        return m_records.at(m_current);
    }

    // Reads the table again; keeps the record with this key current when it is still there.
    bool reload(qint64 currentKey)
    {
        QList<Record> records;
        try {
            records = m_hooks.load();
        } catch (const OperationError &e) {
            m_app.prompt().error(kCaption, e.message());
            return false;
        }
        m_records = records;
        m_inserting = false;
        m_edited = false;
        m_current = m_records.isEmpty() ? -1 : 0;
        for (int i = 0; i < m_records.size(); ++i) {
            if (m_hooks.key(m_records[i]) == currentKey)
                m_current = i;
        }
        m_filling = true;
        m_list->clearSelection();
        m_list->setRowCount(int(m_records.size()));
        for (int i = 0; i < m_records.size(); ++i) {
            const QStringList texts = m_hooks.texts(m_records[i]);
            for (int c = 0; c < texts.size(); ++c)
                m_list->setItem(i, c, new QTableWidgetItem(texts[c]));
        }
        m_filling = false;
        selectCurrentRow();
        if (m_current >= 0)
            m_list->scrollToItem(m_list->item(m_current, 0));
        showRecord();
        return true;
    }

    bool store()
    {
        if (!hasPendingChange())
            return true;
        if (m_inserting && !m_edited) {
            // A new row with nothing typed: no blank row is added.
            discard();
            return true;
        }
        // With no row to show (an empty list) the fields take a new record, as "YENİ" does.
        const std::optional<Record> stored = m_inserting ? std::nullopt : current();
        if (!stored && !m_inserting && fieldsBlank()) {
            m_edited = false; // typed and erased again: nothing to add
            return true;
        }
        if (!m_app.checkSiteWrite(m_screen))
            return false;
        Record record = stored.value_or(Record{});
        QStringList texts;
        for (const QLineEdit *field : m_fields)
            texts.append(field->text());
        m_hooks.setTexts(record, texts);
        if (m_hooks.confirm && !m_hooks.confirm(stored, record))
            return false;
        if (const Result r = m_hooks.store(record); !r) {
            m_app.prompt().error(kCaption, r.message());
            return false;
        }
        reload(m_hooks.key(record));
        if (m_hooks.changed)
            m_hooks.changed();
        return true;
    }

    bool startNew()
    {
        if (!store())
            return false;
        m_filling = true;
        m_list->clearSelection();
        m_filling = false;
        m_inserting = true;
        m_edited = false;
        for (QLineEdit *field : m_fields)
            field->clear();
        m_fields.first()->setFocus();
        return true;
    }

    void discard()
    {
        m_inserting = false;
        selectCurrentRow();
        showRecord();
    }

    bool removeCurrent()
    {
        if (m_inserting) { // a row not stored yet is simply dropped
            discard();
            return false;
        }
        const std::optional<Record> record = current();
        if (!record || !m_app.checkSiteWrite(m_screen))
            return false;
        if (m_app.prompt().question(kCaption, m_hooks.deleteQuestion(*record),
                                    QuestionButtons::YesNoCancel) != Answer::Yes)
            return false;
        if (const Result r = m_hooks.remove(*record); !r) {
            m_app.prompt().error(kCaption, r.message());
            return false;
        }
        const qint64 next = m_current + 1 < m_records.size() ? m_hooks.key(m_records[m_current + 1])
                            : m_current > 0                  ? m_hooks.key(m_records[m_current - 1])
                                                             : 0;
        reload(next);
        if (m_hooks.changed)
            m_hooks.changed();
        return true;
    }

    // Forgets the rows and the typing without reading anything.
    void drop()
    {
        m_records.clear();
        m_current = -1;
        m_inserting = false;
        m_filling = true;
        m_list->clearSelection();
        m_list->setRowCount(0);
        m_filling = false;
        showRecord();
    }

private:
    bool fieldsBlank() const
    {
        for (const QLineEdit *field : m_fields) {
            if (!field->text().isEmpty())
                return false;
        }
        return true;
    }

    void selectCurrentRow()
    {
        m_filling = true;
        m_list->clearSelection();
        if (!m_inserting && m_current >= 0 && m_current < m_records.size())
            m_list->setCurrentCell(m_current, qMax(0, m_list->currentColumn()));
        m_filling = false;
    }

    void showRecord()
    {
        const std::optional<Record> record = current();
        const QStringList texts = record ? m_hooks.texts(*record) : QStringList();
        for (int i = 0; i < m_fields.size(); ++i)
            m_fields[i]->setText(texts.value(i));
        m_edited = false;
    }

    void rowChosen()
    {
        const QList<QTableWidgetItem *> selected = m_list->selectedItems();
        const int row = selected.isEmpty() ? -1 : selected.first()->row();
        if (row < 0 || (row == m_current && !m_inserting))
            return;
        // Leaving a record stores what was typed; when that fails the user stays on the
        // record with the typing intact.
        if (hasPendingChange()) {
            const qint64 wanted = m_hooks.key(m_records.value(row));
            if (!store()) {
                selectCurrentRow();
                return;
            }
            for (int i = 0; i < m_records.size(); ++i) {
                if (m_hooks.key(m_records[i]) == wanted)
                    m_current = i;
            }
            selectCurrentRow();
        } else {
            m_current = row;
        }
        showRecord();
    }

    AppContext &m_app;
    QWidget *m_screen;
    QList<QLineEdit *> m_fields;
    QTableWidget *m_list;
    Hooks m_hooks;
    QList<Record> m_records;
    int m_current = -1;
    bool m_inserting = false;
    bool m_edited = false;
    bool m_filling = false;
};

} // namespace dalvira
