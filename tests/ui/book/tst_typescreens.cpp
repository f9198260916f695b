// The transaction types screen: typing and storing types, the lists of other screens that
// IslemTuruAyarla refills, and the picker writing a choice back into its caller.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "book/TransactionTypes.h"
#include "book/TransactionTypesWindow.h"
#include "book/TypeLists.h"
#include "common/ScriptedPrompt.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Feeds the text one character at a time as key clicks carrying only that character, so the widget
// receives keyboard input rather than a setText call. An empty text sends nothing.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Item texts in index order, for whole-list comparisons. An empty box gives an empty list.
QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

// Longer than both cut lengths used below, so the tests see it cut to 30 and to 15 characters in
// registered lists, while the picker hands it over whole.
const QString kLong = QStringLiteral("Şubat Ayı Doğalgaz Işınma Gideri Payı"); // 37 characters

} // namespace

// Each slot runs on a fresh program from init, with only session and reference screens registered.
// Helpers look the window up again on every call.
class TypeScreensTest : public QObject
{
    Q_OBJECT

private:
    // Owns the test program. m_prompt and m_app point into it and must not be used after cleanup
    // resets it.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;

    TransactionTypesWindow *window()
    {
        return m_app->screens().screen<TransactionTypesWindow>(TransactionTypesWindow::kName);
    }
    void click(const QString &caption)
    {
        // A missing caption fails with that caption. QVERIFY2 returns only from this helper, not
        // from the calling test.
        QPushButton *b = window()->button(caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A new type typed into the screen and stored with "SAKLA".
    void addType(const QString &code, const QString &name)
    {
        click(QStringLiteral("YENİ İŞLEM TÜRÜ"));
        typeText(window()->codeField(), code);
        typeText(window()->nameField(), name);
        click(QStringLiteral("SAKLA"));
    }
    int rowOf(const QString &name)
    {
        // Searches the name column, 1, top to bottom. The first matching row wins, and -1 means
        // the name is not listed.
        QTableWidget *t = window()->typeList();
        for (int r = 0; r < t->rowCount(); ++r) {
            if (t->item(r, 1)->text() == name)
                return r;
        }
        return -1;
    }
    void selectType(const QString &name)
    {
        const int row = rowOf(name);
        // On a missing name the helper returns without selecting anything and the test fails with
        // that name.
        QVERIFY2(row >= 0, qPrintable(name));
        window()->typeList()->selectRow(row);
    }

private slots:
    void init()
    {
        m_program = std::make_unique<test::ScreenTestProgram>();
        // start returns an empty string on success, otherwise its reason, which becomes the
        // failure message.
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();
        m_app->registerSessionScreens();
        registerReferenceScreens(*m_app);
    }
    void cleanup()
    {
        // Problems are read while the program still exists. They are checked after the reset so
        // that teardown happens even on failure.
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void addedTypeAppearsInRegisteredLists()
    {
        QComboBox flatType, bookType, filter;
        QStringList gridColumn;
        QObject gridOwner;
        // Plain gives names cut to 30. WithTransfer adds "Virman" at the end. ShortWithAll puts
        // "Hepsi" first and cuts to 15, and Keep holds the current choice through refills. The
        // callback form hands the sorted list to a non-combo owner.
        registerTypeList(*m_app, &flatType, TypeListKind::Plain);
        registerTypeList(*m_app, &bookType, TypeListKind::WithTransfer);
        registerTypeList(*m_app, &filter, TypeListKind::ShortWithAll, ListSelection::Keep);
        registerTypeList(*m_app, &gridOwner, TypeListKind::SortedWithTransfer,
                         [&](const QStringList &types) { gridColumn = types; });
        {
            QComboBox gone;
            // The refills that follow run with this registration's box already destroyed.
            registerTypeList(*m_app, &gone, TypeListKind::Plain); // destroyed before the refill
        }

        // "Yok" opens the screen with no caller to hand a pick to.
        showTypePicker(*m_app, QStringLiteral("Yok"));
        QVERIFY(window()->isVisible());
        addType(QStringLiteral("20"), QStringLiteral("Yakıt"));
        // Code 10 sorts before 20, so kLong is listed first even though it was added second.
        addType(QStringLiteral("10"), kLong);
        QCOMPARE(window()->typeList()->rowCount(), 2);
        QCOMPARE(window()->typeList()->item(0, 1)->text(), kLong); // code order
        QCOMPARE(TransactionTypes(m_app->storage().ana()).names(),
                 (QStringList{kLong, QStringLiteral("Yakıt")}));

        QCOMPARE(entries(&flatType), (QStringList{kLong.left(30), QStringLiteral("Yakıt")}));
        QCOMPARE(entries(&bookType),
                 (QStringList{kLong.left(30), QStringLiteral("Yakıt"), QStringLiteral("Virman")}));
        QCOMPARE(entries(&filter),
                 (QStringList{QStringLiteral("Hepsi"), kLong.left(15), QStringLiteral("Yakıt")}));
        QCOMPARE(gridColumn,
                 (QStringList{kLong.left(30), QStringLiteral("Yakıt"), QStringLiteral("Virman")}));
        // A list registered without Keep returns to index 0 after a refill.
        QCOMPARE(bookType.currentIndex(), 0);

        // The filter registered to keep its choice keeps it through the next refill.
        filter.setCurrentText(QStringLiteral("Yakıt"));
        // The third type refills every list. The Keep filter stays on "Yakıt", while flatType goes
        // back to index 0 with three entries.
        addType(QStringLiteral("30"), QStringLiteral("Aidat"));
        QCOMPARE(filter.currentText(), QStringLiteral("Yakıt"));
        QCOMPARE(flatType.currentIndex(), 0);
        QCOMPARE(flatType.count(), 3);
    }

    void refillSignalsOneChange()
    {
        QComboBox list;
        registerTypeList(*m_app, &list, TypeListKind::WithTransfer);
        // The first fill runs before the spy exists, so only the second refill's signals are
        // counted.
        QVERIFY(IslemTuruAyarla(*m_app));
        QSignalSpy changed(&list, &QComboBox::currentIndexChanged);
        QVERIFY(IslemTuruAyarla(*m_app));
        // With no types stored, "Virman" is the only entry, and the refill reports a single index
        // change.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(list.currentText(), QStringLiteral("Virman"));
    }

    void pickWritesFullNameIntoCaller()
    {
        QString picked;
        int pickedRow = -1;
        // The second member is empty, so a pick hands over the name without first asking about an
        // older type.
        setTypePickTarget(*m_app, QStringLiteral("isletmeGider"),
                          {[&](const QString &name, int row) {
                               picked = name;
                               pickedRow = row;
                               return Result::success();
                           },
                           {}});
        showTypePicker(*m_app, QStringLiteral("Yok"));
        addType(QStringLiteral("1"), kLong);
        addType(QStringLiteral("2"), QStringLiteral("Yakıt"));

        // From the main menu "SEÇ" does nothing and the screen stays.
        selectType(kLong);
        click(QStringLiteral("SEÇ"));
        QVERIFY(picked.isEmpty());
        QVERIFY(window()->isVisible());

        // Opened for the caller with row 3, which comes back unchanged to the callback.
        showTypePicker(*m_app, QStringLiteral("isletmeGider"), 3);
        selectType(kLong);
        QTableWidget *t = window()->typeList();
        const QPoint at = t->visualItemRect(t->item(rowOf(kLong), 1)).center();
        // Both clicks hit the centre of the name cell of kLong's row.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at); // the view wants a press first
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(picked, kLong); // uncut
        QCOMPARE(pickedRow, 3);
        // A successful pick clears the caller tag and hides the picker.
        QVERIFY(m_app->session().typePickerCaller.isEmpty());
        QVERIFY(!window()->isVisible());
    }

    void retypingAsksFirst_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("side");
        // Each row gives the caller tag and the side word that the expected question is built
        // from.
        QTest::newRow("income") << "GelirDetay"
                                << "gelir";
        QTest::newRow("expense") << "GiderDetay"
                                 << "gider";
    }
    void retypingAsksFirst()
    {
        QFETCH(QString, tag);
        QFETCH(QString, side);
        QStringList accepted;
        setTypePickTarget(*m_app, tag,
                          {[&](const QString &name, int) {
                               accepted.append(name);
                               return Result::success();
                           },
                           [] { return QStringLiteral("Eski Tür"); }});
        showTypePicker(*m_app, QStringLiteral("Yok"));
        addType(QStringLiteral("1"), QStringLiteral("Yeni Tür"));
        showTypePicker(*m_app, tag);

        // The capitalised side word is used only in the "İşlem Türüne" part of the question.
        const QString Side =
            side == QStringLiteral("gelir") ? QStringLiteral("Gelir") : QStringLiteral("Gider");
        // The question is built piece by piece, including its "\n\r" pairs, and must match the
        // shown text exactly.
        const QString question =
            QStringLiteral("Yapacağınız işlem sonucu :\n\r\n\r\"Eski Tür\"\n\r\n\r") + side +
            QStringLiteral(" işlem türüne ait kayıtlar;\n\r\n\r\"Yeni Tür\"\n\r\n\r") + side +
            QStringLiteral(" işlem türü olarak değiştirilecektir.\n\r\n\rYapılan değişiklik "
                           "sonrası değiştirilen \"") +
            Side +
            QStringLiteral(" İşlem Türüne\" geri dönülemeyecektir.\n\r\n\rDevam edilsin mi?");
        // No leaves nothing accepted, the picker open and the caller tag unchanged.
        m_prompt->enqueue(Answer::No);
        click(QStringLiteral("SEÇ"));
        const ScriptedPrompt::Shown *last = m_prompt->lastShown();
        QVERIFY2(last, "no message was shown");
        QCOMPARE(last->text, question);
        QCOMPARE(last->caption, QStringLiteral("Tolvek Dalvira Programı"));
        QVERIFY(accepted.isEmpty());
        QVERIFY(window()->isVisible());
        QCOMPARE(m_app->session().typePickerCaller, tag);

        // Yes hands over the new name, closes the picker and clears the tag.
        m_prompt->enqueue(Answer::Yes);
        click(QStringLiteral("SEÇ"));
        QCOMPARE(accepted, QStringList{QStringLiteral("Yeni Tür")});
        QVERIFY(!window()->isVisible());
        QVERIFY(m_app->session().typePickerCaller.isEmpty());
    }

    void failedPickKeepsPickerOpen()
    {
        setTypePickTarget(*m_app, QStringLiteral("carihareketdeg"),
                          {[](const QString &, int) {
                               // The callback always fails, so its message is shown and the picker
                               // keeps its window and tag.
                               return Result::failure(QStringLiteral("Hareket seçilmemiş."));
                           },
                           {}});
        showTypePicker(*m_app, QStringLiteral("Yok"));
        addType(QStringLiteral("1"), QStringLiteral("Aidat"));
        showTypePicker(*m_app, QStringLiteral("carihareketdeg"));
        click(QStringLiteral("SEÇ"));
        QCOMPARE(m_prompt->lastText(), QStringLiteral("Hareket seçilmemiş."));
        QVERIFY(window()->isVisible());
        QCOMPARE(m_app->session().typePickerCaller, QStringLiteral("carihareketdeg"));
    }

    void deleteAsksAndRefills()
    {
        QComboBox list;
        registerTypeList(*m_app, &list, TypeListKind::Plain);
        showTypePicker(*m_app, QStringLiteral("Yok"));
        addType(QStringLiteral("01"), QStringLiteral("Ali'nin Aidatı"));
        addType(QStringLiteral("02"), QStringLiteral("Yakıt"));
        // A movement row in sicilcarihar refers to the type by name, to show that deleting the
        // type leaves that row alone.
        insert(m_app->storage().ana(), QStringLiteral("sicilcarihar"),
               {{QStringLiteral("aidat_turu"), QStringLiteral("Ali'nin Aidatı")}});
        selectType(QStringLiteral("Ali'nin Aidatı"));

        const QString question =
            QStringLiteral("\"01\" kodlu \"Ali'nin Aidatı\" adlı gelir silinecektir. Eminmisiniz?");
        // Cancel keeps both types. The question names the type's code and name.
        m_prompt->enqueue(Answer::Cancel, question);
        click(QStringLiteral("SİL"));
        QCOMPARE(window()->typeList()->rowCount(), 2);

        m_prompt->enqueue(Answer::Yes, question);
        click(QStringLiteral("SİL"));
        const ScriptedPrompt::Shown *last = m_prompt->lastShown();
        QVERIFY2(last, "no message was shown");
        QCOMPARE(last->caption, QStringLiteral("Tolvek Dalvira"));
        // After Yes, one row remains, its values fill the fields, and the registered list is
        // refilled without the deleted type.
        QCOMPARE(window()->typeList()->rowCount(), 1);
        QCOMPARE(window()->nameField()->text(), QStringLiteral("Yakıt"));
        QCOMPARE(entries(&list), QStringList{QStringLiteral("Yakıt")});
        // The movement keeps the name it was stored with.
        QCOMPARE(
            scalar(m_app->storage().ana(), QStringLiteral("SELECT aidat_turu FROM sicilcarihar"))
                .toString(),
            QStringLiteral("Ali'nin Aidatı"));
    }

    void renamingATypeInUseAsksFirst()
    {
        showTypePicker(*m_app, QStringLiteral("Yok"));
        addType(QStringLiteral("1"), QStringLiteral("Aidat"));
        // One isletgelir row uses "Aidat" by name, so renaming it asks first. The queued text
        // names the type and its one record.
        insert(m_app->storage().ana(), QStringLiteral("isletgelir"),
               {{QStringLiteral("geliradi"), QStringLiteral("Aidat")}});
        // Select all, then typing, replaces the whole name.
        window()->nameField()->selectAll();
        typeText(window()->nameField(), QStringLiteral("Aidat Geliri"));

        m_prompt->enqueue(Answer::No, QStringLiteral("\"Aidat\" işlem türü 1 kayıtta"));
        // No leaves the stored name unchanged but keeps the new text as a pending edit in the
        // field.
        click(QStringLiteral("SAKLA"));
        QCOMPARE(TransactionTypes(m_app->storage().ana()).names(), QStringList{"Aidat"});
        QVERIFY(window()->hasPendingChange());
        QCOMPARE(window()->nameField()->text(), QStringLiteral("Aidat Geliri"));

        m_prompt->enqueue(Answer::Yes, QStringLiteral("\"Aidat\" işlem türü 1 kayıtta"));
        // KAPAT asks the same question again. Yes stores the rename and closes.
        click(QStringLiteral("KAPAT"));
        QCOMPARE(TransactionTypes(m_app->storage().ana()).names(), QStringList{"Aidat Geliri"});
        QVERIFY(!window()->isVisible());
    }

    void movingToAnotherTypeStoresTheEdit()
    {
        showTypePicker(*m_app, QStringLiteral("Yok"));
        addType(QStringLiteral("1"), QStringLiteral("Aidat"));
        addType(QStringLiteral("2"), QStringLiteral("Yakıt"));
        selectType(QStringLiteral("Aidat"));
        window()->nameField()->selectAll();
        typeText(window()->nameField(), QStringLiteral("Aidatlar"));
        // Moving to another type stores the pending rename before loading the new row.
        selectType(QStringLiteral("Yakıt"));
        QCOMPARE(window()->nameField()->text(), QStringLiteral("Yakıt"));
        QCOMPARE(TransactionTypes(m_app->storage().ana()).names(),
                 (QStringList{"Aidatlar", "Yakıt"}));

        // A new type left without typing anything is not stored as a blank type.
        click(QStringLiteral("YENİ İŞLEM TÜRÜ"));
        // YENİ alone counts as a pending change, yet KAPAT stores no blank type for it.
        QVERIFY(window()->hasPendingChange());
        click(QStringLiteral("KAPAT"));
        QCOMPARE(TransactionTypes(m_app->storage().ana()).list().size(), 2);
        // The screen was closed by KAPAT, so it is reopened before selecting.
        showTypePicker(*m_app, QStringLiteral("Yok"));
        selectType(QStringLiteral("Yakıt"));

        // "VAZGEÇ" drops what was typed.
        window()->nameField()->selectAll();
        typeText(window()->nameField(), QStringLiteral("Yakıtlar"));
        click(QStringLiteral("VAZGEÇ"));
        QCOMPARE(window()->nameField()->text(), QStringLiteral("Yakıt"));
        QVERIFY(!window()->hasPendingChange());
    }

    // A new site has no types: what is typed into the empty form is a new type, kept by every
    // way of leaving the form that keeps a pending edit.
    void typeTypedOnANewSiteIsStored_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("SAKLA") << QStringLiteral("SAKLA");
        QTest::newRow("KAPAT") << QStringLiteral("KAPAT");
        QTest::newRow("title bar close") << QStringLiteral("close");
    }
    void typeTypedOnANewSiteIsStored()
    {
        QFETCH(QString, how);
        QVERIFY(TransactionTypes(m_app->storage().ana()).list().isEmpty());
        showTypePicker(*m_app, QStringLiteral("Yok"));
        QCOMPARE(window()->typeList()->rowCount(), 0);
        typeText(window()->codeField(), QStringLiteral("01"));
        typeText(window()->nameField(), QStringLiteral("Aidat Geliri"));
        QVERIFY(window()->hasPendingChange());
        // close returns true when the window accepts the close, which is also when the pending
        // edit is stored.
        if (how == QLatin1String("close"))
            QVERIFY(window()->close());
        else
            click(how);

        const QList<TransactionType> stored = TransactionTypes(m_app->storage().ana()).list();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().kodu, QStringLiteral("01"));
        QCOMPARE(stored.first().adi, QStringLiteral("Aidat Geliri"));
        QVERIFY(!window()->hasPendingChange());
        // Only SAKLA leaves the window open. KAPAT and a title-bar close both hide it.
        QCOMPARE(window()->isVisible(), how == QLatin1String("SAKLA"));
        // Shown as the current type; a second "SAKLA" adds nothing.
        showTypePicker(*m_app, QStringLiteral("Yok"));
        QCOMPARE(window()->nameField()->text(), QStringLiteral("Aidat Geliri"));
        // The stored type is current, so a second SAKLA updates it instead of adding another.
        click(QStringLiteral("SAKLA"));
        QCOMPARE(TransactionTypes(m_app->storage().ana()).list().size(), 1);

        // Typed and erased again on an empty form: no blank type.
        QVERIFY(TransactionTypes(m_app->storage().ana()).remove(stored.first().gidi));
        QVERIFY(window()->reload());
        typeText(window()->codeField(), QStringLiteral("9"));
        // After typing and clearing, both fields are empty again, so KAPAT must store nothing.
        window()->codeField()->clear();
        click(QStringLiteral("KAPAT"));
        QVERIFY(TransactionTypes(m_app->storage().ana()).list().isEmpty());
    }

