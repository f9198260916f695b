/*
 * Builds the SMS report window: two groups of text lines, a threshold and a minimum amount field,
 * and a resident/owner choice, which settings() gathers into an SmsSettings and setSettings()
 * writes back. open() and the load command refill the fields from the stored settings, and the
 * save command writes them out. createReport() saves first, takes the balance list window's
 * settings, builds the list from storage, writes it to a new export path and hands that path to
 * openExportFile. Failures are shown through the app's prompt and stop the step they happen in.
 */
#include "balances/sms/SmsListWindow.h"

#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "balances/sms/SmsSheet.h"
#include "common/AmountEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/TextHelpers.h"
#include "common/WaitWindow.h"
#include "common/WindowPlacement.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// An amount field's text as the file keeps it; an empty field stays empty.
void setAmountText(AmountEdit *field, const QString &text)
{
    // Whitespace-only text counts as empty, so a blank amount in the file leaves the field blank
    // rather than going through parseAmount.
    if (text.trimmed().isEmpty())
        field->clear();
    else
        field->setValue(parseAmount(text));
}

} // namespace

SmsListWindow::SmsListWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - SMS Raporu"));
    m_exportFolder = exportFolder();
    // createReport calls this only when it is set, so clearing openExportFile skips opening the
    // written file without skipping the write.
    openExportFile = [](const QString &path) { return openExport(path); };
    buildLayout();
    installEnterMovesFocus(this);
    // Runs after buildLayout because setSettings writes into the line edits and amount fields that
    // buildLayout creates.
    setSettings(SmsSettings{});
}

void SmsListWindow::buildLayout()
{
    auto *main = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    auto *fields = new QVBoxLayout;

    const auto lines = [this](int text, QWidget *box, QGridLayout *grid, int firstRow) {
        for (int i = 0; i < SmsSettings::kTextLines; ++i) {
            auto *line = new QLineEdit(box);
            line->setObjectName(QStringLiteral("aciklama%1_%2").arg(text + 1).arg(i + 1));
            line->setMinimumWidth(520);
            m_lines[text][i] = line;
            grid->addWidget(line, firstRow + i, 0, 1, 2);
        }
    };

    auto *general = new QGroupBox(QStringLiteral("Genel Borçlu Açıklama"), this);
    auto *generalGrid = new QGridLayout(general);
    lines(0, general, generalGrid, 0);
    fields->addWidget(general);

    // The threshold stands before the caption it completes: "1.000,00 TL Üzerindeki ...".
    auto *large = new QGroupBox(this);
    auto *largeGrid = new QGridLayout(large);
    m_threshold = new AmountEdit(large);
    m_threshold->setObjectName(QStringLiteral("esik"));
    m_threshold->setMaximumWidth(140);
    largeGrid->addWidget(m_threshold, 0, 0);
    largeGrid->addWidget(new QLabel(QStringLiteral("TL Üzerindeki Borçlu Açıklama"), large), 0, 1);
    largeGrid->setColumnStretch(1, 1);
    // Starts at grid row 1 because row 0 holds the threshold field and its caption.
    lines(1, large, largeGrid, 1);
    fields->addWidget(large);

    auto *minimumRow = new QHBoxLayout;
    m_minimum = new AmountEdit(this);
    m_minimum->setObjectName(QStringLiteral("enAz"));
    m_minimum->setMaximumWidth(140);
    minimumRow->addWidget(m_minimum);
    minimumRow->addWidget(
        new QLabel(QStringLiteral("TL Üzerindeki Borçlulara Gönder Sadece"), this));
    minimumRow->addStretch(1);
    fields->addLayout(minimumRow);

    auto *addressee = new QGroupBox(QStringLiteral("Gönderilecek Kişi"), this);
    auto *addresseeRow = new QHBoxLayout(addressee);
    m_resident = new QRadioButton(QStringLiteral("Dairede Oturan"), addressee);
    // The caption doubles as the object name, for both radio buttons.
    m_resident->setObjectName(m_resident->text());
    m_owner = new QRadioButton(QStringLiteral("Ev Sahibi"), addressee);
    m_owner->setObjectName(m_owner->text());
    // Both buttons share the group box, so they are exclusive; addressee() reports Resident until
    // the owner button is chosen.
    m_resident->setChecked(true);
    addresseeRow->addWidget(m_resident);
    addresseeRow->addWidget(m_owner);
    addresseeRow->addStretch(1);
    fields->addWidget(addressee);
    fields->addStretch(1);
    body->addLayout(fields, 1);

    auto *commands = new QVBoxLayout;
    // The object name is the caption, which button() later finds with findChild.
    const auto command = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(caption);
        b->setAutoDefault(false);
        b->setMinimumWidth(220);
        connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b);
        return b;
    };
    command(QStringLiteral("SMS EXCEL RAPORU OLUŞTUR"), [this] { createReport(); });
    command(QStringLiteral("Açıklama Sakla"), [this] { saveSettings(); });
    command(QStringLiteral("Açıklama Yükle"), [this] { loadSettings(); });
    commands->addStretch(1);
    // Only hides the window; its fields keep their contents for the next open().
    command(QStringLiteral("KAPAT"), [this] { hide(); });
    body->addLayout(commands);
    main->addLayout(body, 1);
    main->addWidget(new SiteStatusBar(this));
}

