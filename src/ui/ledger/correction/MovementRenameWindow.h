#pragma once

#include "common/SiteBound.h"
#include "ledger/correction/MovementRename.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QRadioButton;

namespace dalvira {

class AppContext;

// "Tolvek Dalvira - Üye isim değişikliği": the statement's movements carrying the current row's
// name are moved to another holder of the flat. Only the movements the statement lists change.
class MovementRenameWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("uyeIsimDegisikligi");

    explicit MovementRenameWindow(AppContext &app, QWidget *parent = nullptr);

    // Prepares the options from the flat's record and shows the screen. Nothing happens when
    // the flat is not in the register. listed are the statement's movements (cid).
    bool open(int flatNumber, const QString &oldName, const QList<qint64> &listed);
    // Called after a rename that was carried out (the statement reopens its list).
    std::function<void()> renamed;

    void dropSiteState() override;

    // "DEĞİŞTİR"; true when the movements were renamed.
    bool rename();
    // "KAPAT", and the screen losing the focus: reset and hide.
    void closeScreen();

    QRadioButton *option(int index) const { return m_options[index]; }
    QString heading() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void reset();

    AppContext &m_app;
    QLabel *m_heading = nullptr;
    QRadioButton *m_options[4] = {};
    RenameCandidates m_names;
    QString m_oldName;
    QList<qint64> m_listed;
    bool m_asking = false;
};

} // namespace dalvira
