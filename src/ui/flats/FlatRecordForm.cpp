/*
 * Builds the two pages of a flat's record: the current owner and resident, and the former ones.
 * Each editable widget is registered in m_fields under its database column, and each photo label
 * in m_photos. display fills those widgets from a FlatRecord with m_loading set, so filling the
 * form emits no edited signal. collect copies a base record and overwrites each column from its
 * widget, stopping with false at an unfinished or invalid date. On the second page, mirror fields
 * follow the first page's key fields instead of holding their own columns. Navigation, photo and
 * statement requests leave the form as signals. An event filter turns typed characters into
 * capitals while the capitals box is checked.
 */
#include "flats/FlatRecordForm.h"

#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/DateText.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "flats/TurkishCapitals.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <tuple>

namespace dalvira {

namespace {

// In Qt's mask syntax each 9 is a required digit and "_" is the blank character, so an empty field
// shows "(___) ___ __ __".
const QString kPhoneMask = QStringLiteral("(999) 999 99 99;_");

QLabel *headingLabel(const QString &text)
{
    // The label has no parent; it is reparented when a layout places it.
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A masked field with no digit typed is empty; otherwise it is stored as shown, with the
// mask's brackets and blanks.
QVariant maskedValue(const QLineEdit *field)
{
    // displayText includes the mask, so an empty phone field still shows "(___) ___ __ __". That
    // text has no digit and gives a null value, while "(5__) ___ __ __" is stored as it stands.
    const QString shown = field->displayText();
    for (const QChar c : shown) {
        if (c.isDigit())
            return shown;
    }
    return {};
}

QVariant textOrNull(const QString &text)
{
    // Empty text becomes a null value rather than an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Enter and Tab go through the fields in this order, whatever order they were made in.
void chainTabOrder(const QList<QWidget *> &order)
{
    // Links each widget to the next one; a list of zero or one widget links nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

// Two columns of fields under the headings of owner and resident, one caption per row.
class HolderColumns
{
public:
    // Keeps a reference to the caller's row counter, so after the adds the caller's row is one
    // past the last person row. buildCurrentPage uses that row to size the side grid.
    HolderColumns(QGridLayout *grid, int &row) : m_grid(grid), m_row(row) {}

    void add(const QString &caption, QWidget *owner, QWidget *resident)
    {
        m_grid->addWidget(rightLabel(caption), m_row, 0);
        m_grid->addWidget(owner, m_row, 1);
        m_grid->addWidget(resident, m_row, 2);
        ++m_row;
        m_owner.append(owner);
        m_resident.append(resident);
    }
    // Down the owner's column, then down the resident's.
    QList<QWidget *> enterOrder() const { return m_owner + m_resident; }

private:
    QGridLayout *m_grid;
    int &m_row;
    QList<QWidget *> m_owner;
    QList<QWidget *> m_resident;
};

} // namespace

void FlatPhotoLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The signal goes out before QLabel's own handling of the double click.
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

FlatRecordForm::FlatRecordForm(Prompt &prompt, QObject *parent) : QObject(parent), m_prompt(prompt)
{
    // The current page must be built first, because addMirror on the former page looks up the key
    // fields it registers. Without them the primary widget would be null.
    m_currentPage = buildCurrentPage();
    m_formerPage = buildFormerPage();
    // Registered under aciklama1 like any other memo, so display and collect handle it.
    m_remarks = addMemo(QStringLiteral("aciklama1"));
}

QLineEdit *FlatRecordForm::lineField(const QString &column) const
{
    // Gives null for an unknown column or a widget that is not a QLineEdit, such as a memo.
    // AmountEdit and DateEdit fields are QLineEdits, so they are returned.
    return qobject_cast<QLineEdit *>(m_fields.value(column));
}

// ---- fields ------------------------------------------------------------------------------

QWidget *FlatRecordForm::addField(const QString &column, int maxLength, bool capitals)
{
    // Chooses the widget by the column's kind. Amount and Date ignore maxLength, and Date also
    // ignores capitals. Text and Picture columns fall through to a plain line.
    switch (flatColumnKind(column)) {
    case FlatColumnKind::Amount: {
        auto *f = new AmountEdit;
        f->setObjectName(column);
        m_fields.insert(column, f);
        connect(f, &QLineEdit::textEdited, this, &FlatRecordForm::fieldEdited);
        if (capitals)
            typeInCapitals(f);
        return f;
    }
    case FlatColumnKind::Date: {
        auto *f = new DateEdit;
        f->setObjectName(column);
        f->setPrompt(&m_prompt);
        m_fields.insert(column, f);
        connect(f, &QLineEdit::textEdited, this, &FlatRecordForm::fieldEdited);
        return f;
    }
    case FlatColumnKind::Number: {
        QLineEdit *f = addLine(column, maxLength, capitals);
        // The validator must match the whole text, so with maxLength 2 "12" is accepted and "123"
        // is refused.
        f->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxLength)), f));
        return f;
    }
    case FlatColumnKind::Text:
    case FlatColumnKind::Picture:
        break;
    }
    return addLine(column, maxLength, capitals);
}

