#pragma once

#include "common/SiteBound.h"

#include <QHash>
#include <QModelIndex>
#include <QWidget>
#include <functional>

class QPushButton;
class QTableView;

namespace dalvira {

class AppContext;
class QuickFlatEntryModel;

// The quick flat entry "pershizliF": the flats of the site in one editable grid, flat-number
// order. A row typed into is stored when the cursor leaves it, when the screen is closed or
// hidden, or on "Detaylı Giriş"; a refused row keeps the cursor with the message.
class QuickFlatEntryWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("pershizliF");
    static inline const QString kHelpTopic = QStringLiteral("ydairehizligiris");
    static inline const QString kWindowCaption =
        QStringLiteral("Tolvek Dalvira Programı  Üye Hızlı Giriş");
    static inline const QString kHeading = QStringLiteral("SİTE/APARTMAN ÜYE HIZLI GİRİŞ LİSTESİ");
    static inline const QString kDeleteQuestion = QStringLiteral("Kayıt silinsin mi?");

    explicit QuickFlatEntryWindow(AppContext &app, QWidget *parent = nullptr);

    // Rereads the flats, puts the cursor on the flat with this key (the first row when none) and
    // shows the screen maximised. A row pending from before is stored first.
    void open(qint64 currentHid = 0);
    // Stores the row typed into, with the identity number warnings and the refusals shown.
    // False when it was refused (the row stays as typed).
    bool storePendingRow();
    void detailedEntry();     // "Detaylı Giriş"
    void closeScreen();       // "KAPAT"
    void insertRow();         // Insert: a new row at the cursor
    void deleteCurrentFlat(); // Ctrl+Delete, after the question
    // Enter (backwards: Shift+Enter) moves the cursor along the rows.
    void moveOnEnter(bool backwards);
    // Down on the last row: a new row at the end (not when that row is an untouched new one).
    void moveDownFromLastRow();

    // Shows the flat record with the flat of this key (0: none chosen).
    std::function<void(qint64 hid)> openFlatRecord;

    bool settlePendingEdit() override;
    void dropSiteState() override;

    QTableView *grid() const { return m_grid; }
    QuickFlatEntryModel *model() const { return m_model; }
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void currentRowChanged(const QModelIndex &current, const QModelIndex &previous);
    bool storeRow(int row);
    void setCurrentCell(int row, int column);

    AppContext &m_app;
    QuickFlatEntryModel *m_model;
    QTableView *m_grid;
    QHash<QString, QPushButton *> m_buttons;
    bool m_returning = false; // putting the cursor back on a refused row
    bool m_columnsFitted = false;
};

} // namespace dalvira
