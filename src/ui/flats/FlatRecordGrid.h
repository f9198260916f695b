#pragma once

#include "common/Result.h"
#include "flats/FlatRecordGridModel.h"

#include <QWidget>

class QAction;
class QTableView;

namespace dalvira {

class AppContext;
struct GridColumnLayout;

// The list of all flats beside the flat record, "DAİRE LİSTESİ": its restrictions and order,
// the column layout kept in "OzlukAyar.ini", and the flat the user chooses in it (a double
// click, Enter or "Detayına Bak").
class FlatRecordGrid : public QWidget
{
    Q_OBJECT
public:
    explicit FlatRecordGrid(AppContext &app, QWidget *parent = nullptr);

    // Rereads the flats and selects the row of hid again; false after showing a failed read's
    // message (the rows shown before stay).
    [[nodiscard]] bool reload(qint64 hid);
    void setRestrictions(const FlatRecordGridModel::Restrictions &restrictions);
    // Selects the row of hid, the flat the record shows; none when the list does not show it.
    void selectFlat(qint64 hid);
    void clearSelection();
    // "ÜYE ARA": the flat of the next row after the selected one whose names hold the text;
    // 0 when none does.
    qint64 findNextMember(const QString &text) const;
    // A click on a column title: ordered by that column, the direction alternating with every
    // click on this list or the flat list.
    void sortByColumn(int column);

    // The layout of "OzlukAyar.ini" when the file exists (opening from the main menu).
    void readColumnLayout();
    // "Tablo Görünüm Ayarları Sakla".
    Result saveColumnLayout() const;

    QTableView *view() const { return m_view; }
    const FlatRecordGridModel *model() const { return m_model; }
    QAction *removeBlanksAction() const { return m_removeBlanks; }

signals:
    void flatChosen(qint64 hid);
    void refreshWanted();      // "Yenile" of the context menu
    void removeBlanksWanted(); // "Fazla Boşluk Sil"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseCurrentRow();
    void applyColumnLayout(const QList<GridColumnLayout> &layout);
    QList<GridColumnLayout> defaultColumnLayout() const;
    QList<GridColumnLayout> currentColumnLayout() const;

    AppContext &m_app;
    FlatRecordGridModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QAction *m_removeBlanks = nullptr;
    qint64 m_shown = 0; // kept selected when the list is read again
};

} // namespace dalvira