QLineEdit *FlatRecordForm::addLine(const QString &column, int maxLength, bool capitals)
{
    auto *f = new QLineEdit;
    f->setObjectName(column);
    f->setMaxLength(maxLength);
    // Inserting a column that is already present replaces its earlier widget in m_fields.
    m_fields.insert(column, f);
    connect(f, &QLineEdit::textEdited, this, &FlatRecordForm::fieldEdited);
    if (capitals)
        typeInCapitals(f);
    return f;
}

QLineEdit *FlatRecordForm::addMirror(const QString &column)
{
    // The second page shows the flat's number, block, flat and door again; both fields edit
    // the same column.
    auto *primary = qobject_cast<QLineEdit *>(m_fields.value(column));
    // The mirror is never put in m_fields, so display and collect skip it. It shares the primary's
    // validator object, which the primary owns.
    auto *f = new QLineEdit;
    f->setObjectName(column + QStringLiteral("_2"));
    f->setMaxLength(primary->maxLength());
    if (primary->validator())
        f->setValidator(primary->validator());
    m_mirrors[column].append(f);
    typeInCapitals(f);
    connect(f, &QLineEdit::textEdited, this, [this, primary](const QString &text) {
        // setText does not emit textEdited, so fieldEdited is called here to report the edit. The
        // primary's textChanged then comes back to this mirror.
        primary->setText(text);
        fieldEdited();
    });
    connect(primary, &QLineEdit::textChanged, f, [f](const QString &text) {
        // The comparison stops the echo of its own typing from resetting the mirror's text and
        // cursor. It also lets display update the mirror through the primary.
        if (f->text() != text)
            f->setText(text);
    });
    return f;
}

QLineEdit *FlatRecordForm::addPhone(const QString &column)
{
    // Length 20, no capitals; the mask gives the real length of 15 shown characters.
    QLineEdit *f = addLine(column, 20);
    f->setInputMask(kPhoneMask);
    return f;
}

QPlainTextEdit *FlatRecordForm::addMemo(const QString &column)
{
    auto *f = new QPlainTextEdit;
    f->setObjectName(column);
    // Tab moves focus instead of inserting a tab, so memos can sit in the Enter/Tab chains.
    f->setTabChangesFocus(true);
    m_fields.insert(column, f);
    // textChanged also fires for setPlainText, so the check keeps display from reporting edits.
    connect(f, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            fieldEdited();
    });
    return f;
}

FlatPhotoLabel *FlatRecordForm::addPhoto(const QString &column)
{
    auto *f = new FlatPhotoLabel;
    f->setObjectName(column);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAlignment(Qt::AlignCenter);
    // The fixed size sets the picture area: showPhoto scales into 116 by 130 minus 4, that is 116
    // by 126, keeping the aspect ratio.
    f->setFixedSize(120, 130);
    f->setToolTip(QStringLiteral("Resim yüklemek için çift tıklayın"));
    m_photos.insert(column, f);
    // column is captured by value, so each label reports its own column.
    connect(f, &FlatPhotoLabel::doubleClicked, this, [this, column] { emit photoWanted(column); });
    return f;
}

