/*
 * Shows the registered sites, followed by site files that are not in the list, and offers
 * choosing, deleting, relisting, backing up and restoring sites as well as the automatic backup
 * settings. Grid rows hold m_rows first and m_unlisted after them; currentRow and currentUnlisted
 * turn the grid's current index into an index into one of these lists or -1. reload reads both
 * lists from storage and fillModel rebuilds the model while keeping the selection. The window runs
 * in one of two modes: ChooseSite passes the choice to the login window, FlatCopy passes the
 * chosen code to a stored callback. hideEvent resets the mode and, outside flat copy, brings the
 * login window forward. Every file dialog goes through the m_dialogs functions set in the
 * constructor.
 */
#include "backup/SiteListWindow.h"

#include "backup/Backup.h"
#include "backup/BackupSettings.h"
#include "backup/Restore.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Prompt.h"
#include "common/WaitWindow.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"
#include "session/LoginWindow.h"
#include "session/MainMenu.h"
#include "session/SiteDirectory.h"
#include "storage/StorageErrorText.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Title of the backup save and open dialogs.
const QString kTitle = QStringLiteral("Tolvek Yedek");

QFileDialog::Options dialogOptions()
{
    // The same dialog on every desktop, with Qt's Turkish texts.
    return QFileDialog::DontUseNativeDialog;
}

// Gives the folder with native separators and one trailing separator: "C:/Yedek" on Windows
// becomes "C:\Yedek\", and a path already ending in a separator stays as it is.
QString nativeFolder(const QString &path)
{
    QString folder = QDir::toNativeSeparators(path);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

} // namespace

QString SiteListWindow::deleteQuestion()
{
    return QStringLiteral("Site bilgileri silinecektir. Eminmisiniz?");
}

QString SiteListWindow::relistQuestion(const QString &code)
{
    return QStringLiteral("\"") + code +
           QStringLiteral("\" kodlu site listede kayıtlı değil.\n\rSitenin kendi bilgileriyle "
                          "listeye geri eklensin mi?");
}

QString SiteListWindow::unlistedMark()
{
    return QStringLiteral("(listede yok)");
}

QString SiteListWindow::cashFileQuestion(const QString &code)
{
    return QStringLiteral("Sitenin kasa dosyası (") + code +
           QStringLiteral("TUMK.mdb) da silinsin mi?\n\rSilinmezse aynı kodla açılacak yeni bir "
                          "site bu kasa kayıtlarını kullanır.");
}