    void fillUntypedFromContextMenu()
    {
        showTypePicker(*m_app, QStringLiteral("Yok"));
        addType(QStringLiteral("1"), QStringLiteral("Aidat"));
        const QSqlDatabase db = m_app->storage().ana();
        // One movement has no type, a null aidat_turu, and another already has "Yakıt".
        insert(db, QStringLiteral("sicilcarihar"), {{QStringLiteral("aidat_turu"), QVariant()}});
        insert(db, QStringLiteral("sicilcarihar"),
               {{QStringLiteral("aidat_turu"), QStringLiteral("Yakıt")}});
        m_prompt->enqueue(Answer::Yes,
                          TransactionTypesWindow::fillQuestion(QStringLiteral("Aidat")));
        // The first action of the list's context menu fills untyped movements with the current
        // type, after the queued Yes.
        window()->listMenu()->actions().first()->trigger();
        const ScriptedPrompt::Shown *last = m_prompt->lastShown();
        QVERIFY2(last, "no message was shown");
        QCOMPARE(last->text,
                 QStringLiteral("Bu işlem \"Gelir Türü\" olmayan işlemlere gelir türü olarak\n\r"
                                "Aidat\n\rgelir türünü aktaracaktır. Aktarım yapıldıktan sonra "
                                "\n\rgeri dönülmesi mümkün OLMAYACAKTIR.Aktarma işlemi "
                                "yapılsınmı?"));
        // Ordered by cid: the null row now holds "Aidat", and the "Yakıt" row is untouched.
        QCOMPARE(scalar(db, QStringLiteral("SELECT group_concat(aidat_turu, '|') FROM "
                                           "(SELECT aidat_turu FROM sicilcarihar ORDER BY cid)"))
                     .toString(),
                 QStringLiteral("Aidat|Yakıt"));
    }

