// Site codes that differ only in case, sites made in steps that can be interrupted, and data
// files the site list does not know: found, listed again, deleted.
#include "TestSupport.h"
#include "session/SiteDirectory.h"
#include "session/SiteFiles.h"
#include "storage/ProgramFolder.h"
#include "storage/ScopedConnection.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "storage/StorageErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Builds the record createSite needs: a code and a name, plus a city so that relisting can be
// shown to restore more than code and name.
SiteRecord site(const QString &code, const QString &name)
{
    SiteRecord r;
    r.set("firma_kodu", code);
    r.set("firma_unvani_1", name);
    r.set("adres_sehir", QStringLiteral("Muğla"));
    return r;
}

// Every file in the program folder's Data directory, hidden ones included, sorted by name; tests
// compare snapshots taken before and after, so any file left behind by a step shows up as a
// difference.
QStringList dataFiles()
{
    return QDir(GetPathPath() + QStringLiteral("Data"))
        .entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Folds each unlisted site to "code|name|ok" or "code|name|problem", joined by spaces, so one
// comparison checks order, names and flags at once; a file with no readable name gives e.g.
// "BOZUK||problem".
QString unlistedSummary(const QList<SiteDirectory::UnlistedSite> &sites)
{
    QStringList parts;
    for (const auto &s : sites)
        parts << s.code + QLatin1Char('|') + s.name + QLatin1Char('|') +
                     (s.problem.isEmpty() ? QStringLiteral("ok") : QStringLiteral("problem"));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class SiteFilesTest : public QObject
{
    Q_OBJECT

private:
    // Each test gets a fresh temporary program folder, made in init and dropped in cleanup.
    std::unique_ptr<test::TempProgramFolder> m_folder;
    // Opened on m_folder in init; cleanup destroys it before the folder it was opened in.
    std::unique_ptr<Storage> m_storage;

    // A site made on the screen whose list row is then lost, as after a restore of its file.
    void makeUnlisted(const QString &code, const QString &name)
    {
        SiteDirectory directory(*m_storage);
        QVERIFY(directory.createSite(site(code, name)));
        exec(m_storage->genel(), QStringLiteral("DELETE FROM firmabilgi WHERE firma_kodu = ?"),
             {code});
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<test::TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        // The program folder is set before Storage is made and opened, so every path checked
        // through GetPathPath and Storage lies in this fresh folder.
        setProgramFolder(m_folder->path());
        m_storage = std::make_unique<Storage>();
        QVERIFY(m_storage->open());
    }
    void cleanup()
    {
        // The creation hook is set through a static call and outlives a test; clearing it keeps a
        // throwing hook from a failed test out of the next one.
        SiteDirectory::setCreationHook({});
        m_storage.reset();
        m_folder.reset();
    }

    void codesCompareWithAsciiFolding_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("lower beside upper") << "s1"
                                            << "S1" << true;
        QTest::newRow("Turkish folding would differ") << "SITE1"
                                                      << "site1" << true;
        QTest::newRow("mixed") << "AbC9"
                               << "aBc9" << true;
        QTest::newRow("other code") << "A1"
                                    << "A2" << false;
        QTest::newRow("dotless ı is no i") << "sıte1"
                                           << "SITE1" << false;
        QTest::newRow("dotted İ is no I") << "SİTE1"
                                          << "site1" << false;
    }
    void codesCompareWithAsciiFolding()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // Checked both ways round, so sameSiteCode must be symmetric.
        QCOMPARE(sameSiteCode(a, b), same);
        QCOMPARE(sameSiteCode(b, a), same);
        // Letters outside 0-9, A-Z, a-z never make a code.
        for (const QString &code : {a, b})
            QCOMPARE(isValidSiteCode(code),
                     !code.contains(QChar(u'ı')) && !code.contains(QChar(u'İ')));
    }

    // A known engine phrase gets a Turkish explanation with the original kept in parentheses, even
    // inside a longer message; text that is already explained, or that holds no known phrase,
    // comes back unchanged.
    void storageReasonsInTurkish_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("shown");
        QTest::newRow("SQLite disk full") << "database or disk is full"
                                          << "Diskte yer kalmadı (database or disk is full)";
        QTest::newRow("inside a message")
            << "\"Data/K1.mdb\" dosyası oluşturulamadı: No space left on device"
            << "\"Data/K1.mdb\" dosyası oluşturulamadı: Diskte yer kalmadı (No space left on "
               "device)";
        QTest::newRow("locked") << "database is locked"
                                << "Dosya başka bir işlem tarafından kilitli (database is locked)";
        QTest::newRow("longest text explained whole")
            << "access permission denied"
            << "Dosyaya erişim izni yok (access permission denied)";
        QTest::newRow("Qt without a reason") << "Unknown error"
                                             << "Bilinmeyen bir hata (Unknown error)";
        QTest::newRow("explained once only") << "Diskte yer kalmadı (database or disk is full)"
                                             << "Diskte yer kalmadı (database or disk is full)";
        QTest::newRow("our own Turkish text") << "Site Silinemiyor!!!"
                                              << "Site Silinemiyor!!!";
    }
    void storageReasonsInTurkish()
    {
        QFETCH(QString, engine);
        QFETCH(QString, shown);
        QCOMPARE(withStorageReason(engine), shown);
    }

    // In the unlisted rows only a file named k1.mdb or K1.mdb exists, so the refusal must come
    // from the Data folder, looked at without regard to case, and not only from the list.
    void codeTakenInAnyCaseIsRefused_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("typed");
        QTest::newRow("listed S1, typed s1") << "S1" << true << "s1";
        QTest::newRow("listed site1, typed SITE1") << "site1" << true << "SITE1";
        QTest::newRow("unlisted k1.mdb, typed K1") << "k1" << false << "K1";
        QTest::newRow("unlisted K1.mdb, typed K1") << "K1" << false << "K1";
    }
    void codeTakenInAnyCaseIsRefused()
    {
        QFETCH(QString, existing);
        QFETCH(bool, listed);
        QFETCH(QString, typed);
        SiteDirectory directory(*m_storage);
        if (listed)
            QVERIFY(directory.createSite(site(existing, QStringLiteral("Önceki"))));
        else
            makeUnlisted(existing, QStringLiteral("Önceki"));
        const QStringList before = dataFiles();

        const Result r = directory.createSite(site(typed, QStringLiteral("Yeni")));
        QVERIFY(!r);
        QVERIFY2(r.message().startsWith(SiteDirectory::duplicateSiteMessage()),
                 qPrintable(r.message()));
        // An unlisted file is named, with the way to list it again.
        QCOMPARE(r.message().contains(QStringLiteral("listeye geri ekleyebilir")), !listed);
        QCOMPARE(dataFiles(), before);
        // The refusal adds no row: the listed case still has its one site and the unlisted case
        // none.
        QCOMPARE(directory.list().size(), listed ? 1 : 0);
        if (listed) {
            // The login's lookup finds the listed spelling, which names the files.
            const auto found = directory.findByCode(typed);
            QVERIFY(found);
            QCOMPARE(found->code(), existing);
        }
    }

    // One row per step at which creation is made to fail, from inside the transaction to after the
    // file is in place.
    void failedCreationLeavesNothing_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("inside the transaction") << int(SiteDirectory::CreationStep::OwnRowWritten);
        QTest::newRow("file complete") << int(SiteDirectory::CreationStep::DataCommitted);
        QTest::newRow("file in place") << int(SiteDirectory::CreationStep::FilePlaced);
    }
    void failedCreationLeavesNothing()
    {
        QFETCH(int, step);
        QStringList reached;
        // Records every step reached and throws a storage error at the chosen one; createSite must
        // turn the throw into a failed Result and undo everything done so far.
        SiteDirectory::setCreationHook([&](SiteDirectory::CreationStep at) {
            reached << QString::number(int(at));
            if (int(at) == step)
                throw OperationError(QStringLiteral("database or disk is full"));
        });
        SiteDirectory directory(*m_storage);
        const QStringList before = dataFiles();
        bool filled = false;
        const Result r = directory.createSite(site(QStringLiteral("K1"), QStringLiteral("Ad")),
                                              [&](const QSqlDatabase &) { filled = true; });
        QVERIFY(!r);
        // The thrown engine text comes back explained in Turkish, as withStorageReason does it.
        QCOMPARE(r.message(), QStringLiteral("Diskte yer kalmadı (database or disk is full)"));
        // The last step reached is the chosen one, so the hook threw exactly there and no later
        // step followed.
        QCOMPARE(reached.last(), QString::number(step));
        QCOMPARE(filled, step != int(SiteDirectory::CreationStep::OwnRowWritten));
        QVERIFY(directory.list().isEmpty());
        QCOMPARE(dataFiles(), before);

        // Nothing stands in the way of the next try.
        SiteDirectory::setCreationHook({});
        QVERIFY(directory.createSite(site(QStringLiteral("K1"), QStringLiteral("Ad"))));
        QCOMPARE(directory.list().size(), 1);
    }

    void leftoversOfAnInterruptedRunAreCleared()
    {
        // A killed run leaves its partial file, perhaps with a hot journal, in any case.
        const QString dataFolder = GetPathPath() + QStringLiteral("Data/");
        QVERIFY(QDir().mkpath(dataFolder));
        // Both leftovers differ from K1 in case, so the cleanup must match them without regard to
        // case.
        for (const QString &name :
             {QStringLiteral("k1.mdb.partial"), QStringLiteral("K1.mdb.partial-journal")}) {
            QFile f(dataFolder + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("yarım");
        }
        SiteDirectory directory(*m_storage);
        // Partial and journal files are not reported as unlisted sites.
        QVERIFY(directory.unlistedSites().isEmpty()); // no site of anyone's
        QVERIFY(directory.createSite(site(QStringLiteral("K1"), QStringLiteral("Ad"))));
        // Creating K1 clears both leftovers; only the finished K1.mdb remains.
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("K1.mdb")});
    }

    void anotherRunOnTheSameCodeIsRefused()
    {
        // A lock held on "k1" stands for another run; createSite for "K1" must see it despite the
        // case and refuse before any data file appears.
        sitefiles::SiteCodeLock running(QStringLiteral("k1"));
        QVERIFY(running.acquire());
        SiteDirectory directory(*m_storage);
        const Result r = directory.createSite(site(QStringLiteral("K1"), QStringLiteral("Ad")));
        QVERIFY(!r);
        QVERIFY2(r.message().contains(QStringLiteral("başka bir işlem yapılıyor")),
                 qPrintable(r.message()));
        QVERIFY(!QFileInfo::exists(Storage::siteDataPath(QStringLiteral("K1"))));
    }

    void cashFileKeptInOtherCaseIsAdopted()
    {
        SiteDirectory directory(*m_storage);
        QVERIFY(directory.createSite(site(QStringLiteral("s1"), QStringLiteral("Eski"))));
        QVERIFY(m_storage->selectSite(QStringLiteral("s1"))); // makes s1TUMK.mdb
        QVERIFY(m_storage->leaveSite());
        QVERIFY(directory.deleteSite(directory.findByCode(QStringLiteral("s1"))->key, false));
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("s1TUMK.mdb")});

        // The new site S1 takes over the kept cash file under its own spelling instead of making a
        // second one.
        QVERIFY(directory.createSite(site(QStringLiteral("S1"), QStringLiteral("Yeni"))));
        QCOMPARE(dataFiles(),
                 (QStringList{QStringLiteral("S1.mdb"), QStringLiteral("S1TUMK.mdb")}));
    }

    // Builds a mix: listed S1 with its cash file, unlisted K1, a hand-made copy named s1 with its
    // name changed, a 4096-byte file of 'x' named BOZUK, and a cash file ESKI with no data file.
    void unlistedFilesAreFoundAndListedAgain()
    {
        SiteDirectory directory(*m_storage);
        QVERIFY(directory.createSite(site(QStringLiteral("S1"), QStringLiteral("Listede"))));
        QVERIFY(m_storage->selectSite(QStringLiteral("S1"))); // its cash file is no site
        QVERIFY(m_storage->leaveSite());
        makeUnlisted(QStringLiteral("K1"), QStringLiteral("Ali'nin Sitesi"));
        // The same code as S1 but for its case: made by hand, the program refuses to.
        QVERIFY(QFile::copy(Storage::siteDataPath(QStringLiteral("K1")),
                            Storage::siteDataPath(QStringLiteral("s1"))));
        {
            ScopedConnection c;
            QVERIFY(c.open(Storage::siteDataPath(QStringLiteral("s1"))));
            exec(c.database(), QStringLiteral("UPDATE firmabilgi SET firma_unvani_1 = ?"),
                 {QStringLiteral("Çakışan")});
        }
        {
            QFile damaged(Storage::siteDataPath(QStringLiteral("BOZUK")));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(4096, 'x'));
        }
        // A cash file kept from a deleted site holds no site.
        QVERIFY(QFile::copy(Storage::cashTemplatePath(),
                            Storage::siteCashPath(QStringLiteral("ESKI"))));

        // Sorted by code; ESKI and the listed S1 are absent, BOZUK has no name and a problem, and
        // s1 is flagged because its code clashes with the listed S1.
        QCOMPARE(unlistedSummary(directory.unlistedSites()),
                 QStringLiteral("BOZUK||problem K1|Ali'nin Sitesi|ok s1|Çakışan|problem"));

        // Listed again from its own row, typed in any case.
        QVERIFY(directory.relistSite(QStringLiteral("k1")));
        const auto listed = directory.findByCode(QStringLiteral("K1"));
        QVERIFY(listed);
        QCOMPARE(listed->code(), QStringLiteral("K1"));
        QCOMPARE(listed->name(), QStringLiteral("Ali'nin Sitesi"));
        QCOMPARE(listed->text("adres_sehir"), QStringLiteral("Muğla"));
        QCOMPARE(directory.relistSite(QStringLiteral("K1")).message(),
                 QStringLiteral("\"K1\" kodlu site zaten listede."));

        // Refused: a code in use in other case, a damaged file, no file at all.
        const Result clash = directory.relistSite(QStringLiteral("s1"));
        // The clash message names the spelling already in the list, S1.
        QVERIFY(clash.message().startsWith(QStringLiteral("\"S1\" kodlu site listede kayıtlı")));
        const Result damaged = directory.relistSite(QStringLiteral("BOZUK"));
        QVERIFY(!damaged);
        QVERIFY2(damaged.message().contains(QStringLiteral("BOZUK")),
                 qPrintable(damaged.message()));
        QCOMPARE(directory.relistSite(QStringLiteral("YOK")).message(),
                 QStringLiteral("\"YOK\" kodlu site dosyası bulunamadı."));
        // Only S1 and K1 are listed; the refused attempts added nothing.
        QCOMPARE(directory.list().size(), 2);

        // A file without its own row is listed under its code.
        {
            ScopedConnection c;
            QVERIFY(c.open(Storage::siteDataPath(QStringLiteral("s1"))));
            exec(c.database(), QStringLiteral("DELETE FROM firmabilgi"));
        }
        // Once the listed S1 is gone, nothing clashes with s1 any more.
        QVERIFY(directory.deleteSite(directory.findByCode(QStringLiteral("S1"))->key, true));
        QVERIFY(directory.relistSite(QStringLiteral("s1")));
        // With its own row deleted, the file is listed with its code, as typed, for a name.
        QCOMPARE(directory.findByCode(QStringLiteral("s1"))->name(), QStringLiteral("s1"));
    }

    void unlistedFileIsDeletedLikeASite()
    {
        makeUnlisted(QStringLiteral("K1"), QStringLiteral("Silinecek"));
        QVERIFY(m_storage->selectSite(QStringLiteral("K1"))); // a cash file, the open site
        SiteDirectory directory(*m_storage);
        const SiteDirectory::DeletionPlan plan =
            directory.planUnlistedDeletion(QStringLiteral("K1"));
        // K1 has a data file and a cash file and is the open site, so the plan covers more than a
        // list row.
        QVERIFY(plan.found && plan.dataFileExists && plan.cashFileExists && plan.isOpenSite);
        QVERIFY(!plan.listRowOnly);

        // Deleting removes both files from Data and closes the open site.
        QVERIFY(directory.deleteUnlistedSite(QStringLiteral("K1"), true));
        QVERIFY(dataFiles().isEmpty());
        QVERIFY(m_storage->siteCode().isEmpty());
        QVERIFY(!directory.planUnlistedDeletion(QStringLiteral("K1")).found);

        // A listed site is not "unlisted".
        QVERIFY(directory.createSite(site(QStringLiteral("L1"), QStringLiteral("Listede"))));
        // A listed site is never planned or deleted as unlisted, and its file stays.
        QVERIFY(!directory.planUnlistedDeletion(QStringLiteral("L1")).found);
        QVERIFY(!directory.deleteUnlistedSite(QStringLiteral("L1"), true));
        QVERIFY(QFileInfo::exists(Storage::siteDataPath(QStringLiteral("L1"))));
    }
};

QTEST_GUILESS_MAIN(SiteFilesTest)
#include "tst_sitefiles.moc"