// Built in order: the dialog functions, the grid, the right and bottom panels, the layout, the
// connections; settings are loaded last, once every field they fill exists.
SiteListWindow::SiteListWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("girisRF"));
    setWindowTitle(QStringLiteral("Tolvek Dalvira ve İşletme Defteri Programı  - Kayıtlı "
                                  "Site/Apartman Listesi ve Yedekleme Ayarları"));
    // The proposed file name is joined to the offered folder and shown as the dialog's starting
    // path.
    m_dialogs.save = [this](const QString &title, const QString &folder, const QString &filter,
                            const QString &proposed) {
        return QFileDialog::getSaveFileName(this, title, QDir(folder).filePath(proposed), filter,
                                            nullptr, dialogOptions());
    };
    m_dialogs.open = [this](const QString &title, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(this, title, folder, filter, nullptr, dialogOptions());
    };
    m_dialogs.folder = [this](const QString &folder) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Otomatik Yedek Adresi"),
                                                 folder,
                                                 QFileDialog::ShowDirsOnly | dialogOptions());
    };

    // Each button is kept in m_buttons, where button() finds it by caption; auto-default is off so
    // that no button becomes the default through focus and fires on Enter.
    const auto makeButton = [this](const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumHeight(28);
        m_buttons.append(b);
        return b;
    };

    // Must come before the layout, which places m_grid.
    buildGrid();

    // Right panel: search and the commands on the list.
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Site adında ara"));
    auto *right = new QVBoxLayout;
    right->addWidget(m_search);
    QPushButton *find = makeButton(QStringLiteral("Ara"));
    right->addWidget(find);
    right->addSpacing(12);
    QPushButton *choose = makeButton(QStringLiteral("Siteyi Seç"));
    QPushButton *remove = makeButton(QStringLiteral("Seçili Siteyi Sil"));
    QPushButton *single = makeButton(QStringLiteral("Site Yedek Al"));
    QPushButton *relist = makeButton(QStringLiteral("Listeye Geri Ekle"));
    relist->setToolTip(QStringLiteral("Listede olmayan bir site dosyasını (yarım kalmış bir "
                                      "işlemden ya da geri yüklenen bir yedekten) kendi site "
                                      "bilgileriyle listeye ekler."));
    QPushButton *close = makeButton(QStringLiteral("KAPAT"));
    right->addWidget(choose);
    right->addWidget(remove);
    right->addWidget(single);
    right->addWidget(relist);
    right->addStretch(1);
    right->addWidget(close);
    for (QPushButton *b : {find, choose, remove, single, relist, close})
        b->setMinimumWidth(170);

    // Bottom panel: the automatic backups and the restores.
    auto *autoBox = new QGroupBox(QStringLiteral("OTOMATİK YEDEK AYARLARI"), this);
    m_autoBackup = new QCheckBox(QStringLiteral("Otomatik Olarak Yedek Al"), autoBox);
    m_autoFolder = new QLineEdit(autoBox);
    m_autoFolder->setObjectName(QStringLiteral("autoFolder"));
    m_autoDays = new QLineEdit(QStringLiteral("1"), autoBox);
    m_autoDays->setObjectName(QStringLiteral("autoDays"));
    m_autoDays->setMaxLength(3);
    // Accepts zero to three digits, so an empty field is possible and is stored as typed.
    m_autoDays->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), m_autoDays));
    m_autoDays->setMaximumWidth(50);
    m_autoDays->setAlignment(Qt::AlignRight);
    m_lastBackup = new QLineEdit(formatDate(QDate(2012, 1, 1)), autoBox);
    m_lastBackup->setObjectName(QStringLiteral("lastBackup"));
    m_lastBackup->setReadOnly(true);
    m_lastBackup->setMaximumWidth(110);
    m_daily = new QCheckBox(QStringLiteral("Otomatik Günlük Yedek  Al"), autoBox);
    // eventFilter stores this box's state when it loses focus.
    m_daily->installEventFilter(this);

    QPushButton *findFolder = makeButton(QStringLiteral("Otomatik Yedek Adresini Bul"));
    QPushButton *saveSettings = makeButton(QStringLiteral("Oto.Yed.Ayarlarını Sakla"));
    QPushButton *all = makeButton(QStringLiteral("Tüm Sitelerin Yedeğini Al"));
    QPushButton *fromAuto = makeButton(QStringLiteral("Otomatik Yedeklemeden Geri Yükle"));
    QPushButton *restoreOne = makeButton(QStringLiteral("Tek Site Geri Yükle"));
    QPushButton *restoreAll = makeButton(QStringLiteral("Tüm Siteleri Geri Yükle"));
    // Reparenting moves them into the group box; they stay in m_buttons.
    for (QPushButton *b : {findFolder, saveSettings, all, fromAuto, restoreOne, restoreAll})
        b->setParent(autoBox);

    auto *grid = new QGridLayout(autoBox);
    grid->addWidget(m_autoBackup, 0, 0, 1, 2);
    auto *folderLabel = new QLabel(QStringLiteral("Otomatik Yedeklenecek Yer"), autoBox);
    folderLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(m_autoFolder, 1, 1, 1, 3);
    grid->addWidget(findFolder, 1, 4);
    auto *daysRow = new QHBoxLayout;
    daysRow->addWidget(new QLabel(QStringLiteral("Yedek"), autoBox));
    daysRow->addWidget(m_autoDays);
    daysRow->addWidget(new QLabel(QStringLiteral("Günde Bir Alınsın"), autoBox));
    daysRow->addStretch(1);
    grid->addLayout(daysRow, 2, 1);
    auto *lastLabel = new QLabel(QStringLiteral("Son Yedek Alınma Tarihi"), autoBox);
    lastLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lastLabel, 2, 2);
    grid->addWidget(m_lastBackup, 2, 3);
    grid->addWidget(saveSettings, 2, 4);
    grid->addWidget(m_daily, 3, 0, 1, 2);
    grid->addWidget(all, 3, 4);
    grid->addWidget(fromAuto, 4, 2, 1, 1);
    grid->addWidget(restoreOne, 4, 3, 1, 1);
    grid->addWidget(restoreAll, 4, 4);
    // Only the folder column widens with the window.
    grid->setColumnStretch(1, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(m_grid, 1);
    top->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(autoBox);
    resize(900, 600);

    connect(find, &QPushButton::clicked, this, &SiteListWindow::search);
    connect(m_search, &QLineEdit::returnPressed, this, &SiteListWindow::search);
    connect(choose, &QPushButton::clicked, this, &SiteListWindow::chooseCurrent);
    connect(remove, &QPushButton::clicked, this, &SiteListWindow::deleteCurrent);
    connect(single, &QPushButton::clicked, this, &SiteListWindow::backupCurrentSite);
    connect(relist, &QPushButton::clicked, this, [this] { relistCurrent(); });
    // Hiding goes through hideEvent, which brings the login window forward.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(findFolder, &QPushButton::clicked, this, &SiteListWindow::chooseAutoFolder);
    connect(saveSettings, &QPushButton::clicked, this, &SiteListWindow::saveAutoSettings);
    connect(all, &QPushButton::clicked, this, &SiteListWindow::backupAllSites);
    connect(fromAuto, &QPushButton::clicked, this, &SiteListWindow::restoreFromAutomatic);
    connect(restoreOne, &QPushButton::clicked, this, &SiteListWindow::restoreSingleSite);
    connect(restoreAll, &QPushButton::clicked, this, &SiteListWindow::restoreAllSites);

    loadSettings();
}

