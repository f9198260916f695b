#pragma once

#include "flats/FlatListRow.h"
#include "flats/FlatRecord.h"
#include "flats/FlatRegister.h"

#include <QHash>
#include <QLabel>
#include <QObject>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dalvira {

class Prompt;

// A photo of the flat record: shows the picture, a double click offers a file.
class FlatPhotoLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The fields of the flat record's two data pages, "Güncel Daire Bilgileri" and "Eski Sahibi
// Oturan", and its remarks: shows a flat, reads it back, turns first letters into capitals
// while typing. Enter goes down the owner's column, then down the resident's. The commands on
// the pages (navigation, the former holders' statements, a photo's file) are passed on to the
// window as signals.
class FlatRecordForm : public QObject
{
    Q_OBJECT
public:
    FlatRecordForm(Prompt &prompt, QObject *parent = nullptr);

    // The widgets the window places: the two pages and the remarks beside the commands.
    QWidget *currentPage() const { return m_currentPage; }
    QWidget *formerPage() const { return m_formerPage; }
    QPlainTextEdit *remarksField() const { return m_remarks; }

    // Shows every column of the flat and its photos; showing never counts as an edit.
    void display(const FlatRecord &flat);
    // The flat as typed: base with the fields' values over it. False when a date field holds
    // no calendar date (reported, focus put there).
    [[nodiscard]] bool collect(const FlatRecord &base, FlatRecord &flat);
    void showPhoto(const QString &column, const QByteArray &bytes);
    bool hasPhoto(const QString &column) const { return m_photos.contains(column); }
    // The owner's first name, where a new flat is typed.
    void focusFirstField();

    QWidget *field(const QString &column) const { return m_fields.value(column); }
    QLineEdit *lineField(const QString &column) const;
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }
    QCheckBox *capitalsBox() const { return m_capitals; }
    QCheckBox *identityCheckBox() const { return m_identityCheck; }

signals:
    // The user changed a field.
    void edited();
    void navigationWanted(FlatRegister::Move move);
    void statementWanted(FlatStatementRequest::Kind kind);
    void photoWanted(const QString &column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildCurrentPage();
    QWidget *buildFormerPage();
    QWidget *navigationBar();
    // A field of the column, of the kind the flat record gives it: text of at most maxLength
    // characters, an amount, a date, or a number of at most maxLength digits.
    QWidget *addField(const QString &column, int maxLength = 0, bool capitals = false);
    QLineEdit *addLine(const QString &column, int maxLength, bool capitals = false);
    QLineEdit *addMirror(const QString &column);
    QLineEdit *addPhone(const QString &column);
    QPlainTextEdit *addMemo(const QString &column);
    FlatPhotoLabel *addPhoto(const QString &column);
    void typeInCapitals(QWidget *field);
    void fieldEdited();

    Prompt &m_prompt;
    bool m_loading = false;
    QWidget *m_currentPage = nullptr;
    QWidget *m_formerPage = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
    QHash<QString, QWidget *> m_fields;
    QHash<QString, QList<QLineEdit *>> m_mirrors;
    QHash<QString, FlatPhotoLabel *> m_photos;
    QList<QWidget *> m_capitalFields;
    QHash<QString, QPushButton *> m_buttons;
    QCheckBox *m_capitals = nullptr;
    QCheckBox *m_identityCheck = nullptr;
};

} // namespace dalvira
