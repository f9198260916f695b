/*
 * Builds the main menu window: a header with the open site's code and name, a tree of command
 * groups, an optional grid of large buttons, and a bottom row of fixed buttons. Every command is
 * keyed by its caption. buildMenu creates a disabled tree item for each entry of items() and,
 * where one is listed, a disabled large button. setCommand later stores a handler under the
 * caption and enables both. Clicks on items, large buttons and fixed buttons all go through
 * runCommand, which does nothing for a caption without a handler. Hiding the menu hides the
 * working screens and may bring the login window back.
 */
#include "session/MainMenu.h"

#include "common/Prompt.h"
#include "session/AppContext.h"
#include "session/Connectivity.h"
#include "storage/IniFile.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

const QString kGeneral = QStringLiteral("Genel İşlemler");
const QString kExtra = QStringLiteral("Ek İşlemler");
const QString kTransfer = QStringLiteral("Veri Aktarım İşlemleri");
const QString kOther = QStringLiteral("Diğer İşlemler");
const QString kHelpGroup = QStringLiteral("Yardım");
const QString kNoSite = QStringLiteral("..............................");
// Item data role holding the command caption. Group rows store an empty string there, and that is
// how activation tells a group from a command.
constexpr int kCaptionRole = Qt::UserRole + 1;

} // namespace

const QStringList &MainMenu::groups()
{
    // This order is the order of the top-level rows in the tree.
    static const QStringList names{kGeneral, kExtra, kTransfer, kOther, kHelpGroup};
    return names;
}

const QList<MainMenu::Item> &MainMenu::items()
{
    // Group names must match groups() exactly because buildMenu finds each parent by that text.
    // Captions are the keys of setCommand and runCommand, so a repeated caption would leave the
    // earlier item unreachable. Nine entries name a large button.
    static const QList<Item> list{
        {"Genel İşlemler", "Daire Girişi", "DAİRE GİRİŞİ"},
        {"Genel İşlemler", "Gelir Girişleri", "GELİR GİRİŞLERİ"},
        {"Genel İşlemler", "Gider Girişleri", "GİDER GİRİŞLERİ"},
        {"Genel İşlemler", "Gelir ve Gider Raporu", "GELİR/GİDER DURUMU"},
        {"Genel İşlemler", "Toplu Aidat Aktarma", "TOPLU BORÇ GİRİŞİ"},
        {"Genel İşlemler", "Borç Alacak Girişi", "BORÇ/ALACAK GİRİŞ"},
        {"Genel İşlemler", "Aidat Borç Alacak Raporu", "BORÇ DURUMU"},
        {"Genel İşlemler", "Kasa İşlemleri", nullptr},
        {"Genel İşlemler", "Faiz Tahakkuku", nullptr},
        {"Genel İşlemler", "Aylık Aidat Ödeme Raporu", "AYLIK BORÇ DURUMU"},
        {"Genel İşlemler", "Firma Cari Hareket Raporu", nullptr},
        {"Genel İşlemler", "Virman (Ödemeler Arası)", nullptr},
        {"Ek İşlemler", "İşlem Türleri Girişi", nullptr},
        {"Ek İşlemler", "Ödeme Şekilleri Girişi", nullptr},
        {"Ek İşlemler", "Para Birimi Girişi", nullptr},
        {"Ek İşlemler", "Stok Türleri Girişi", nullptr},
        {"Ek İşlemler", "Satıcı Firmalar Girişi", nullptr},
        {"Ek İşlemler", "Hızlı Daire Girişi", nullptr},
        {"Ek İşlemler", "Kayıtlı Daire Listeleri", nullptr},
        {"Veri Aktarım İşlemleri", "Excel/Banka Listesi Aktar", nullptr},
        {"Veri Aktarım İşlemleri", "Excel/Banka Aktarılmış Listeler", "VERİ AKTARMA(Excel'den)"},
        {"Veri Aktarım İşlemleri", "Excel'den Daire Aktarma", nullptr},
        {"Veri Aktarım İşlemleri", "Başka Siteye Üyeleri Aktar", nullptr},
        {"Diğer İşlemler", "Site Bilgileri Girişi", nullptr},
        {"Diğer İşlemler", "Kat Mülkiyeti Kanunu", nullptr},
        {"Diğer İşlemler", "Site/Kasa Değiştir-Yedek Al", nullptr},
        {"Diğer İşlemler", "Veritabanı'na Bakım Yap", nullptr},
        {"Diğer İşlemler", "Tüm Kayıtları Sil", nullptr},
        {"Diğer İşlemler", "Üyeler Dışındaki Har. Sil", nullptr},
        {"Yardım", "Programı Kapat", nullptr},
        {"Yardım", "Genel Yardım", nullptr},
        {"Yardım", "Kullanım Kılavuzu", nullptr},
    };
    return list;
}