void SiteListWindow::buildGrid()
{
    // Two columns, code and name, filled by fillModel.
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Site Kodu"), QStringLiteral("Site/Apartman Adı")});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("siteGrid"));
    m_grid->setModel(m_model);
    applyGridStyle(m_grid);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->setColumnWidth(0, 120);
    // Double-click on any row, listed or not, goes through the same choice as the button.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { chooseCurrent(); });
    // Each header click toggles the direction and reloads, see sortBy.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &SiteListWindow::sortBy);

    // Context menu with its shortcuts, which work anywhere on the screen.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action is added to the grid for its context menu and to the window so that its shortcut
    // works with the focus anywhere in the window.
    const auto action = [this](const QString &text, const QKeySequence &key, auto slot) {
        auto *a = new QAction(text, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        m_grid->addAction(a);
        addAction(a);
    };
    action(QStringLiteral("Seç"), QKeySequence(Qt::Key_F2), [this] { chooseCurrent(); });
    action(QStringLiteral("Kapat"), QKeySequence(Qt::Key_F10), [this] { hide(); });
    action(QStringLiteral("Siteyi Sil"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
           [this] { deleteCurrent(); });
    action(QStringLiteral("Sitenin Yedeğini Al"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Y),
           [this] { backupCurrentSite(); });
    action(QStringLiteral("Tüm Sitelerin Yedeğini Al"),
           QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), [this] { backupAllSites(); });
}

// Gives the first button whose caption matches exactly, or null.
QPushButton *SiteListWindow::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// The stored day count replaces the default "1" only when it is not empty, and the last backup
// date replaces the initial text only when it is valid.
void SiteListWindow::loadSettings()
{
    const BackupSettings s = BackupSettings::load();
    // Without a stored folder the program's own backup folder is offered.
    m_autoFolder->setText(s.autoFolder.isEmpty() ? nativeFolder(backup::backupFolder())
                                                 : s.autoFolder);
    if (!s.autoDays.isEmpty())
        m_autoDays->setText(s.autoDays);
    m_autoBackup->setChecked(s.autoEnabled);
    m_daily->setChecked(s.dailyEnabled);
    if (s.lastAutoBackup.isValid())
        m_lastBackup->setText(formatDate(s.lastAutoBackup));
}

// With 3 listed and 2 unlisted sites, grid row 4 gives -1 here and 1 from currentUnlisted.
int SiteListWindow::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() && index.row() < m_rows.size() ? index.row() : -1;
}

