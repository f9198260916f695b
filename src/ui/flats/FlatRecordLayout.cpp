// The widgets of the flat record screen; the behaviour is in FlatRecordWindow.cpp.
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/GridStyle.h"
#include "common/SiteStatusBar.h"
#include "flats/FlatPaymentPlanPage.h"
#include "flats/FlatRecordGridModel.h"
#include "flats/FlatRecordWindow.h"
#include "session/AppContext.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// In the input mask, 9 requires a digit and the text after ';' is the blank shown in unfilled
// places, which gives 15 characters in all.
const QString kPhoneMask = QStringLiteral("(999) 999 99 99;_");

// The caption placed to the left of each field.
QLabel *rightLabel(const QString &text, QWidget *parent = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel *headingLabel(const QString &text)
{
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Turns a double click into doubleClicked, which addPhoto connects to choosePhoto for the label's
// column.
void FlatPhotoLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

// The column name becomes both the object name and the key in m_fields. textEdited fires only for
// user input, not for setText, so displaying a flat never counts as an edit. Fields typed in
// capitals enter m_capitalFields and get the window as their event filter.
QLineEdit *FlatRecordWindow::addLine(const QString &column, int maxLength, bool capitals)
{
    auto *f = new QLineEdit;
    f->setObjectName(column);
    f->setMaxLength(maxLength);
    m_fields.insert(column, f);
    connect(f, &QLineEdit::textEdited, this, &FlatRecordWindow::fieldEdited);
    if (capitals) {
        m_capitalFields.append(f);
        f->installEventFilter(this);
    }
    return f;
}

// Precondition: the column's primary QLineEdit must already be in m_fields, which means
// buildCurrentPage has to run first; otherwise primary is null. The mirror is kept in m_mirrors,
// not m_fields, so the column is read only from its primary.
QLineEdit *FlatRecordWindow::addMirror(const QString &column)
{
    // The second page shows the flat's number, block, flat and door again; both fields edit
    // the same column.
    auto *primary = qobject_cast<QLineEdit *>(m_fields.value(column));
    auto *f = new QLineEdit;
    f->setObjectName(column + QStringLiteral("_2"));
    f->setMaxLength(primary->maxLength());
    // The primary's validator is reused; it is not given to the mirror as a child.
    if (primary->validator())
        f->setValidator(primary->validator());
    m_mirrors[column].append(f);
    // Every mirror is typed in capitals, whether or not its primary is.
    m_capitalFields.append(f);
    f->installEventFilter(this);
    // Typing in the mirror writes the primary and counts as an edit. The primary's textChanged
    // then echoes back here, and the inequality check stops the loop.
    connect(f, &QLineEdit::textEdited, this, [this, primary](const QString &text) {
        primary->setText(text);
        fieldEdited();
    });
    // Runs on every change of the primary, including setText while a flat is displayed, so the
    // mirror always shows the same text.
    connect(primary, &QLineEdit::textChanged, f, [f](const QString &text) {
        if (f->text() != text)
            f->setText(text);
    });
    return f;
}

// AmountEdit is connected through QLineEdit::textEdited, so it is a QLineEdit. It is not put among
// the capital fields here; buildCurrentPage does that for the amount columns.
QWidget *FlatRecordWindow::addAmount(const QString &column)
{
    auto *f = new AmountEdit;
    f->setObjectName(column);
    m_fields.insert(column, f);
    connect(f, &QLineEdit::textEdited, this, &FlatRecordWindow::fieldEdited);
    return f;
}

QWidget *FlatRecordWindow::addDate(const QString &column)
{
    auto *f = new DateEdit;
    f->setObjectName(column);
    // Each date field is given the app's prompt.
    f->setPrompt(&m_app.prompt());
    m_fields.insert(column, f);
    connect(f, &QLineEdit::textEdited, this, &FlatRecordWindow::fieldEdited);
    return f;
}

QLineEdit *FlatRecordWindow::addPhone(const QString &column)
{
    // The mask fixes the text at 15 characters, within the length of 20.
    QLineEdit *f = addLine(column, 20);
    f->setInputMask(kPhoneMask);
    return f;
}

QLineEdit *FlatRecordWindow::addDigits(const QString &column, int maxDigits, bool capitals)
{
    QLineEdit *f = addLine(column, maxDigits, capitals);
    // With maxDigits 9 the pattern is "[0-9]{0,9}": it accepts empty text up to nine digits and
    // nothing else. The validator is a child of the field, so it is deleted with it.
    f->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxDigits)), f));
    return f;
}