QString MainMenu::updateQuestion()
{
    return QStringLiteral("Bu işlem programınızı güncelleyecektir!\n\rDevam etmek istiyormusunuz?");
}

QString MainMenu::noInternetMessage()
{
    return QStringLiteral("Internet bağlantınız yok! Bağlantı Yaptıktan sonra tekrar deneyiniz.");
}

QString MainMenu::versionText()
{
    return QStringLiteral("Vers. 4.0 Güncelleme: 4");
}

// Builds the header, middle and bottom rows and the status bar, then the menu. Finally it reads
// whether the large buttons are shown.
MainMenu::MainMenu(AppContext &app, QWidget *parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(AppContext::kMainMenu);
    setWindowTitle(QStringLiteral("Tolvek Dalvira ve İşletme Defteri Programı Ana Menü"));

    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);

    // Top area: the open site and the closing command.
    auto *top = new QHBoxLayout;
    auto boldLabel = [central](const QString &text, double scale) {
        auto *label = new QLabel(text, central);
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * scale);
        label->setFont(f);
        return label;
    };
    top->addWidget(boldLabel(QStringLiteral("Site Kodu"), 1.1));
    m_codeValue = boldLabel(kNoSite, 1.1);
    m_codeValue->setObjectName(QStringLiteral("siteCodeValue"));
    top->addWidget(m_codeValue);
    top->addSpacing(24);
    top->addWidget(boldLabel(QStringLiteral("Site Adı"), 1.1));
    m_nameValue = boldLabel(kNoSite, 1.1);
    m_nameValue->setObjectName(QStringLiteral("siteNameValue"));
    // The name label takes the spare width, which pushes KAPAT to the right edge.
    top->addWidget(m_nameValue, 1);
    auto *closeButton = new QPushButton(QStringLiteral("KAPAT"), central);
    closeButton->setMinimumHeight(30);
    top->addWidget(closeButton);
    outer->addLayout(top);

    // Left: the command groups; right: the large buttons.
    auto *middle = new QHBoxLayout;
    m_tree = new QTreeWidget(central);
    m_tree->setObjectName(QStringLiteral("menuTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setMinimumWidth(280);
    m_tree->setMaximumWidth(340);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(14);
    middle->addWidget(m_tree);

    m_buttonPanel = new QWidget(central);
    m_buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    auto *panelLayout = new QGridLayout(m_buttonPanel);
    panelLayout->setSpacing(12);
    middle->addWidget(m_buttonPanel, 1);
    middle->addStretch(0);
    outer->addLayout(middle, 1);

    // Bottom: help, manual, the panel toggle and the update.
    auto *bottom = new QHBoxLayout;
    auto *helpButton = new QPushButton(QStringLiteral("YARDIM"), central);
    auto *manualButton = new QPushButton(QStringLiteral("KULLANIM KILAVUZU"), central);
    m_toggle = new QPushButton(QStringLiteral("TUŞLARI GÖSTER"), central);
    m_toggle->setObjectName(QStringLiteral("toggleButtons"));
    auto *updateButton = new QPushButton(QStringLiteral("PROGRAMI GÜNCELLE"), central);
    for (QPushButton *b : {helpButton, manualButton, m_toggle, updateButton}) {
        b->setMinimumHeight(30);
        b->setMinimumWidth(170);
        bottom->addWidget(b);
    }
    bottom->addStretch(1);
    outer->addLayout(bottom);
    setCentralWidget(central);

    // Status bar: a narrow empty panel, a fixed text, the version, the open site.
    auto *narrow = new QLabel(this);
    narrow->setMinimumWidth(16);
    statusBar()->addWidget(narrow);
    statusBar()->addWidget(new QLabel(QStringLiteral("Tolvek Dalvira ve İşletme Defteri"), this));
    statusBar()->addWidget(new QLabel(QStringLiteral(" ") + versionText(), this));
    m_siteStatus = new QLabel(this);
    m_siteStatus->setObjectName(QStringLiteral("siteStatus"));
    statusBar()->addWidget(m_siteStatus, 1);

    // buildMenu needs m_tree and the panel's grid layout, so it runs after both exist.
    buildMenu();

    // The fixed buttons reach their commands by caption. They do nothing until setCommand
    // registers handlers for "Programı Kapat", "Genel Yardım" and "Kullanım Kılavuzu".
    connect(closeButton, &QPushButton::clicked, this,
            [this] { runCommand(QStringLiteral("Programı Kapat")); });
    connect(helpButton, &QPushButton::clicked, this,
            [this] { runCommand(QStringLiteral("Genel Yardım")); });
    connect(manualButton, &QPushButton::clicked, this,
            [this] { runCommand(QStringLiteral("Kullanım Kılavuzu")); });
    connect(m_toggle, &QPushButton::clicked, this, &MainMenu::toggleButtonPanel);
    connect(updateButton, &QPushButton::clicked, this, &MainMenu::updateProgram);

    IniFile ini(Session::settingsPath());
    ini.load();
    // A stored "1" shows the large buttons. Any other value, including an absent key, gives state
    // 2, which hides them.
    m_buttonPanelState =
        ini.value(QStringLiteral("Anamenu"), QStringLiteral("Tuslar")) == QLatin1String("1") ? 1
                                                                                             : 2;
    applyButtonPanelState();
    resize(1200, 720);
}

void MainMenu::buildMenu()
{
    QFont groupFont = m_tree->font();
    groupFont.setBold(true);
    QHash<QString, QTreeWidgetItem *> groupItems;
    for (const QString &group : groups()) {
        auto *item = new QTreeWidgetItem(m_tree, QStringList{group});
        item->setFont(0, groupFont);
        // An empty caption marks a group row, so activating it toggles the row instead of running
        // a command.
        item->setData(0, kCaptionRole, QString());
        groupItems.insert(group, item);
    }
    // Relies on the panel's layout being the QGridLayout created in the constructor.
    auto *panelLayout = static_cast<QGridLayout *>(m_buttonPanel->layout());
    int bigIndex = 0;
    for (const Item &entry : items()) {
        const QString caption = QString::fromUtf8(entry.caption);
        auto *item = new QTreeWidgetItem(groupItems.value(QString::fromUtf8(entry.group)),
                                         QStringList{caption});
        item->setData(0, kCaptionRole, caption);
        // Stays disabled until setCommand gives this caption a handler.
        item->setDisabled(true);
        m_items.insert(caption, item);
        if (entry.bigButton) {
            auto *button = new QPushButton(QString::fromUtf8(entry.bigButton), m_buttonPanel);
            button->setMinimumSize(190, 64);
            QFont f = button->font();
            f.setBold(true);
            button->setFont(f);
            button->setEnabled(false);
            // Buttons fill a three-column grid row by row. Index 4 lands on row 1, column 1, and
            // the nine listed buttons use rows 0 to 2.
            panelLayout->addWidget(button, bigIndex / 3, bigIndex % 3);
            ++bigIndex;
            m_bigButtons.insert(caption, button);
            connect(button, &QPushButton::clicked, this, [this, caption] { runCommand(caption); });
        }
    }
    // A stretch row below the last button row keeps the buttons packed at the top. With nine
    // buttons, bigIndex is 9 and the stretch goes on row 9/3+1 = 4.
    panelLayout->setRowStretch(bigIndex / 3 + 1, 1);
    for (const QString &group : groups()) {
        // Only the first two groups start open.
        const bool open = group == kGeneral || group == kExtra;
        groupItems.value(group)->setExpanded(open);
    }
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { groupExpanded(item, true); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { groupExpanded(item, false); });
    // A group row toggles open or closed. A command row goes through runCommand, which ignores a
    // caption that has no handler.
    const auto activate = [this](QTreeWidgetItem *item) {
        const QString caption = item->data(0, kCaptionRole).toString();
        if (caption.isEmpty())
            item->setExpanded(!item->isExpanded());
        else
            runCommand(caption);
    };
    connect(m_tree, &QTreeWidget::itemClicked, this, activate);
    connect(m_tree, &QTreeWidget::itemActivated, this, activate);
}

// Linear search of the top-level rows by their text. Returns null when no group matches.
QTreeWidgetItem *MainMenu::groupItem(const QString &group) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (m_tree->topLevelItem(i)->text(0) == group)
            return m_tree->topLevelItem(i);
    }
    return nullptr;
}