void FlatRecordForm::typeInCapitals(QWidget *field)
{
    m_capitalFields.append(field);
    // The filter is installed on each such field; eventFilter acts only on QLineEdits in
    // m_capitalFields.
    field->installEventFilter(this);
}

void FlatRecordForm::fieldEdited()
{
    // Edits made while display fills the form are not reported.
    if (!m_loading)
        emit edited();
}

// ---- pages -------------------------------------------------------------------------------

QWidget *FlatRecordForm::navigationBar()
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
    for (const auto &[caption, move] : moves) {
        auto *b = new QPushButton(caption, bar);
        b->setAutoDefault(false);
        row->addWidget(b);
        // Each page has its own bar; the first one made is the one tests find by caption.
        if (!m_buttons.contains(caption))
            m_buttons.insert(caption, b);
        // The binding is copied into a plain local so the lambda can capture it.
        const FlatRegister::Move m = move;
        connect(b, &QPushButton::clicked, this, [this, m] { emit navigationWanted(m); });
    }
    row->addStretch(1);
    return bar;
}

QWidget *FlatRecordForm::buildCurrentPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;

    QList<QWidget *> enterOrder;
    auto *top = new QHBoxLayout;
    // Each entry holds a caption, a column and a maximum length; all four type in capitals.
    const std::tuple<const char16_t *, const char *, int> topFields[] = {
        {u"Kayıt No", "sicil_kodu", 9},
        {u"Blok", "blok", 30},
        {u"Daire", "dairesi", 15},
        {u"Dış Kapı No", "dis_kapi_numarasi", 20},
    };
    for (const auto &[caption, column, length] : topFields) {
        top->addWidget(rightLabel(QString::fromUtf16(caption)));
        enterOrder.append(addField(QLatin1String(column), length, true));
        top->addWidget(enterOrder.last());
    }
    // The page has five grid columns: captions, owner, resident and two for the side grid.
    grid->addLayout(top, row++, 0, 1, 5);

    grid->addWidget(headingLabel(QStringLiteral("DAİRE SAHİBİ")), row, 1);
    grid->addWidget(headingLabel(QStringLiteral("OTURAN")), row, 2);
    ++row;
    const int firstPersonRow = row;
    HolderColumns people(grid, row);
    people.add(QStringLiteral("Adı"), addLine(QStringLiteral("adi"), 40, true),
               addLine(QStringLiteral("oturan_adi"), 40, true));
    people.add(QStringLiteral("Soyadı"), addLine(QStringLiteral("soyadi"), 60, true),
               addLine(QStringLiteral("oturan_soyadi"), 60, true));
    // Identity numbers are text of digits: a leading zero stays.
    auto digits = [this](const QString &column) {
        // Kept as text through addLine, not as a Number column, and limited to 11 digits.
        QLineEdit *f = addLine(column, 11);
        f->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), f));
        return f;
    };
    people.add(QStringLiteral("TC Kimlik No"), digits(QStringLiteral("tc_kimlik")),
               digits(QStringLiteral("oturan_tc_kimlik")));
    people.add(QStringLiteral("Telefonu"), addPhone(QStringLiteral("tel1")),
               addPhone(QStringLiteral("oturan_tel1")));
    people.add(QStringLiteral("Cep Tel 1"), addPhone(QStringLiteral("ceptel")),
               addPhone(QStringLiteral("oturan_cep1")));
    people.add(QStringLiteral("Cep Tel 2"), addPhone(QStringLiteral("ceptel2")),
               addPhone(QStringLiteral("oturan_cep2")));
    people.add(QStringLiteral("Giriş Tarihi"), addField(QStringLiteral("giris_tarihi")),
               addField(QStringLiteral("oturan_giris_tarihi")));
    people.add(QStringLiteral("Faks"), addPhone(QStringLiteral("fax")),
               addPhone(QStringLiteral("oturan_fax")));
    people.add(QStringLiteral("eMail"), addLine(QStringLiteral("email"), 50),
               addLine(QStringLiteral("oturan_email"), 50));
    people.add(QStringLiteral("İndirim Oranı (%)"),
               addField(QStringLiteral("aidat1indirim"), 0, true),
               addField(QStringLiteral("aidat2indirim"), 0, true));
    people.add(QStringLiteral("Aidat Dağıtım Kriteri"),
               addField(QStringLiteral("bos_number1"), 0, true),
               addField(QStringLiteral("bos_number2"), 0, true));
    people.add(QStringLiteral("Sabit Aidat Tutarı"),
               addField(QStringLiteral("bos_number3"), 0, true),
               addField(QStringLiteral("bos_number4"), 0, true));
    // The owner's birth date is a masked text field, stored with its slashes through maskedValue.
    // The resident's birth date comes from addField by column kind.
    QLineEdit *ownerBirth = addLine(QStringLiteral("bos_text2"), 50);
    ownerBirth->setInputMask(QStringLiteral("99/99/9999;_"));
    people.add(QStringLiteral("Doğum Tar."), ownerBirth,
               addField(QStringLiteral("oturan_dogumtarihi")));
    people.add(QStringLiteral("Eşinin Adı"), addLine(QStringLiteral("bos_text3"), 50),
               addLine(QStringLiteral("bos_text4"), 50));
    enterOrder += people.enterOrder();

    // Beside the two columns: the counts, the plate and the two photos.
    auto *side = new QGridLayout;
    side->addWidget(rightLabel(QStringLiteral("Oturan Sayısı")), 0, 0);
    side->addWidget(addField(QStringLiteral("oturan_kisi_sayisi"), 2), 0, 1);
    side->addWidget(rightLabel(QStringLiteral("Oturan Çocuk")), 1, 0);
    side->addWidget(addField(QStringLiteral("oturan_cocuk_sayisi"), 2), 1, 1);
    side->addWidget(rightLabel(QStringLiteral("Araç Plaka")), 2, 0);
    side->addWidget(addLine(QStringLiteral("bos_text1"), 15, true), 2, 1);
    side->addWidget(headingLabel(QStringLiteral("Evsahibi Foto")), 3, 0, 1, 2);
    side->addWidget(addPhoto(QStringLiteral("sahibi_foto")), 4, 0, 1, 2, Qt::AlignHCenter);
    side->addWidget(headingLabel(QStringLiteral("Oturan Foto")), 5, 0, 1, 2);
    side->addWidget(addPhoto(QStringLiteral("oturan_foto")), 6, 0, 1, 2, Qt::AlignHCenter);
    side->setRowStretch(7, 1);
    // The side grid starts on the heading row and covers it plus every person row. With 14 person
    // rows from row 2, row is 16, so the span is 15 rows, rows 1 to 15.
    grid->addLayout(side, firstPersonRow - 1, 3, row - firstPersonRow + 1, 2);
    // The side fields come after both person columns in the Enter order.
    for (const char *column : {"oturan_kisi_sayisi", "oturan_cocuk_sayisi", "bos_text1"})
        enterOrder.append(m_fields.value(QLatin1String(column)));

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
    // Created checked. eventFilter reads this box, so it exists before any key reaches a capital
    // field.
    m_capitals = new QCheckBox(QStringLiteral("İlk Harf Büyük"));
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
    enterOrder += {m_fields.value(QStringLiteral("anne_adi")),
                   m_fields.value(QStringLiteral("baba_adi")),
                   home,
                   work,
                   m_capitals,
                   m_identityCheck};
    // The order runs: top fields, owner column, resident column, side fields, below fields, then
    // the two boxes. Photos and buttons are not in the chain.
    chainTabOrder(enterOrder);

    grid->addWidget(navigationBar(), row++, 0, 1, 5);
    // The empty stretch row under the bar keeps the content at the top of the page.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *FlatRecordForm::buildFormerPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;
    QList<QWidget *> enterOrder;
    auto *top = new QHBoxLayout;
    const std::pair<const char16_t *, const char *> topFields[] = {
        {u"Kayıt No", "sicil_kodu"},
        {u"Blok", "blok"},
        {u"Daire", "dairesi"},
        {u"Dış Kapı No", "dis_kapi_numarasi"},
    };
    for (const auto &[caption, column] : topFields) {
        top->addWidget(rightLabel(QString::fromUtf16(caption)));
        // The mirrors stand in for the first page's key fields and head this page's Enter order.
        enterOrder.append(addMirror(QLatin1String(column)));
        top->addWidget(enterOrder.last());
    }
    grid->addLayout(top, row++, 0, 1, 3);

    grid->addWidget(headingLabel(QStringLiteral("ÖNCEKİ DAİRE SAHİBİ")), row, 1);
    grid->addWidget(headingLabel(QStringLiteral("ÖNCEKİ OTURAN")), row, 2);
    ++row;
    HolderColumns people(grid, row);
    people.add(QStringLiteral("Adı"), addLine(QStringLiteral("onceki_ev_sahibi_adi"), 40, true),
               addLine(QStringLiteral("onceki_oturan_adi"), 40, true));
    people.add(QStringLiteral("Soyadı"),
               addLine(QStringLiteral("onceki_ev_sahibi_soyadi"), 50, true),
               addLine(QStringLiteral("onceki_oturan_soyadi"), 60, true));
    people.add(QStringLiteral("Telefonu"), addPhone(QStringLiteral("onceki_ev_sahibi_tel")),
               addPhone(QStringLiteral("onceki_oturan_tel")));
    QPlainTextEdit *ownerRemarks = addMemo(QStringLiteral("eski_sahibi_aciklama"));
    QPlainTextEdit *residentRemarks = addMemo(QStringLiteral("eski_oturan_aciklama"));
    ownerRemarks->setMaximumHeight(90);
    residentRemarks->setMaximumHeight(90);
    people.add(QStringLiteral("Açıklama"), ownerRemarks, residentRemarks);
    // Only the key mirrors and the person columns are chained; photos and buttons are left out.
    chainTabOrder(enterOrder + people.enterOrder());

    auto *ownerPhoto = new QVBoxLayout;
    ownerPhoto->addWidget(addPhoto(QStringLiteral("eski_sahibi_foto")), 0, Qt::AlignHCenter);
    auto *residentPhoto = new QVBoxLayout;
    residentPhoto->addWidget(addPhoto(QStringLiteral("eski_oturan_foto")), 0, Qt::AlignHCenter);
    grid->addLayout(ownerPhoto, row, 1);
    grid->addLayout(residentPhoto, row, 2);
    ++row;
    using Kind = FlatStatementRequest::Kind;
    const std::pair<const char16_t *, Kind> statements[] = {
        {u"Önceki Daire Sahibi Borcuna Bak", Kind::FormerOwner},
        {u"Dairede Önceki Oturan Borcuna Bak", Kind::FormerResident},
    };
    int column = 1;
    for (const auto &[caption, kind] : statements) {
        auto *b = new QPushButton(QString::fromUtf16(caption));
        b->setAutoDefault(false);
        b->setEnabled(false); // until the window can open a statement
        connect(b, &QPushButton::clicked, this,
                [this, kind = kind] { emit statementWanted(kind); });
        // Stored by caption, which differs from every navigation caption, so no entry replaces
        // another.
        m_buttons.insert(b->text(), b);
        grid->addWidget(b, row, column++);
    }
    ++row;
    grid->addWidget(navigationBar(), row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// ---- showing and reading a flat ----------------------------------------------------------

void FlatRecordForm::display(const FlatRecord &flat)
{
    // m_loading stays set until the photos are shown too, so no edited signal goes out for any of
    // it.
    m_loading = true;
    // Mirrors are not visited; they follow their primaries through textChanged.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QVariant v = flat.value(it.key());
        // DateEdit and AmountEdit are QLineEdits, so they must be tested before the plain
        // QLineEdit branch, or they would get raw text.
        if (auto *memo = qobject_cast<QPlainTextEdit *>(it.value())) {
            memo->setPlainText(v.toString());
        } else if (auto *date = qobject_cast<DateEdit *>(it.value())) {
            // Only the first ten characters are parsed as an ISO date, so a value with a time part
            // still reads. Null gives an invalid, blank date.
            date->setDate(v.isNull() ? QDate()
                                     : QDate::fromString(v.toString().left(10), Qt::ISODate));
        } else if (auto *amount = qobject_cast<AmountEdit *>(it.value())) {
            // Both null and empty text clear the field instead of showing 0.
            if (v.isNull() || v.toString().isEmpty())
                amount->clear();
            else
                amount->setValue(v.toDouble());
        } else if (auto *line = qobject_cast<QLineEdit *>(it.value())) {
            // On a masked field setText passes through the mask, so stored text shown with
            // brackets comes back the same.
            line->setText(v.isNull() ? QString() : v.toString());
        }
    }
    for (auto it = m_photos.cbegin(); it != m_photos.cend(); ++it)
        showPhoto(it.key(), flat.value(it.key()).toByteArray());
    m_loading = false;
}