QPlainTextEdit *FlatRecordWindow::addMemo(const QString &column)
{
    auto *f = new QPlainTextEdit;
    f->setObjectName(column);
    // Tab moves on to the next field instead of being typed into the text.
    f->setTabChangesFocus(true);
    m_fields.insert(column, f);
    // textChanged also fires for setPlainText, so m_loading is what tells a displayed flat from
    // typing.
    connect(f, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            fieldEdited();
    });
    return f;
}

FlatPhotoLabel *FlatRecordWindow::addPhoto(const QString &column)
{
    auto *f = new FlatPhotoLabel;
    f->setObjectName(column);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAlignment(Qt::AlignCenter);
    // A fixed 120×130 frame. Photos are kept in m_photos, apart from m_fields, so they are not
    // read back with the fields.
    f->setFixedSize(120, 130);
    f->setToolTip(QStringLiteral("Resim yüklemek için çift tıklayın"));
    m_photos.insert(column, f);
    // The column is captured by value, so each label opens the choice for its own column.
    connect(f, &FlatPhotoLabel::doubleClicked, this, [this, column] { choosePhoto(column); });
    return f;
}

QWidget *FlatRecordWindow::navigationBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const QPair<QString, FlatRegister::Move> moves[] = {
        {QStringLiteral("İlk Kayıt"), FlatRegister::Move::First},
        {QStringLiteral("Önceki"), FlatRegister::Move::Previous},
        {QStringLiteral("Sonraki"), FlatRegister::Move::Next},
        {QStringLiteral("Son Kayıt"), FlatRegister::Move::Last},
    };
    // Both pages call navigationBar, so this loop runs twice with the same captions.
    for (const auto &[caption, move] : moves) {
        auto *b = new QPushButton(caption, bar);
        b->setAutoDefault(false);
        row->addWidget(b);
        // Each page has its own bar; the first one made is the one tests find by caption.
        if (!m_buttons.contains(caption))
            m_buttons.insert(caption, b);
        // A lambda cannot capture a structured binding before C++20, so the move is copied into m
        // first.
        const FlatRegister::Move m = move;
        connect(b, &QPushButton::clicked, this, [this, m] { navigate(m); });
    }
    row->addStretch(1);
    return bar;
}