void MainMenu::groupExpanded(QTreeWidgetItem *item, bool expanded)
{
    // "Diğer İşlemler" takes the room of "Ek İşlemler" and "Veri Aktarım İşlemleri".
    if (m_adjustingGroups || item->text(0) != kOther)
        return;
    // The guard stops the setExpanded calls below from re-entering through itemExpanded and
    // itemCollapsed. Opening the other-operations group closes the two groups; closing it opens
    // them again.
    m_adjustingGroups = true;
    groupItem(kExtra)->setExpanded(!expanded);
    groupItem(kTransfer)->setExpanded(!expanded);
    m_adjustingGroups = false;
}

// Unknown captions are ignored. An empty handler is still stored and disables the item and its
// button, so setCommand(caption, {}) turns a command off.
void MainMenu::setCommand(const QString &caption, std::function<void()> handler)
{
    QTreeWidgetItem *item = m_items.value(caption);
    if (!item)
        return;
    const bool enabled = bool(handler);
    m_commands.insert(caption, std::move(handler));
    item->setDisabled(!enabled);
    if (QPushButton *b = m_bigButtons.value(caption))
        b->setEnabled(enabled);
}

bool MainMenu::isCommandEnabled(const QString &caption) const
{
    return bool(m_commands.value(caption));
}