int SiteListWindow::currentUnlisted() const
{
    const QModelIndex index = m_grid->currentIndex();
    const int row = index.isValid() ? index.row() - int(m_rows.size()) : -1;
    return row >= 0 && row < m_unlisted.size() ? row : -1;
}

// Selection falls to the first row, or to none when both lists are empty, then moves to the listed
// row whose key matches keepKey or whose code matches keepUnlisted, the latter covering a file
// just relisted; a later match overrides an earlier one.
void SiteListWindow::fillModel(qint64 keepKey, const QString &keepUnlisted)
{
    m_model->removeRows(0, m_model->rowCount());
    int current = m_rows.isEmpty() && m_unlisted.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const SiteRecord &r = m_rows[i];
        auto *code = new QStandardItem(r.code());
        // The site's key rides on the code cell.
        code->setData(r.key, Qt::UserRole);
        m_model->appendRow({code, new QStandardItem(r.name())});
        if (r.key == keepKey || (!keepUnlisted.isEmpty() && r.code() == keepUnlisted))
            current = i;
    }
    // Files the list does not know come last, greyed, with what stands in their way.
    for (int i = 0; i < m_unlisted.size(); ++i) {
        const SiteDirectory::UnlistedSite &u = m_unlisted[i];
        QString name =
            u.name.isEmpty() ? unlistedMark() : u.name + QLatin1Char(' ') + unlistedMark();
        if (!u.problem.isEmpty())
            name += QStringLiteral(" ") +
                    QString(u.problem).replace(QStringLiteral("\n\r"), QStringLiteral(" "));
        QList<QStandardItem *> items{new QStandardItem(u.code), new QStandardItem(name)};
        for (QStandardItem *item : items) {
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
            item->setForeground(QColor(Qt::darkGray));
            item->setToolTip(u.problem.isEmpty()
                                 ? QStringLiteral("Site listede kayıtlı değil: \"Listeye Geri "
                                                  "Ekle\" ile ekleyebilir ya da silebilirsiniz.")
                                 : u.problem);
        }
        m_model->appendRow(items);
        // An unlisted row is reselected only when no listed site was kept by key.
        if (!keepUnlisted.isEmpty() && u.code == keepUnlisted && keepKey == 0)
            current = int(m_rows.size()) + i;
    }
    if (current >= 0)
        m_grid->setCurrentIndex(m_model->index(current, 0));
}

// The kept key and code are taken before the lists are replaced; on a storage error both lists are
// emptied, the error is shown and the grid is still rebuilt, empty.
void SiteListWindow::reload()
{
    const int row = currentRow();
    const qint64 keep = row >= 0 ? m_rows[row].key : 0;
    const int unlisted = currentUnlisted();
    const QString keepUnlisted = unlisted >= 0 ? m_unlisted[unlisted].code : QString();
    try {
        // "DESC" gives descending order and any other value ascending.
        m_rows =
            sitelist::load(m_app.storage(), m_sortColumn,
                           m_direction == QLatin1String("DESC") ? sitelist::Direction::Descending
                                                                : sitelist::Direction::Ascending);
        m_unlisted = SiteDirectory(m_app.storage()).unlistedSites();
    } catch (const OperationError &e) {
        m_rows.clear();
        m_unlisted.clear();
        m_app.prompt().error(kCaption, withStorageReason(e.message()));
    }
    fillModel(keep, keepUnlisted);
}

// A window already visible keeps its position; only a newly shown one is centred.
void SiteListWindow::showCentred()
{
    if (isMinimized())
        showNormal();
    if (!isVisible())
        centreOnScreen(this);
    show();
    raise();
    activateWindow();
}

// Sorting returns to the name column while the direction stays as it was, and any pending
// flat-copy callback is dropped.
void SiteListWindow::openForChoosing()
{
    m_mode = Mode::ChooseSite;
    m_flatCopyChosen = nullptr;
    m_sortColumn = sitelist::Column::Name;
    reload();
    showCentred();
}