    void menuCommandAndSiteEntry()
    {
        auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
        QVERIFY(menu->isCommandEnabled(QStringLiteral("İşlem Türleri Girişi")));
        // A stale caller tag is set to show that the menu command resets it to "Yok".
        m_app->session().typePickerCaller = QStringLiteral("isletmeGider");
        QVERIFY(menu->runCommand(QStringLiteral("İşlem Türleri Girişi")));
        QCOMPARE(m_app->session().typePickerCaller, QStringLiteral("Yok"));
        QVERIFY(window()->isVisible());

        // Entering another site rebuilds the type lists from that site's types.
        addType(QStringLiteral("1"), QStringLiteral("Birinci Site Türü"));
        QComboBox list;
        registerTypeList(*m_app, &list, TypeListKind::Plain);
        // The list is registered after the type was added, so a manual refill brings it to one
        // entry.
        QVERIFY(IslemTuruAyarla(*m_app));
        QCOMPARE(list.count(), 1);
        SiteRecord other;
        other.set("firma_kodu", QStringLiteral("S2"));
        other.set("firma_unvani_1", QStringLiteral("İkinci Site"));
        QVERIFY(SiteDirectory(m_app->storage()).createSite(other));
        QVERIFY(m_app->session().enterSite(QStringLiteral("S2")));
        // The siteEntered handlers are run by hand after entering S2. S2 has no types, so the
        // refill empties the list.
        for (const auto &handler : m_app->siteEntered)
            handler();
        QCOMPARE(list.count(), 0);
    }
};

// QTEST_MAIN supplies main. The moc include is needed for the Q_OBJECT class declared in this
// .cpp.
QTEST_MAIN(TypeScreensTest)
#include "tst_typescreens.moc"
