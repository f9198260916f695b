/*
 * A separate help window pairs a combo box of fixed topics, whose item data is a file name, with a
 * read-only text browser. Both choosing a topic and showTopic go through loadTopic. loadTopic
 * reads the file from the topic folder and shows RTF as plain text. Other files are shown as HTML
 * or plain text, and then the combo box is set to the file's entry.
 */
#include "HelpWindow.h"

#include "RtfText.h"
#include "WindowPlacement.h"
#include "storage/ProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace dalvira {

const QList<HelpWindow::Topic> &HelpWindow::topics()
{
    // Each entry pairs the title shown in the combo box with the file name loadTopic reads; the
    // list order is the combo box order.
    static const QList<Topic> list = {
        {QStringLiteral("Programa Giriş ve Site/Apartman Seçimi"), QStringLiteral("ygiris")},
        {QStringLiteral("Program Anamenü İşlemleri"), QStringLiteral("yanamenu")},
        {QStringLiteral("Daire ve Üye Girişi ve Değişiklik"), QStringLiteral("ydairegiris")},
        {QStringLiteral("Daire ve Üye Hızlı Giriş ve Değişiklik"),
         QStringLiteral("ydairehizligiris")},
        {QStringLiteral("Excel'den Daire ve Üye Bilgileri Aktarma"), QStringLiteral("yexceldaire")},
        {QStringLiteral("İşletme Defteri Gelir Girişleri"), QStringLiteral("ygelirgiris")},
        {QStringLiteral("İşletme Defteri Gider Girişleri"), QStringLiteral("ygidergiris")},
        {QStringLiteral("İşletme Defteri Gelir/Gider Raporlama"),
         QStringLiteral("ygelirgiderrapor")},
        {QStringLiteral("İşletme Defteri Gelir, Gider ve Stok Tür Girişi"),
         QStringLiteral("yturgirisleri")},
        {QStringLiteral("İşletme Defteri Firma Cari Bilgileri Girişi"),
         QStringLiteral("yfirmalar")},
        {QStringLiteral("Daire ve Üye Borç Alacak Girişi"), QStringLiteral("yborcalacakgiris")},
        {QStringLiteral("Daire ve Üye Aidat Aktarma İşlemleri"), QStringLiteral("yaidataktar")},
        {QStringLiteral("Daire ve Üye Aidat Takip Raporları"), QStringLiteral("yaidattakip")},
        {QStringLiteral("Daire ve Üye Banka Listesi Aktar"), QStringLiteral("ybankaaktar")},
        {QStringLiteral("Daire ve Üye Aktarılmış Banka Listesi"), QStringLiteral("ybankaliste")},
        {QStringLiteral("Günlük Kasa İşlemleri"), QStringLiteral("ykasa")},
        {QStringLiteral("Üye Aidat Borç-Alacak Hareket Raporu"), QStringLiteral("yaidathareket")},
    };
    return list;
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_text(new QTextBrowser(this)), m_topics(new QComboBox(this)),
      m_close(new QPushButton(QStringLiteral("KAPAT"), this))
{
    setObjectName(QStringLiteral("yardimF"));
    setWindowTitle(QStringLiteral("Tolvek Dalvira Programı Yardım"));

    m_text->setReadOnly(true);
    // Clicked links are not followed, so a link inside a topic cannot replace the text on screen.
    m_text->setOpenLinks(false);
    for (const Topic &topic : topics())
        m_topics->addItem(topic.title, topic.file);
    // The combo box starts with nothing selected; loadTopic selects the matching entry once a file
    // is shown.
    m_topics->setCurrentIndex(-1);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Yardım Alınacak Konuyu Seçin"), this));
    top->addWidget(m_topics, 1);
    top->addWidget(m_close);
    layout->addLayout(top);
    layout->addWidget(m_text, 1);

    // activated fires only on a user's choice, not on the setCurrentIndex call in loadTopic, so
    // loading a topic does not trigger a second load.
    connect(m_topics, &QComboBox::activated, this, &HelpWindow::topicChosen);
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    resize(760, 560);
}

QString HelpWindow::topicFolder() const
{
    // With m_folder empty the topics are read from the folder GetPathPath gives.
    return m_folder.isEmpty() ? GetPathPath() : m_folder;
}

bool HelpWindow::loadTopic(const QString &fileName)
{
    QFile file(QDir(topicFolder()).filePath(fileName));
    // An empty name or a file that cannot be opened gives false and leaves the shown text and the
    // selection as they were.
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Files starting with "{\rtf" go through rtfToPlainText; anything else is read as UTF-8 and
    // shown as HTML only when Qt judges it might be rich text.
    if (bytes.startsWith("{\\rtf")) {
        m_text->setPlainText(rtfToPlainText(bytes));
    } else {
        const QString text = QString::fromUtf8(bytes);
        if (Qt::mightBeRichText(text))
            m_text->setHtml(text);
        else
            m_text->setPlainText(text);
    }
    // The list shows the topic on screen when it is one of its own.
    const int index = m_topics->findData(fileName);
    if (index >= 0)
        m_topics->setCurrentIndex(index);
    return true;
}

void HelpWindow::showTopic(const QString &fileName)
{
    // The window is shown centred even when loading failed, still holding whatever text it had.
    loadTopic(fileName);
    showCentred(this);
}

void HelpWindow::topicChosen(int index)
{
    loadTopic(m_topics->itemData(index).toString());
}

} // namespace dalvira