void SiteListWindow::openForFlatCopy(std::function<void(const QString &)> chosen)
{
    m_mode = Mode::FlatCopy;
    m_flatCopyChosen = std::move(chosen);
    reload();
    showCentred();
}

// The direction flips on every click, also when the column changes: "ASC" becomes "DESC" and
// anything else "ASC"; column 0 sorts by code, any other by name.
void SiteListWindow::sortBy(int column)
{
    m_direction =
        m_direction == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    m_sortColumn = column == 0 ? sitelist::Column::Code : sitelist::Column::Name;
    reload();
}

void SiteListWindow::search()
{
    // Only listed sites are searched, starting after the current row; with no match the selection
    // stays.
    const int found = sitelist::findNext(m_rows, currentRow(), m_search->text());
    if (found >= 0) {
        m_grid->setCurrentIndex(m_model->index(found, 0));
        m_grid->scrollTo(m_model->index(found, 0));
    }
}

void SiteListWindow::chooseCurrent()
{
    // A file the list does not know is chosen once it is listed again.
    if (const int unlisted = currentUnlisted(); unlisted >= 0) {
        // After a Yes, relistCurrent makes the relisted site the current listed row, so currentRow
        // below finds it.
        if (m_app.prompt().question(kCaption, relistQuestion(m_unlisted[unlisted].code)) !=
                Answer::Yes ||
            !relistCurrent())
            return;
    }
    const int row = currentRow();
    if (row < 0)
        return;
    const SiteRecord site = m_rows[row];
    if (m_mode == Mode::FlatCopy) {
        // Hiding leaves the flat-copy mode; the copy goes on with the chosen code.
        auto chosen = std::move(m_flatCopyChosen);
        m_flatCopyChosen = nullptr;
        hide();
        m_mode = Mode::ChooseSite;
        if (chosen)
            chosen(site.code());
        return;
    }
    // The login window takes the site; the hide below brings it forward through hideEvent.
    if (auto *login = m_app.screens().screen<LoginWindow>(AppContext::kLogin))
        login->setSite(site.code(), site.name());
    hide();
}

void SiteListWindow::deleteCurrent()
{
    const int row = currentRow();
    const int unlisted = currentUnlisted();
    // Both listed sites and unlisted files can be deleted.
    if (row < 0 && unlisted < 0)
        return;
    Prompt &prompt = m_app.prompt();
    if (prompt.question(kCaption, deleteQuestion()) != Answer::Yes)
        return;
    SiteDirectory directory(m_app.storage());
    // A file the list does not know is deleted with the same questions as a listed site.
    const SiteDirectory::DeletionPlan plan =
        row >= 0 ? directory.planDeletion(m_rows[row].key)
                 : directory.planUnlistedDeletion(m_unlisted[unlisted].code);
    // A site that has gone since the list was read only refreshes the list.
    if (!plan.found) {
        reload();
        return;
    }
    bool alsoCash = false;
    // The extra questions come only when data files go too: the first asks whether to stop, so
    // only No goes on; the cash file is kept unless it exists and the user says Yes.
    if (!plan.listRowOnly && plan.dataFileExists) {
        if (prompt.question(
                kCaption, QStringLiteral("Bu siteyi silmeniz halinde girmiş olduğunuz\n\rbilgiler "
                                         "de silinecektir. İşlemi kesmek istermisiniz?")) !=
            Answer::No)
            return;
        if (prompt.question(kCaption,
                            QStringLiteral("Bu işlem sonunda bu site dosyalarına\n\rbir daha "
                                           "ulaşmanız mümkün olmayacaktır. İşleme devam etmek "
                                           "istiyormusunuz?")) != Answer::Yes)
            return;
        if (plan.cashFileExists)
            alsoCash = prompt.question(kCaption, cashFileQuestion(plan.code)) == Answer::Yes;
    }
    // As in changeSite, the menu is hidden with "H" and gets "E" back at once.
    if (plan.isOpenSite) {
        // The open site goes away: nothing of it may stay on the screen.
        if (!m_app.leaveSiteScreens())
            return;
        if (auto *menu =
                qobject_cast<MainMenu *>(m_app.screens().existing(AppContext::kMainMenu))) {
            menu->showLoginOnHide = QStringLiteral("H");
            menu->hide();
            menu->showLoginOnHide = QStringLiteral("E");
        }
    }
    // A failed deletion is reported, and the list is reloaded either way.
    if (Result r = row >= 0 ? directory.deleteSite(m_rows[row].key, alsoCash)
                            : directory.deleteUnlistedSite(plan.code, alsoCash);
        !r)
        prompt.error(kCaption, r.message());
    reload();
    // After the reload the deleted key is gone, so the current row is the first listed site, which
    // the login window takes.
    const int current = currentRow();
    if (current >= 0) {
        if (auto *login = m_app.screens().screen<LoginWindow>(AppContext::kLogin))
            login->setSite(m_rows[current].code(), m_rows[current].name());
    }
}