// Row 0 holds the key fields across five columns. Below it, the owner and resident columns (1 and
// 2) are paired row by row, with the side panel in columns 3 and 4.
QWidget *FlatRecordWindow::buildCurrentPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;

    auto *top = new QHBoxLayout;
    top->addWidget(rightLabel(QStringLiteral("Kayıt No")));
    top->addWidget(addDigits(QStringLiteral("sicil_kodu"), 9, true));
    top->addWidget(rightLabel(QStringLiteral("Blok")));
    top->addWidget(addLine(QStringLiteral("blok"), 30, true));
    top->addWidget(rightLabel(QStringLiteral("Daire")));
    top->addWidget(addLine(QStringLiteral("dairesi"), 15, true));
    top->addWidget(rightLabel(QStringLiteral("Dış Kapı No")));
    top->addWidget(addLine(QStringLiteral("dis_kapi_numarasi"), 20, true));
    grid->addLayout(top, row++, 0, 1, 5);

    grid->addWidget(headingLabel(QStringLiteral("DAİRE SAHİBİ")), row, 1);
    grid->addWidget(headingLabel(QStringLiteral("OTURAN")), row, 2);
    ++row;
    // Records where the pairs start, so the side panel can span exactly the person rows.
    const int firstPersonRow = row;
    // Captures row by reference, so each call places one captioned row and advances it.
    auto pair = [&](const QString &caption, QWidget *owner, QWidget *resident) {
        grid->addWidget(rightLabel(caption), row, 0);
        grid->addWidget(owner, row, 1);
        grid->addWidget(resident, row, 2);
        ++row;
    };
    pair(QStringLiteral("Adı"), addLine(QStringLiteral("adi"), 40, true),
         addLine(QStringLiteral("oturan_adi"), 40, true));
    pair(QStringLiteral("Soyadı"), addLine(QStringLiteral("soyadi"), 60, true),
         addLine(QStringLiteral("oturan_soyadi"), 60, true));
    pair(QStringLiteral("TC Kimlik No"), addDigits(QStringLiteral("tc_kimlik"), 11),
         addDigits(QStringLiteral("oturan_tc_kimlik"), 11));
    pair(QStringLiteral("Telefonu"), addPhone(QStringLiteral("tel1")),
         addPhone(QStringLiteral("oturan_tel1")));
    pair(QStringLiteral("Cep Tel 1"), addPhone(QStringLiteral("ceptel")),
         addPhone(QStringLiteral("oturan_cep1")));
    pair(QStringLiteral("Cep Tel 2"), addPhone(QStringLiteral("ceptel2")),
         addPhone(QStringLiteral("oturan_cep2")));
    pair(QStringLiteral("Giriş Tarihi"), addDate(QStringLiteral("giris_tarihi")),
         addDate(QStringLiteral("oturan_giris_tarihi")));
    pair(QStringLiteral("Faks"), addPhone(QStringLiteral("fax")),
         addPhone(QStringLiteral("oturan_fax")));
    pair(QStringLiteral("eMail"), addLine(QStringLiteral("email"), 50),
         addLine(QStringLiteral("oturan_email"), 50));
    pair(QStringLiteral("İndirim Oranı (%)"), addAmount(QStringLiteral("aidat1indirim")),
         addAmount(QStringLiteral("aidat2indirim")));
    pair(QStringLiteral("Aidat Dağıtım Kriteri"), addAmount(QStringLiteral("bos_number1")),
         addAmount(QStringLiteral("bos_number2")));
    pair(QStringLiteral("Sabit Aidat Tutarı"), addAmount(QStringLiteral("bos_number3")),
         addAmount(QStringLiteral("bos_number4")));
    // The owner's birth date is a text line with a day/month/year mask, not a DateEdit like the
    // resident's.
    QLineEdit *ownerBirth = addLine(QStringLiteral("bos_text2"), 50);
    ownerBirth->setInputMask(QStringLiteral("99/99/9999;_"));
    pair(QStringLiteral("Doğum Tar."), ownerBirth, addDate(QStringLiteral("oturan_dogumtarihi")));
    pair(QStringLiteral("Eşinin Adı"), addLine(QStringLiteral("bos_text3"), 50),
         addLine(QStringLiteral("bos_text4"), 50));
    // addAmount leaves the amounts out of capital typing, so they are added here. This must come
    // after the pairs, because m_fields.value returns null for a column not yet made. The
    // static_cast relies on AmountEdit being a QLineEdit.
    for (const char *amount : {"aidat1indirim", "aidat2indirim", "bos_number1", "bos_number2",
                               "bos_number3", "bos_number4"}) {
        QWidget *f = m_fields.value(QLatin1String(amount));
        m_capitalFields.append(static_cast<QLineEdit *>(f));
        f->installEventFilter(this);
    }

    // Beside the two columns: the counts, the plate and the two photos.
    auto *side = new QGridLayout;
    side->addWidget(rightLabel(QStringLiteral("Oturan Sayısı")), 0, 0);
    side->addWidget(addDigits(QStringLiteral("oturan_kisi_sayisi"), 2), 0, 1);
    side->addWidget(rightLabel(QStringLiteral("Oturan Çocuk")), 1, 0);
    side->addWidget(addDigits(QStringLiteral("oturan_cocuk_sayisi"), 2), 1, 1);
    side->addWidget(rightLabel(QStringLiteral("Araç Plaka")), 2, 0);
    side->addWidget(addLine(QStringLiteral("bos_text1"), 15, true), 2, 1);
    side->addWidget(headingLabel(QStringLiteral("Evsahibi Foto")), 3, 0, 1, 2);
    side->addWidget(addPhoto(QStringLiteral("sahibi_foto")), 4, 0, 1, 2, Qt::AlignHCenter);
    side->addWidget(headingLabel(QStringLiteral("Oturan Foto")), 5, 0, 1, 2);
    side->addWidget(addPhoto(QStringLiteral("oturan_foto")), 6, 0, 1, 2, Qt::AlignHCenter);
    side->setRowStretch(7, 1);
    // The panel starts on the heading row and reaches the last pair. There are 14 pairs from row
    // 2, so row is 16: the panel spans 16 − 2 + 1 = 15 rows, rows 1 to 15.
    grid->addLayout(side, firstPersonRow - 1, 3, row - firstPersonRow + 1, 2);

    auto *below = new QGridLayout;
    below->addWidget(rightLabel(QStringLiteral("Anne Adı")), 0, 0);
    below->addWidget(addLine(QStringLiteral("anne_adi"), 40), 0, 1);
    below->addWidget(rightLabel(QStringLiteral("Baba Adı")), 0, 2);
    below->addWidget(addLine(QStringLiteral("baba_adi"), 40), 0, 3);
    below->addWidget(rightLabel(QStringLiteral("Evsahibi Adresi")), 1, 0);
    QPlainTextEdit *home = addMemo(QStringLiteral("ev_adresi"));
    home->setMaximumHeight(52);
    below->addWidget(home, 1, 1);
    below->addWidget(rightLabel(QStringLiteral("Oturan İş Adresi Adres")), 1, 2);
    QPlainTextEdit *work = addMemo(QStringLiteral("isadresi"));
    work->setMaximumHeight(52);
    below->addWidget(work, 1, 3);
    m_capitals = new QCheckBox(QStringLiteral("İlk Harf Büyük"));
    // Typing in capitals starts switched on; the identity check starts off.
    m_capitals->setChecked(true);
    m_identityCheck = new QCheckBox(QStringLiteral("TC  Kontrol"));
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_capitals);
    boxes->addWidget(m_identityCheck);
    boxes->addStretch(1);
    below->addLayout(boxes, 2, 1, 1, 3);
    below->setColumnStretch(1, 1);
    below->setColumnStretch(3, 1);
    grid->addLayout(below, row++, 0, 1, 5);
    grid->addWidget(navigationBar(), row++, 0, 1, 5);
    // The stretch goes to the empty row under the navigation bar, so spare height does not spread
    // the fields apart.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Every key field on this page is a mirror, so this page must be built after buildCurrentPage.