// The handler is copied out of the hash, so a handler that replaces its own entry through
// setCommand still runs to the end.
bool MainMenu::runCommand(const QString &caption)
{
    const auto handler = m_commands.value(caption);
    if (!handler)
        return false;
    handler();
    return true;
}

void MainMenu::setSiteLabels(const QString &code, const QString &name)
{
    m_codeValue->setText(code);
    m_nameValue->setText(name);
    // The status bar shows the session's siteLabel, not the code and name passed in.
    m_siteStatus->setText(m_app.session().siteLabel);
}

void MainMenu::showForOpenSite()
{
    const Session &session = m_app.session();
    setSiteLabels(session.siteCode, session.siteName);
    // Resets the flag to "E" so a later hide of the menu brings the login screen forward again. A
    // menu that is visible and not minimised keeps its size and is only raised.
    showLoginOnHide = QStringLiteral("E");
    if (isMinimized() || !isVisible())
        showMaximized();
    raise();
    activateWindow();
}

void MainMenu::addWorkingScreen(const QString &name)
{
    if (!m_workingScreens.contains(name))
        m_workingScreens.append(name);
}

// When leaveSiteScreens reports that an edit was kept, nothing is hidden. Otherwise each
// registered working screen that currently exists is hidden; names never created are skipped.
bool MainMenu::hideWorkingScreens()
{
    if (!m_app.leaveSiteScreens())
        return false;
    for (const QString &name : m_workingScreens) {
        if (QWidget *w = m_app.screens().existing(name))
            w->hide();
    }
    return true;
}

void MainMenu::applyButtonPanelState()
{
    // Only state 1 shows the panel; any other value hides it.
    const bool shown = m_buttonPanelState == 1;
    m_buttonPanel->setVisible(shown);
    m_toggle->setText(shown ? QStringLiteral("TUŞLARI GİZLE") : QStringLiteral("TUŞLARI GÖSTER"));
}

void MainMenu::toggleButtonPanel()
{
    // Flips between 1 and 2 and saves at once. If the save fails, the error is shown but the
    // changed state stays in effect for this run.
    m_buttonPanelState = m_buttonPanelState == 1 ? 2 : 1;
    applyButtonPanelState();
    IniFile ini(Session::settingsPath());
    ini.load();
    ini.setValue(QStringLiteral("Anamenu"), QStringLiteral("Tuslar"),
                 QString::number(m_buttonPanelState));
    if (Result r = ini.save(); !r)
        m_app.prompt().error(kCaption, r.message());
}

void MainMenu::updateProgram()
{
    if (m_app.prompt().question(kCaption, updateQuestion()) != Answer::Yes)
        return;
    if (!hasInternetConnection())
        m_app.prompt().information(kCaption, noInternetMessage());
}

void MainMenu::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // Hides that the window system reports as spontaneous, such as minimising, leave the working
    // screens and the login screen alone.
    if (event->spontaneous())
        return;
    // Without the menu no screen of the site stays; the paths that hide it ask first.
    hideWorkingScreens();
    // requestClose sets the flag to "H" so that ending the program does not show login again.
    // showForOpenSite sets it back to "E".
    if (showLoginOnHide != QLatin1String("H")) {
        if (QWidget *login = m_app.screens().existing(AppContext::kLogin)) {
            if (login->isMinimized())
                login->showNormal();
            login->show();
            login->raise();
            login->activateWindow();
        }
    }
}

void MainMenu::closeEvent(QCloseEvent *event)
{
    // The close box hides the menu; the program ends from the login screen. A screen whose
    // pending edit the user keeps keeps the menu too.
    if (hideWorkingScreens())
        event->accept();
    else
        event->ignore();
}

} // namespace dalvira