bool SiteListWindow::relistCurrent()
{
    const int index = currentUnlisted();
    if (index < 0)
        return false;
    const SiteDirectory::UnlistedSite site = m_unlisted[index];
    // A file with a recorded problem is only explained, not relisted.
    if (!site.problem.isEmpty()) {
        m_app.prompt().warning(kCaption, site.problem);
        return false;
    }
    const Result r = SiteDirectory(m_app.storage()).relistSite(site.code);
    if (!r)
        m_app.prompt().error(kCaption, r.message());
    // Reloaded even after a failure, so the grid matches storage.
    reload();
    if (!r)
        return false;
    // The site, now listed, is the current row.
    fillModel(0, site.code);
    return true;
}

QString SiteListWindow::offeredFolder(const QString &remembered) const
{
    // A remembered folder shorter than two characters counts as none, and the program's backup
    // folder is offered.
    return remembered.size() >= 2 ? remembered : backup::backupFolder();
}

void SiteListWindow::showResult(const Result &result, const QString &success)
{
    // A cancelled operation shows nothing; any other failure shows its message.
    if (result)
        m_app.prompt().information(kProgramCaption, success);
    else if (!result.wasCancelled())
        m_app.prompt().error(kProgramCaption, result.message());
}

// Only listed sites can be backed up; the file name is proposed from the code and today's date.
void SiteListWindow::backupCurrentSite()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const QString code = m_rows[row].code();
    const QString path = m_dialogs.save(
        kTitle, offeredFolder(BackupSettings::load().lastSingleFolder),
        QStringLiteral("Yedek (*.ydk)"), backup::singleSiteArchiveName(code, QDate::currentDate()));
    if (path.isEmpty())
        return;
    const Result r = backup::backupSite(&m_app.storage(), code, path, m_app.wait());
    Result remembered;
    // The folder is remembered only after a successful backup; a failure to remember it is shown
    // after the backup's own message.
    if (r)
        remembered =
            BackupSettings::saveLastSingleFolder(nativeFolder(QFileInfo(path).absolutePath()));
    showResult(r, backup::singleSiteSuccessMessage(code));
    if (!remembered)
        showResult(remembered, {});
    reload();
}

void SiteListWindow::backupAllSites()
{
    // Same steps as the single-site backup, with a zip archive and its own remembered folder.
    const QString path = m_dialogs.save(kTitle, offeredFolder(BackupSettings::load().lastAllFolder),
                                        QStringLiteral("Yedek (*.zip)"),
                                        backup::allSitesArchiveName(QDate::currentDate()));
    if (path.isEmpty())
        return;
    const Result r = backup::backupAllSites(&m_app.storage(), path, m_app.wait());
    Result remembered;
    if (r)
        remembered =
            BackupSettings::saveLastAllFolder(nativeFolder(QFileInfo(path).absolutePath()));
    showResult(r, backup::allSitesSuccessMessage());
    if (!remembered)
        showResult(remembered, {});
    reload();
}