bool FlatRecordForm::collect(const FlatRecord &base, FlatRecord &flat)
{
    // Starting from base keeps every column that has no widget on the form.
    flat = base;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QString &column = it.key();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(it.value())) {
            flat.set(column, textOrNull(memo->toPlainText()));
        } else if (auto *date = qobject_cast<DateEdit *>(it.value())) {
            // Returning here leaves flat partly overwritten, so the caller should not use it after
            // false.
            if (!date->complete())
                return false;
            const QDate d = date->date();
            // An invalid date that is not blank warns and keeps focus on the field. For columns
            // that flatDateClearsWhenInvalid accepts, it is stored as null instead.
            if (!d.isValid() && !date->isBlank() && !flatDateClearsWhenInvalid(column)) {
                m_prompt.warning(kCaption, invalidDateMessage(date->text()));
                date->setFocus();
                return false;
            }
            flat.set(column, d.isValid() ? QVariant(d) : QVariant());
        } else if (auto *amount = qobject_cast<AmountEdit *>(it.value())) {
            // Blank or spaces-only text is stored as null, not 0.
            flat.set(column,
                     amount->text().trimmed().isEmpty() ? QVariant() : QVariant(amount->value()));
        } else if (auto *line = qobject_cast<QLineEdit *>(it.value())) {
            // Masked fields keep the shown text or null, and Number columns become ints, so "042"
            // is stored as 42. Other fields store their text or null.
            if (!line->inputMask().isEmpty())
                flat.set(column, maskedValue(line));
            else if (flatColumnKind(column) == FlatColumnKind::Number)
                flat.set(column,
                         line->text().isEmpty() ? QVariant() : QVariant(line->text().toInt()));
            else
                flat.set(column, textOrNull(line->text()));
        }
    }
    return true;
}