SmsSettings SmsListWindow::settings() const
{
    // The loop maps text 0 to generalText and text 1 to largeDebtText. The amounts are kept as the
    // fields' text, not parsed.
    SmsSettings s;
    for (int text = 0; text < 2; ++text) {
        QStringList &lines = text == 0 ? s.generalText : s.largeDebtText;
        for (int i = 0; i < SmsSettings::kTextLines; ++i)
            lines[i] = m_lines[text][i]->text();
    }
    s.threshold = m_threshold->text();
    s.minimumAmount = m_minimum->text();
    return s;
}

void SmsListWindow::setSettings(const SmsSettings &s)
{
    // lines.value(i) gives an empty string for a missing index, so a short list blanks the
    // remaining edits.
    for (int text = 0; text < 2; ++text) {
        const QStringList &lines = text == 0 ? s.generalText : s.largeDebtText;
        for (int i = 0; i < SmsSettings::kTextLines; ++i)
            m_lines[text][i]->setText(lines.value(i));
    }
    setAmountText(m_threshold, s.threshold);
    setAmountText(m_minimum, s.minimumAmount);
}

SmsAddressee SmsListWindow::addressee() const
{
    // Only a checked owner button gives Owner; any other state gives Resident.
    return m_owner->isChecked() ? SmsAddressee::Owner : SmsAddressee::Resident;
}

void SmsListWindow::open()
{
    if (isMinimized())
        showNormal();
    // A failed load has already shown its message, so the window is still shown with the fields as
    // they were.
    loadSettings();
    showCentred(this);
}

bool SmsListWindow::saveSettings()
{
    if (const Result r = saveSmsSettings(settings()); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    return true;
}

bool SmsListWindow::loadSettings()
{
    const auto loaded = loadSmsSettings();
    if (!loaded) {
        m_app.prompt().error(kCaption, loaded.message());
        return false;
    }
    // An empty value means nothing was stored; the fields stay as they are and the load still
    // counts as successful.
    if (loaded.value())
        setSettings(*loaded.value());
    return true;
}

QString SmsListWindow::createReport()
{
    // Saving first means the report always uses the texts now on file; a failed save stops before
    // any list is built.
    if (!saveSettings())
        return {};
    BalanceListSettings balances;
    // Without a balance list window, default BalanceListSettings are used with only the report
    // date set to today.
    if (BalanceListWindow *list = balanceListWindow(m_app))
        balances = list->settings();
    else
        balances.reportDate = QDate::currentDate();

    SmsList list;
    // The options combine the current texts and amounts with the addressee choice; the wait window
    // is handed over to show progress.
    if (const Result r = buildSmsList(m_app.storage().ana(), balances,
                                      smsOptions(settings(), addressee()), list, m_app.wait());
        !r) {
        m_app.prompt().error(kCaption, r.message());
        return {};
    }
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    // The folder is the one set in the constructor, unless setExportFolder replaced it.
    const QString path = newExportPath(m_exportFolder, QStringLiteral("SMS"));
    if (const Result r = writeSmsExport(path, list, site); !r) {
        m_app.prompt().error(kCaption, r.message());
        return {};
    }
    // A failure to open is reported, but the path is still returned because the file was written.
    if (openExportFile) {
        if (const Result opened = openExportFile(path); !opened)
            m_app.prompt().error(kCaption, opened.message());
    }
    return path;
}

QLineEdit *SmsListWindow::textLine(int text, int line) const
{
    // Out-of-range indexes return null instead of reading past m_lines.
    if (text < 0 || text > 1 || line < 0 || line >= SmsSettings::kTextLines)
        return nullptr;
    return m_lines[text][line];
}

QRadioButton *SmsListWindow::addresseeChoice(SmsAddressee addressee) const
{
    // Any value other than Owner gives the resident button.
    return addressee == SmsAddressee::Owner ? m_owner : m_resident;
}

QPushButton *SmsListWindow::button(const QString &caption) const
{
    // The lookup matches the object names set in buildLayout; an unknown caption gives null.
    return findChild<QPushButton *>(caption);
}

} // namespace dalvira