QWidget *FlatRecordWindow::buildFormerPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;
    auto *top = new QHBoxLayout;
    top->addWidget(rightLabel(QStringLiteral("Kayıt No")));
    top->addWidget(addMirror(QStringLiteral("sicil_kodu")));
    top->addWidget(rightLabel(QStringLiteral("Blok")));
    top->addWidget(addMirror(QStringLiteral("blok")));
    top->addWidget(rightLabel(QStringLiteral("Daire")));
    top->addWidget(addMirror(QStringLiteral("dairesi")));
    top->addWidget(rightLabel(QStringLiteral("Dış Kapı No")));
    top->addWidget(addMirror(QStringLiteral("dis_kapi_numarasi")));
    // Spans three columns because this page has no side panel.
    grid->addLayout(top, row++, 0, 1, 3);

    grid->addWidget(headingLabel(QStringLiteral("ÖNCEKİ DAİRE SAHİBİ")), row, 1);
    grid->addWidget(headingLabel(QStringLiteral("ÖNCEKİ OTURAN")), row, 2);
    ++row;
    auto pair = [&](const QString &caption, QWidget *owner, QWidget *resident) {
        grid->addWidget(rightLabel(caption), row, 0);
        grid->addWidget(owner, row, 1);
        grid->addWidget(resident, row, 2);
        ++row;
    };
    pair(QStringLiteral("Adı"), addLine(QStringLiteral("onceki_ev_sahibi_adi"), 40, true),
         addLine(QStringLiteral("onceki_oturan_adi"), 40, true));
    pair(QStringLiteral("Soyadı"), addLine(QStringLiteral("onceki_ev_sahibi_soyadi"), 50, true),
         addLine(QStringLiteral("onceki_oturan_soyadi"), 60, true));
    pair(QStringLiteral("Telefonu"), addPhone(QStringLiteral("onceki_ev_sahibi_tel")),
         addPhone(QStringLiteral("onceki_oturan_tel")));
    QPlainTextEdit *ownerRemarks = addMemo(QStringLiteral("eski_sahibi_aciklama"));
    QPlainTextEdit *residentRemarks = addMemo(QStringLiteral("eski_oturan_aciklama"));
    ownerRemarks->setMaximumHeight(90);
    residentRemarks->setMaximumHeight(90);
    pair(QStringLiteral("Açıklama"), ownerRemarks, residentRemarks);
    auto *ownerPhoto = new QVBoxLayout;
    ownerPhoto->addWidget(addPhoto(QStringLiteral("eski_sahibi_foto")), 0, Qt::AlignHCenter);
    auto *residentPhoto = new QVBoxLayout;
    residentPhoto->addWidget(addPhoto(QStringLiteral("eski_oturan_foto")), 0, Qt::AlignHCenter);
    grid->addLayout(ownerPhoto, row, 1);
    grid->addLayout(residentPhoto, row, 2);
    ++row;
    for (const QString &caption : {QStringLiteral("Önceki Daire Sahibi Borcuna Bak"),
                                   QStringLiteral("Dairede Önceki Oturan Borcuna Bak")}) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        b->setEnabled(false); // until a statement handler is set
        // The kind and the grid column are both chosen by the caption's prefix. "Önceki Daire
        // Sahibi…" starts with "Önceki" and gives FormerOwner in column 1; "Dairede Önceki…" gives
        // FormerResident in column 2.
        const auto kind = caption.startsWith(QStringLiteral("Önceki"))
                              ? FlatStatementRequest::Kind::FormerOwner
                              : FlatStatementRequest::Kind::FormerResident;
        connect(b, &QPushButton::clicked, this, [this, kind] { openStatement(kind); });
        m_buttons.insert(caption, b);
        grid->addWidget(b, row, caption.startsWith(QStringLiteral("Önceki")) ? 1 : 2);
    }
    ++row;
    grid->addWidget(navigationBar(), row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *FlatRecordWindow::buildFilterBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The edit and the box are written through reference parameters into the members passed in,
    // one pair per restriction.
    auto restriction = [&](const QString &caption, QLineEdit *&edit, QCheckBox *&box) {
        row->addWidget(rightLabel(caption));
        edit = new QLineEdit;
        edit->setMaximumWidth(90);
        row->addWidget(edit);
        box = new QCheckBox(QStringLiteral("Kısıtla"));
        row->addWidget(box);
    };
    restriction(QStringLiteral("Bloğu"), m_blockFilter, m_blockFilterBox);
    restriction(QStringLiteral("Dairesi"), m_flatFilter, m_flatFilterBox);
    restriction(QStringLiteral("Dış Kapı No"), m_doorFilter, m_doorFilterBox);
    row->addSpacing(12);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("uyeAra"));
    m_search->setMinimumWidth(140);
    setEnterKeepsFocus(m_search);
    // Enter in the search box runs the same slot as the "ÜYE ARA" button.
    connect(m_search, &QLineEdit::returnPressed, this, &FlatRecordWindow::findMember);
    row->addWidget(m_search);
    // Takes a pointer to a member slot, so each button connects directly to its method.
    auto add = [&](const QString &caption, void (FlatRecordWindow::*slot)()) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        m_buttons.insert(caption, b);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
    };
    add(QStringLiteral("ÜYE ARA"), &FlatRecordWindow::findMember);
    add(QStringLiteral("Yenile"), &FlatRecordWindow::refreshList);
    add(QStringLiteral("Tablo Görünüm Ayarları Sakla"), &FlatRecordWindow::saveColumnLayout);
    row->addStretch(1);
    return bar;
}

