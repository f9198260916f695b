#pragma once

#include "balances/sms/SmsList.h"
#include "balances/sms/SmsSettings.h"
#include "common/SiteBound.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dalvira {

class AmountEdit;
class AppContext;

// "Tolvek Dalvira - SMS Raporu" (TSMSF): one message per flat in debt, in a spreadsheet that
// another tool sends. The texts and amounts are kept in "SMSAciklama.sms"; the flats and
// their balances come from the balance list's "Genel Daire Raporu" with its current settings.
class SmsListWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("SMSF");

    explicit SmsListWindow(AppContext &app, QWidget *parent = nullptr);

    // Opens a written sheet; tests replace it.
    std::function<Result(const QString &path)> openExportFile;
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }

    // "SMS RAPORU" on the balance list: shown (restored when minimised), the settings file
    // loaded.
    void open();
    // "SMS EXCEL RAPORU OLUŞTUR": the settings saved, the list built with the balance list's
    // settings, written and opened. The written file's path, empty when nothing was written.
    QString createReport();
    // "Açıklama Sakla" and "Açıklama Yükle"; false (after the message) when the file could not
    // be written or read.
    bool saveSettings();
    bool loadSettings();

    SmsSettings settings() const;
    void setSettings(const SmsSettings &settings);
    SmsAddressee addressee() const;

    // The three lines of "Genel Borçlu Açıklama" (0) or "TL Üzerindeki Borçlu Açıklama" (1).
    QLineEdit *textLine(int text, int line) const;
    AmountEdit *thresholdField() const { return m_threshold; }
    AmountEdit *minimumField() const { return m_minimum; }
    QRadioButton *addresseeChoice(SmsAddressee addressee) const;
    QPushButton *button(const QString &caption) const;

    // The texts belong to the program folder, not to a site: there is nothing to forget.
    void dropSiteState() override {}

private:
    void buildLayout();

    AppContext &m_app;
    QString m_exportFolder;
    QLineEdit *m_lines[2][SmsSettings::kTextLines] = {};
    AmountEdit *m_threshold = nullptr;
    AmountEdit *m_minimum = nullptr;
    QRadioButton *m_resident = nullptr;
    QRadioButton *m_owner = nullptr;
};

} // namespace dalvira
