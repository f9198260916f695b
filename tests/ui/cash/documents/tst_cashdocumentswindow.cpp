// "Kasa Hareketleri Evrak Kayıt ve İzleme" driven as the user does: a movement's documents
// listed and shown, a picture loaded through the file dialog and stored, another selected, a
// change that is about to be left asked about, deletion with its question, the picture
// commands (preview, JPEG file, the desktop hand-off).
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "cash/documents/CashDocumentScreens.h"
#include "cash/documents/CashDocumentsWindow.h"
#include "cash/documents/DocumentPicture.h"
#include "cash/documents/FittedPicture.h"
#include "common/FileOpener.h"
#include "common/ScriptedPrompt.h"
#include "session/AppContext.h"
#include "storage/Sql.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// Encodes a solid dark green image of the given size in the named format into memory. Tests can
// then compare stored bytes exactly with what was loaded. The 60 x 30 default gives the 2:1 ratio
// that the fit check relies on.
QByteArray pictureBytes(const char *format, QSize size = {60, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void typeText(QWidget *w, const QString &text)
{
    // Sends each character as its own key click with Qt::Key_unknown and the character as text.
    // Turkish letters go through the field's key handling like typed input, so the window sees a
    // user edit and not a programmatic setText.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

// Each test gets a fresh program from init. The window's open dialog, preview and file opener
// hooks are swapped for fakes that fail the test or record the call, so no real dialog or outside
// program ever appears.
class CashDocumentsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingShowsTheMovementAndItsDocuments();
    void loadStoreSelectDelete();
    void refusedFilesChangeNothing();
    void unstoredChangeIsAskedAbout();
    void pictureCommands();

private:
    // Looked up through the app on every call, so tests always reach the instance registered by
    // registerCashDocumentScreens.
    CashDocumentsWindow *window() const { return cashDocumentsWindow(*m_app); }
    // The main database of the running program; every setup row and every stored-state check goes
    // through it.
    QSqlDatabase db() const { return m_app->storage().ana(); }
    // Inserts a movement dated 10.03.2024. An amount of zero or less is stored as NULL, which the
    // header later shows as an empty field.
    qint64 addMovement(const QString &description, double in, double out, const QString &currency);
    // Inserts a document row for movement nid; empty picture bytes give a document that has no
    // picture.
    qint64 addDocument(qint64 nid, const QString &name, const QByteArray &picture);
    // Writes the bytes under the shared temporary directory and returns the path. Returns an empty
    // string if opening or writing fails.
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Row texts of the window's list model, in model order; these follow the name field while the
    // user types.
    QStringList listed() const;
    int documentCount() const
    {
        // Counts the documents of every movement, not only the one on screen.
        return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM kasa.resimnakit")).toInt();
    }
    void click(const QString &caption) { window()->button(caption)->click(); }
    // The next open dialog answers path (empty: Cancel).
    void answerOpen(const QString &path)
    {
        // The path is captured by value, so the caller's string may go away. The hook keeps
        // returning it for every later open until it is replaced again.
        window()->fileDialogs.open = [path](const QString &, const QString &, const QString &) {
            return path;
        };
    }

    // Rebuilt in each init and destroyed in cleanup; m_prompt and m_app point into it and are only
    // valid between those two calls.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    // One directory for the lifetime of the test object, shared by every test, so files written
    // earlier stay on disk.
    QTemporaryDir m_dir;
    QString m_savedFilter;
    // The first argument of each hand-off the fake runner received, in order.
    QStringList m_opened;
};

void CashDocumentsWindowTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    // start returns an error text, and an empty text means the program came up.
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    // Must run before window(), which finds the window through the app's registered screens.
    registerCashDocumentScreens(*m_app);
    QVERIFY(window());
    // The default open dialog fails the test. Each test that expects a dialog installs its answer
    // with answerOpen first.
    window()->fileDialogs.open = [](const QString &, const QString &, const QString &) {
        QTest::qFail("unexpected open dialog", __FILE__, __LINE__);
        return QString();
    };
    window()->showReport = [](const Report &) {
        QTest::qFail("unexpected preview", __FILE__, __LINE__);
    };
    m_opened.clear();
    // The runner is static, so it outlives this object. It records the path and returns a
    // default-constructed HandOff instead of starting an outside program.
    FileOpener::setRunner([this](const QString &, const QStringList &arguments) {
        m_opened << arguments.value(0);
        return FileOpener::HandOff{};
    });
}

void CashDocumentsWindowTest::cleanup()
{
    // Reset before m_program goes away, so the static runner no longer holds a lambda that
    // captures this.
    FileOpener::setRunner({});
    // Read before reset because the prompt belongs to the program being destroyed.
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

qint64 CashDocumentsWindowTest::addMovement(const QString &description, double in, double out,
                                            const QString &currency)
{
    // insert returns the new row's key, which tests then pass to openCashDocuments and
    // addDocument.
    return insert(db(), QStringLiteral("kasa.nakit"),
                  {{QStringLiteral("islem_tarihi"), QDate(2024, 3, 10)},
                   {QStringLiteral("borc_tutar"), in > 0 ? QVariant(in) : QVariant()},
                   {QStringLiteral("alacak_tutar"), out > 0 ? QVariant(out) : QVariant()},
                   {QStringLiteral("doviz_cinsi"), currency},
                   {QStringLiteral("aciklama"), description}});
}

qint64 CashDocumentsWindowTest::addDocument(qint64 nid, const QString &name,
                                            const QByteArray &picture)
{
    return insert(db(), QStringLiteral("kasa.resimnakit"),
                  {{QStringLiteral("nakidid"), nid},
                   {QStringLiteral("resimadi"), name},
                   {QStringLiteral("resim"), picture}});
}

QString CashDocumentsWindowTest::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    // A failed open or a short write returns an empty path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

QStringList CashDocumentsWindowTest::listed() const
{
    QStringList names;
    const QStandardItemModel *model = window()->listModel();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->item(row)->text();
    return names;
}

void CashDocumentsWindowTest::openingShowsTheMovementAndItsDocuments()
{
    // The apostrophe in the description checks that quoting survives the round trip to the header
    // field.
    const qint64 rent =
        addMovement(QStringLiteral("Kira Ali'nin"), 1234.5, 0, QStringLiteral("TL"));
    const qint64 repair = addMovement(QStringLiteral("Tamir"), 0, 300, QStringLiteral("USD"));
    const QByteArray invoice = pictureBytes("PNG");
    addDocument(rent, QStringLiteral("Fatura"), invoice);
    // Belongs to the other movement, so it must stay out of the rent's list.
    addDocument(repair, QStringLiteral("Başka hareketin"), pictureBytes("JPG"));
    addDocument(rent, QStringLiteral("Dekont"), QByteArray());

    // Key 0 opens nothing and the window stays hidden.
    openCashDocuments(*m_app, 0);
    QVERIFY(!window()->isVisible());

    openCashDocuments(*m_app, rent);
    CashDocumentsWindow *w = window();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Kasa Hareketleri Evrak Kayıt ve İzleme"));
    QCOMPARE(w->headerField(QStringLiteral("Açıklama"))->text(), QStringLiteral("Kira Ali'nin"));
    QCOMPARE(w->headerField(QStringLiteral("Para Cinsi"))->text(), QStringLiteral("TL"));
    QCOMPARE(w->headerField(QStringLiteral("Kasa Tarih"))->text(), QStringLiteral("10.03.2024"));
    // Turkish number format: 1234.5 becomes "1.234,50", with a dot for thousands, a comma for
    // decimals and two decimals.
    QCOMPARE(w->headerField(QStringLiteral("Borç Tutarı"))->text(), QStringLiteral("1.234,50"));
    // The NULL out amount shows as an empty field, not "0,00".
    QCOMPARE(w->headerField(QStringLiteral("Alacak Tutarı"))->text(), QString());
    QVERIFY(w->headerField(QStringLiteral("Açıklama"))->isReadOnly());
    QCOMPARE(w->listModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Evrak Adı"));
    // Only the rent's documents are listed, in insertion order.
    QCOMPARE(listed(), (QStringList{QStringLiteral("Fatura"), QStringLiteral("Dekont")}));
    QCOMPARE(w->currentRow(), 0);
    QCOMPARE(w->nameField()->text(), QStringLiteral("Fatura"));
    // Opening selects row 0, and its bytes reach the window unchanged.
    QCOMPARE(w->pictureBytes(), invoice);
    QVERIFY(w->picture()->hasPicture());
    // Scaled to fit, proportions kept (60 x 30).
    const QRect shown = w->picture()->pictureRect();
    // A shown width above the 60-pixel source means the picture was enlarged. Width about twice
    // height keeps the 60:30 ratio, with 2 pixels allowed for rounding.
    QVERIFY(shown.width() > 60);
    QVERIFY(qAbs(shown.width() - 2 * shown.height()) <= 2);

    w->selectRow(1);
    QCOMPARE(w->nameField()->text(), QStringLiteral("Dekont"));
    // Empty stored bytes mean hasPicture is false, so the old picture is not left showing.
    QVERIFY(!w->picture()->hasPicture());

    // Reopening on another movement reuses the same window w, refreshing its header and list in
    // place.
    openCashDocuments(*m_app, repair);
    QCOMPARE(w->headerField(QStringLiteral("Para Cinsi"))->text(), QStringLiteral("USD"));
    QCOMPARE(w->headerField(QStringLiteral("Alacak Tutarı"))->text(), QStringLiteral("300,00"));
    QCOMPARE(listed(), QStringList{QStringLiteral("Başka hareketin")});

    // A movement without documents: an empty list and no picture.
    const qint64 bare = addMovement(QStringLiteral("Boş"), 10, 0, QStringLiteral("TL"));
    openCashDocuments(*m_app, bare);
    QVERIFY(listed().isEmpty());
    // With no rows, currentRow is -1.
    QCOMPARE(w->currentRow(), -1);
    QVERIFY(w->nameField()->text().isEmpty());
    QVERIFY(!w->picture()->hasPicture());
}

void CashDocumentsWindowTest::loadStoreSelectDelete()
{
    const qint64 nid = addMovement(QStringLiteral("Elektrik"), 0, 500, QStringLiteral("TL"));
    openCashDocuments(*m_app, nid);
    CashDocumentsWindow *w = window();

    // "Yeni" then "Evrak Yükle": one new row, not two.
    const QByteArray scan = pictureBytes("JPG");
    const QString scanPath = writeFile(QStringLiteral("fatura.jpg"), scan);
    // "Yeni" adds an empty row and switches to Insert state.
    click(QStringLiteral("Yeni"));
    QCOMPARE(w->state(), CashDocumentsWindow::State::Insert);
    answerOpen(scanPath);
    click(QStringLiteral("Evrak Yükle"));
    // Loading while in Insert fills that same new row, so the list holds one row and not two.
    QCOMPARE(listed().size(), 1);
    QVERIFY(w->picture()->hasPicture());
    typeText(w->nameField(), QStringLiteral("Şubat Faturası"));
    QCOMPARE(listed(), QStringList{QStringLiteral("Şubat Faturası")});
    // The new row lives only in the window until "Sakla" writes it.
    QCOMPARE(documentCount(), 0); // held until "Sakla"
    click(QStringLiteral("Sakla"));
    QCOMPARE(w->state(), CashDocumentsWindow::State::Browse);
    QCOMPARE(documentCount(), 1);
    QCOMPARE(scalar(db(), QStringLiteral("SELECT resimadi FROM kasa.resimnakit")).toString(),
             QStringLiteral("Şubat Faturası"));
    QCOMPARE(scalar(db(), QStringLiteral("SELECT resim FROM kasa.resimnakit")).toByteArray(), scan);
    // The stored row is linked to the movement on screen.
    QCOMPARE(scalar(db(), QStringLiteral("SELECT nakidid FROM kasa.resimnakit")).toLongLong(), nid);

    // "Evrak Yükle" on a stored document without a cheque adds a new one beside it.
    const QByteArray receipt = pictureBytes("PNG", {20, 40});
    answerOpen(writeFile(QStringLiteral("dekont.png"), receipt));
    click(QStringLiteral("Evrak Yükle"));
    // With a stored, chequeless document selected, loading starts a new row at index 1 beside it.
    QCOMPARE(w->state(), CashDocumentsWindow::State::Insert);
    QCOMPARE(w->currentRow(), 1);
    typeText(w->nameField(), QStringLiteral("Dekont"));
    click(QStringLiteral("Sakla"));
    QCOMPARE(documentCount(), 2);

    // Selecting shows each one's name and picture.
    w->selectRow(0);
    QCOMPARE(w->nameField()->text(), QStringLiteral("Şubat Faturası"));
    QCOMPARE(w->pictureBytes(), scan);
    w->selectRow(1);
    QCOMPARE(w->pictureBytes(), receipt);
    // pictureSize reports the source size of 20 x 40, not the size drawn on screen.
    QCOMPARE(w->picture()->pictureSize(), QSize(20, 40));

    // Delete: Cancel and No leave it, Yes removes it.
    for (const Answer answer : {Answer::Cancel, Answer::No}) {
        // The answer is matched against the delete question's text, so another question would not
        // consume it.
        m_prompt->enqueue(answer, CashDocumentsWindow::deleteQuestion());
        click(QStringLiteral("Sil"));
        QCOMPARE(documentCount(), 2);
    }
    // The delete question carries the program's caption.
    QCOMPARE(m_prompt->lastShown()->caption, QStringLiteral("Tolvek Dalvira Programı"));
    m_prompt->enqueue(Answer::Yes, CashDocumentsWindow::deleteQuestion());
    click(QStringLiteral("Sil"));
    // Only Yes deletes. The one remaining row is then selected and its picture shown.
    QCOMPARE(documentCount(), 1);
    QCOMPARE(listed(), QStringList{QStringLiteral("Şubat Faturası")});
    QCOMPARE(w->currentRow(), 0);
    QCOMPARE(w->pictureBytes(), scan);

    // A new row never stored just goes.
    click(QStringLiteral("Yeni"));
    typeText(w->nameField(), QStringLiteral("Taslak"));
    m_prompt->enqueue(Answer::Yes, CashDocumentsWindow::deleteQuestion());
    // The unstored row leaves the list while the table keeps its single row, and the window
    // returns to Browse.
    click(QStringLiteral("Sil"));
    QCOMPARE(listed(), QStringList{QStringLiteral("Şubat Faturası")});
    QCOMPARE(documentCount(), 1);
    QCOMPARE(w->state(), CashDocumentsWindow::State::Browse);

    // A cheque's document takes the loaded picture itself.
    const qint64 cheque = addDocument(nid, QStringLiteral("Çek"), QByteArray());
    // Setting cekid turns this document into a cheque's document; update returns the number of
    // changed rows, here 1.
    QVERIFY(update(db(), QStringLiteral("kasa.resimnakit"), {{QStringLiteral("cekid"), 5}},
                   QStringLiteral("rid = ?"), {cheque}) == 1);
    // Reopened so the list reads the changed row; row 1 is "Çek", after "Şubat Faturası".
    openCashDocuments(*m_app, nid);
    w->selectRow(1);
    answerOpen(scanPath);
    click(QStringLiteral("Evrak Yükle"));
    // For a cheque's document, loading edits the selected row itself, giving Edit state and
    // keeping the list at 2.
    QCOMPARE(w->state(), CashDocumentsWindow::State::Edit);
    QCOMPARE(listed().size(), 2);
    click(QStringLiteral("Sakla"));
    QCOMPARE(documentCount(), 2);
    QCOMPARE(
        scalar(db(), QStringLiteral("SELECT resim FROM kasa.resimnakit WHERE rid = ?"), {cheque})
            .toByteArray(),
        scan);
}

void CashDocumentsWindowTest::refusedFilesChangeNothing()
{
    const qint64 nid = addMovement(QStringLiteral("Su"), 0, 80, QStringLiteral("TL"));
    const QByteArray kept = pictureBytes("PNG");
    addDocument(nid, QStringLiteral("Makbuz"), kept);
    openCashDocuments(*m_app, nid);
    CashDocumentsWindow *w = window();

    QByteArray big = pictureBytes("PNG");
    // Padded with zero bytes to 358401, one byte over 350 KB (350 x 1024 = 358400).
    big.append(QByteArray(358401 - big.size(), '\0'));
    // Text bytes under a .jpg name, to be refused as not a picture.
    const QString notPicture = writeFile(QStringLiteral("not.jpg"), "metin");
    const QStringList messages{
        QStringLiteral("Resim Boyutu 350,00 KB 350 KB tan büyük resim yüklemesi yapamazsınız!"),
        DocumentPicture::notAPictureMessage(notPicture)};
    const QStringList paths{writeFile(QStringLiteral("buyuk.png"), big), notPicture};
    // Each refused file shows its message and leaves the state, the list and the shown picture as
    // they were.
    for (int i = 0; i < paths.size(); ++i) {
        answerOpen(paths.at(i));
        click(QStringLiteral("Evrak Yükle"));
        QVERIFY(m_prompt->lastShown());
        QCOMPARE(m_prompt->lastShown()->text, messages.at(i));
        QCOMPARE(w->state(), CashDocumentsWindow::State::Browse);
        QCOMPARE(listed(), QStringList{QStringLiteral("Makbuz")});
        QCOMPARE(w->pictureBytes(), kept);
    }

    // Cancelling the dialog changes nothing either.
    m_prompt->clear();
    // After clear, lastShown is null, so checking it proves the cancel showed no message.
    answerOpen(QString());
    click(QStringLiteral("Evrak Yükle"));
    QVERIFY(!m_prompt->lastShown());
    QCOMPARE(listed().size(), 1);
    QCOMPARE(documentCount(), 1);

    // Exactly 350 KB is taken.
    QByteArray limit = pictureBytes("PNG");
    // Exactly 358400 bytes, so the limit itself is allowed.
    limit.append(QByteArray(358400 - limit.size(), '\0'));
    answerOpen(writeFile(QStringLiteral("sinir.png"), limit));
    click(QStringLiteral("Evrak Yükle"));
    QVERIFY(!m_prompt->lastShown());
    QCOMPARE(w->pictureBytes(), limit);
    // With the stored document selected, the load became a new row, and saving makes it the second
    // document.
    click(QStringLiteral("Sakla"));
    QCOMPARE(documentCount(), 2);
}

void CashDocumentsWindowTest::unstoredChangeIsAskedAbout()
{
    const qint64 nid = addMovement(QStringLiteral("Doğalgaz"), 0, 900, QStringLiteral("TL"));
    const qint64 first = addDocument(nid, QStringLiteral("Birinci"), pictureBytes("PNG"));
    addDocument(nid, QStringLiteral("İkinci"), pictureBytes("JPG"));
    openCashDocuments(*m_app, nid);
    CashDocumentsWindow *w = window();
    // Reads the first document's name from the table, to tell a stored name apart from one only
    // typed.
    const auto storedName = [&] {
        return scalar(db(), QStringLiteral("SELECT resimadi FROM kasa.resimnakit WHERE rid = ?"),
                      {first})
            .toString();
    };

    // Cancel stays on the changed document.
    typeText(w->nameField(), QStringLiteral(" Fatura"));
    // The typed text is added after "Birinci", and the edit puts the window in Edit state.
    QCOMPARE(w->state(), CashDocumentsWindow::State::Edit);
    m_prompt->enqueue(Answer::Cancel, CashDocumentsWindow::pendingChangeQuestion());
    w->selectRow(1);
    // Cancel keeps row 0 both in the window and in the view's current index, so the view does not
    // drift off the edited row.
    QCOMPARE(w->currentRow(), 0);
    QCOMPARE(w->list()->currentIndex().row(), 0);
    QCOMPARE(w->nameField()->text(), QStringLiteral("Birinci Fatura"));

    // No drops the change.
    m_prompt->enqueue(Answer::No, CashDocumentsWindow::pendingChangeQuestion());
    w->selectRow(1);
    // No loads row 1 and puts the list text back to the stored name; the table never saw the edit.
    QCOMPARE(w->nameField()->text(), QStringLiteral("İkinci"));
    QCOMPARE(listed().first(), QStringLiteral("Birinci"));
    QCOMPARE(storedName(), QStringLiteral("Birinci"));

    // Yes stores it, also when the screen is closed.
    w->selectRow(0);
    // Reselecting row 0 asks nothing, because no edit was pending.
    typeText(w->nameField(), QStringLiteral(" Yeni"));
    m_prompt->enqueue(Answer::Cancel, CashDocumentsWindow::pendingChangeQuestion());
    click(QStringLiteral("KAPAT"));
    // Cancel on the close question keeps the window open with the edit.
    QVERIFY(w->isVisible());
    m_prompt->enqueue(Answer::Yes, CashDocumentsWindow::pendingChangeQuestion());
    click(QStringLiteral("KAPAT"));
    QVERIFY(!w->isVisible());
    // Yes stores the edit and then closes.
    QCOMPARE(storedName(), QStringLiteral("Birinci Yeni"));

    // A new document with a picture is not lost by leaving the site: asked, and stored.
    openCashDocuments(*m_app, nid);
    answerOpen(writeFile(QStringLiteral("yeni.png"), pictureBytes("PNG")));
    click(QStringLiteral("Evrak Yükle"));
    m_prompt->enqueue(Answer::Yes, CashDocumentsWindow::pendingChangeQuestion());
    // leaveSiteScreens returns true after Yes, and the new document with its picture is stored.
    QVERIFY(m_app->leaveSiteScreens());
    QVERIFY(!w->isVisible());
    QCOMPARE(documentCount(), 3);

    // An untouched new row goes without a question.
    openCashDocuments(*m_app, nid);
    click(QStringLiteral("Yeni"));
    // "Yeni" adds a fourth row that is never touched.
    QCOMPARE(listed().size(), 4);
    w->selectRow(0);
    // Moving away drops the untouched row without a question, since none is queued.
    QCOMPARE(listed().size(), 3);
    QCOMPARE(documentCount(), 3);
}

void CashDocumentsWindowTest::pictureCommands()
{
    const qint64 nid = addMovement(QStringLiteral("Aidat"), 100, 0, QStringLiteral("TL"));
    const QByteArray png = pictureBytes("PNG", {80, 40});
    addDocument(nid, QStringLiteral("Makbuz"), png);
    addDocument(nid, QStringLiteral("Resimsiz"), QByteArray());
    openCashDocuments(*m_app, nid);
    CashDocumentsWindow *w = window();

    // The previews: one page with the picture, portrait and landscape.
    QList<Report> shown;
    // Records each report instead of showing a preview.
    w->showReport = [&](const Report &report) { shown << report; };
    click(QStringLiteral("Dikey Önizle Yazdır"));
    click(QStringLiteral("Yatay Önizle Yazdır"));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).orientation, QPageLayout::Portrait);
    QCOMPARE(shown.at(1).orientation, QPageLayout::Landscape);
    QCOMPARE(shown.at(1).pictures.size(), 1);
    // Each preview holds one picture at its source size of 80 x 40.
    QCOMPARE(shown.at(1).pictures.first().image.size(), QSize(80, 40));

    // "JPG Olarak Sakla": ".jpg" appended, a readable JPEG written.
    QStringList filters;
    // Chosen without an extension, so the window must append ".jpg".
    const QString chosen = m_dir.filePath(QStringLiteral("makbuz"));
    // Records the filter passed to the save dialog and answers with the chosen path.
    w->fileDialogs.save = [&](const QString &, const QString &, const QString &filter) {
        filters << filter;
        return chosen;
    };
    // No to the open question, so nothing is handed to the runner.
    m_prompt->enqueue(Answer::No, CashDocumentsWindow::openFileQuestion());
    QVERIFY(w->saveAsJpeg());
    QCOMPARE(filters, QStringList{QStringLiteral("JPEG Resim Dosyası (*.jpg)")});
    const QString written = chosen + QStringLiteral(".jpg");
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    file.close();
    // The written bytes decode as JPEG at the picture's full size.
    QCOMPARE(QImage::fromData(jpeg, "JPG").size(), QSize(80, 40));
    QVERIFY(m_opened.isEmpty());

    // The file exists: No keeps it; Yes writes it and, asked, opens it.
    QVERIFY(QFile::resize(written, 10));
    // The file was cut to 10 bytes just before, so its size shows whether No left it untouched.
    m_prompt->enqueue(Answer::No, CashDocumentsWindow::overwriteQuestion());
    QVERIFY(!w->saveAsJpeg());
    QCOMPARE(QFileInfo(written).size(), 10);
    m_prompt->enqueue(Answer::Yes, CashDocumentsWindow::overwriteQuestion());
    m_prompt->enqueue(Answer::Yes, CashDocumentsWindow::openFileQuestion());
    QVERIFY(w->saveAsJpeg());
    // Yes rewrites it to the same size as the first write. A second Yes then hands the written
    // path to the runner.
    QCOMPARE(QFileInfo(written).size(), jpeg.size());
    QCOMPARE(m_opened, QStringList{written});

    // "Windows'tan Aç": RaporR.jpg in the program folder; a failed hand-off says where it is.
    m_opened.clear();
    // The copy goes to the program folder as RaporR.jpg and is handed to the runner.
    click(QStringLiteral("Windows'tan Aç"));
    const QString copy = m_program->path() + QStringLiteral("RaporR.jpg");
    QCOMPARE(m_opened, QStringList{copy});
    QVERIFY(!QImage(copy).isNull());
    // A runner reporting NoHandler; the message shown must name the copy so the user can find it.
    FileOpener::setRunner([](const QString &, const QStringList &) {
        return FileOpener::HandOff{FileOpener::Outcome::NoHandler, QStringLiteral("no method")};
    });
    click(QStringLiteral("Windows'tan Aç"));
    QVERIFY(m_prompt->lastShown());
    QVERIFY2(m_prompt->lastText().contains(QStringLiteral("RaporR.jpg")),
             qPrintable(m_prompt->lastText()));

    // A document without a picture: each command says so and does nothing.
    w->selectRow(1);
    shown.clear();
    // Row 1 has no picture. Clearing the prompt before each click makes the compared message that
    // click's own.
    for (const char *caption : {"Dikey Önizle Yazdır", "JPG Olarak Sakla", "Windows'tan Aç"}) {
        m_prompt->clear();
        click(QString::fromUtf8(caption));
        QVERIFY(m_prompt->lastShown());
        QCOMPARE(m_prompt->lastText(), DocumentPicture::noPictureMessage());
    }
    // The preview command built no report.
    QVERIFY(shown.isEmpty());
}

// Creates the application and runs each private slot, with init before and cleanup after every
// one.
QTEST_MAIN(CashDocumentsWindowTest)
#include "tst_cashdocumentswindow.moc"