QWidget *FlatRecordWindow::buildCommands()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("Açıklama")));
    QPlainTextEdit *remarks = addMemo(QStringLiteral("aciklama1"));
    remarks->setMaximumHeight(110);
    column->addWidget(remarks);
    // A button given no handler is shown but disabled. m_buttons.insert replaces an earlier button
    // with the same caption, so captions here must differ from those already stored.
    auto add = [&](const QString &caption, std::function<void()> handler) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        b->setMinimumHeight(28);
        m_buttons.insert(caption, b);
        if (handler)
            connect(b, &QPushButton::clicked, this, handler);
        else
            b->setEnabled(false); // its screen comes with a later part of the program
        column->addWidget(b);
    };
    add(QStringLiteral("Yeni Daire"), [this] { newFlat(); });
    add(QStringLiteral("Daireyi Sil"), [this] { deleteFlat(); });
    add(QStringLiteral("Kaydet"), [this] { save(); });
    add(QStringLiteral("İşlemden Vazgeç"), [this] { cancelChange(); });
    column->addSpacing(8);
    using Kind = FlatStatementRequest::Kind;
    const std::pair<const char16_t *, Kind> statements[] = {
        {u"Dairenin Tüm Borcuna Bak", Kind::WholeFlat},
        {u"Daire Sahibi Borcuna Bak", Kind::Owner},
        {u"Dairede Oturan Borcuna Bak", Kind::Resident},
    };
    // These buttons get a handler but start disabled; each is looked up again by its caption to do
    // that.
    for (const auto &[caption, kind] : statements) {
        // The init-capture copies the structured binding's kind into the lambda.
        add(QString::fromUtf16(caption), [this, kind = kind] { openStatement(kind); });
        m_buttons.value(QString::fromUtf16(caption))->setEnabled(false); // until a handler is set
    }
    column->addSpacing(8);
    add(QStringLiteral("Daire Listesi"), [this] { showFlatList(); });
    // An empty std::function, so the button is disabled.
    add(QStringLiteral("Hızlı Giriş"), {});
    add(QStringLiteral("Excelden Veri Al"), {});
    // The stretch pushes "Kapat" down to the bottom of the panel.
    column->addStretch(1);
    add(QStringLiteral("Kapat"), [this] { closeScreen(); });
    panel->setFixedWidth(220);
    return panel;
}