void FlatRecordForm::showPhoto(const QString &column, const QByteArray &bytes)
{
    FlatPhotoLabel *label = m_photos.value(column);
    // A column without a photo label is ignored.
    if (!label)
        return;
    QPixmap picture;
    // Empty bytes clear the label. Bytes that cannot be loaded as an image clear the picture and
    // show "Resim" instead.
    if (!bytes.isEmpty() && picture.loadFromData(bytes)) {
        label->setPixmap(picture.scaled(label->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
    } else {
        label->setPixmap(QPixmap());
        label->setText(bytes.isEmpty() ? QString() : QStringLiteral("Resim"));
    }
}

void FlatRecordForm::focusFirstField()
{
    // Focus goes to the owner's first name, if that field exists.
    if (QWidget *name = m_fields.value(QStringLiteral("adi")))
        name->setFocus();
}

bool FlatRecordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // Acts only on a registered line edit with capitals on, for a single typed character without
    // Ctrl or Alt. Shift is allowed.
    if (edit && m_capitals->isChecked() && m_capitalFields.contains(edit) &&
        key->text().size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // With a selection, the typed character replaces it, so the insert point is the selection
        // start.
        const int cursor =
            edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const QString capital = capitalizedInput(edit->text(), cursor, key->text());
        // If capitalizedInput leaves the character as it is, the key goes through untouched.
        if (capital != key->text()) {
            // The capital goes through the field's own key handling (validator, max length,
            // the edit signal) as if it had been typed.
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), capital);
            QCoreApplication::sendEvent(edit, &typed);
            // The original key press is swallowed; only the capital reaches the field.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dalvira