void SiteListWindow::chooseAutoFolder()
{
    // The dialog starts at the remembered folder, not the text in the field.
    const QString start = offeredFolder(BackupSettings::load().autoFolder);
    const QString folder = m_dialogs.folder(start);
    if (!folder.isEmpty())
        m_autoFolder->setText(nativeFolder(folder));
    // Settings are saved even when the dialog is cancelled and the field keeps its text.
    saveAutoSettings();
}

void SiteListWindow::saveAutoSettings()
{
    // The folder and day count are stored as typed, without checks here.
    if (Result r =
            BackupSettings::saveAutoSettings(m_autoFolder->text(), m_autoDays->text(),
                                             m_autoBackup->isChecked(), m_daily->isChecked());
        !r)
        m_app.prompt().error(kCaption, r.message());
}

void SiteListWindow::restoreAllSites()
{
    if (m_app.prompt().question(kCaption, backup::restoreQuestion(), QuestionButtons::YesNo,
                                Answer::Yes, MessageKind::Warning) != Answer::Yes)
        return;
    const BackupSettings s = BackupSettings::load();
    // Starts at the last all-sites folder, then the automatic folder, then the program's backup
    // folder, each taken only with at least two characters.
    const QString folder =
        s.lastAllFolder.size() >= 2 ? s.lastAllFolder : offeredFolder(s.autoFolder);
    const QString path = m_dialogs.open(kTitle, folder, QStringLiteral("Yedek (*.zip)"));
    if (path.isEmpty())
        return;
    // What the screens hold may be replaced: they go first.
    if (!m_app.leaveSiteScreens())
        return;
    showResult(backup::restoreAllSites(&m_app.storage(), path),
               QStringLiteral("Yedekten yükleme işlemi tamamlandı."));
    reload();
}

void SiteListWindow::restoreFromAutomatic()
{
    if (m_app.prompt().question(kCaption, backup::restoreQuestion(), QuestionButtons::YesNo,
                                Answer::Yes, MessageKind::Warning) != Answer::Yes)
        return;
    const QString path =
        m_dialogs.open(kTitle, backup::backupFolder(), QStringLiteral("Yedek (*.zip)"));
    if (path.isEmpty())
        return;
    // What the screens hold may be replaced: they go first.
    if (!m_app.leaveSiteScreens())
        return;
    showResult(backup::restoreFromAutomatic(&m_app.storage(), path),
               QStringLiteral("Yedekten yükleme işlemi tamamlandı."));
    reload();
}

void SiteListWindow::restoreSingleSite()
{
    // No warning question comes before a single-site restore, unlike the two restores above.
    const QString path = m_dialogs.open(QStringLiteral("Tolvek Dalvira Yedek"),
                                        backup::backupFolder(), QStringLiteral("Yedek (*.ydk)"));
    if (path.isEmpty())
        return;
    // What the screens hold may be replaced: they go first.
    if (!m_app.leaveSiteScreens())
        return;
    showResult(backup::restoreSingleSite(&m_app.storage(), path),
               QStringLiteral("Yedekten yükleme işlemi tamamlandı."));
    reload();
}

bool SiteListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving "Otomatik Günlük Yedek  Al" stores it at once.
    if (watched == m_daily && event->type() == QEvent::FocusOut) {
        if (Result r = BackupSettings::saveDaily(m_daily->isChecked()); !r)
            m_app.prompt().error(kCaption, r.message());
    }
    // The event is passed on, so the check box still handles its focus change.
    return QWidget::eventFilter(watched, event);
}

void SiteListWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hides that come from the window system, such as minimising, change nothing.
    if (event->spontaneous())
        return;
    const bool flatCopy = m_mode == Mode::FlatCopy;
    // Closed without a choice: the flat copy ends here.
    m_mode = Mode::ChooseSite;
    m_flatCopyChosen = nullptr;
    if (flatCopy)
        return; // the main menu is still there
    // The login window is brought forward only when it already exists.
    if (QWidget *login = m_app.screens().existing(AppContext::kLogin)) {
        if (login->isMinimized())
            login->showNormal();
        login->show();
        login->raise();
        login->activateWindow();
    }
}

} // namespace dalvira