// Builds the window's layout: the flat list on the left of a splitter, the three pages on its
// right, the command panel beside them, the filter bar above and the status bar below.
void FlatRecordWindow::buildLayout()
{
    m_model = new FlatRecordGridModel(this);
    m_grid = new QTableView;
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->installEventFilter(this);
    applyGridStyle(m_grid);
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { showFlat(m_model->hidAt(index.row())); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FlatRecordWindow::sortByColumn);
    auto *details = new QAction(QStringLiteral("Detayına Bak"), m_grid);
    connect(details, &QAction::triggered, this, [this] {
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid())
            showFlat(m_model->hidAt(current.row()));
    });
    auto *refresh = new QAction(QStringLiteral("Yenile"), m_grid);
    connect(refresh, &QAction::triggered, this, &FlatRecordWindow::refreshList);
    m_removeBlanks = new QAction(QStringLiteral("Fazla Boşluk Sil"), m_grid);
    connect(m_removeBlanks, &QAction::triggered, this, &FlatRecordWindow::removeExtraBlanks);
    m_grid->addActions({details, refresh, m_removeBlanks});

    auto *listBox = new QWidget;
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(
        new QLabel(QStringLiteral("    DAİRE LİSTESİ    (Üyeyi seçmek için fare ile çift "
                                  "tıklayın)")));
    listLayout->addWidget(m_grid);

    m_pages = new QTabWidget;
    // The current page is built first because the former page's mirrors look up its fields.
    m_pages->addTab(buildCurrentPage(), QStringLiteral("Güncel Daire Bilgileri"));
    m_pages->addTab(buildFormerPage(), QStringLiteral("Eski Sahibi Oturan"));
    // The page is given a function rather than a value, so it reads m_flat.hid at call time and
    // follows whichever flat is shown later.
    m_planPage = new FlatPaymentPlanPage(m_app, [this] { return m_flat.hid; });
    m_pages->addTab(m_planPage, QStringLiteral("Aidat Aktarma"));

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(listBox);
    splitter->addWidget(m_pages);
    // The 2:3 stretch factors share out later resizing; setSizes gives the starting widths.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({480, 740});

    auto *body = new QHBoxLayout;
    body->addWidget(splitter, 1);
    body->addWidget(buildCommands());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildFilterBar());
    layout->addLayout(body, 1);
    layout->addWidget(new SiteStatusBar(this));
}

} // namespace dalvira
