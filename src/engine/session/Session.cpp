/*
 * Holds the open site's shared values and the login rules, working through the Storage it is
 * given. The two password checks read the general file and share one wrong-entry counter.
 * enterSite switches the storage to the site, fills the labels from the site's own row or its list
 * row, and records the entry in "SiteAyar.ini". lastLogin reads back that same [Giris] section.
 * The caller must check the password before calling enterSite.
 */
#include "session/Session.h"

#include "session/Passwords.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

namespace dalvira {

Session::Session(Storage &storage) : m_storage(storage) {}

QString Session::wrongProgramPasswordMessage()
{
    return QStringLiteral("Şifreyi yalnış girdiniz!\n\rŞifre belirlemediyseniz boş geçin!");
}

QString Session::wrongMasterPasswordMessage()
{
    return QStringLiteral(
        "Master şifreyi yalnış girdiniz!\n\rMaster şifre belirlemediyseniz boş geçin!");
}

QString Session::emptyCodeMessage()
{
    return QStringLiteral("Site kodu girişiniz hatalıdır!");
}

QString Session::settingsPath()
{
    return GetPathPath() + QStringLiteral("SiteAyar.ini");
}

Session::PasswordOutcome Session::wrongEntry()
{
    // The counter is shared by both checks and is not reset here. Entries one to three give Wrong;
    // the fourth and every later one give WrongAskExit.
    ++wrongPasswordCount;
    return wrongPasswordCount > 3 ? PasswordOutcome::WrongAskExit : PasswordOutcome::Wrong;
}

Session::PasswordOutcome Session::checkProgramPassword(const QString &entered)
{
    if (passwordMatches(storedProgramPassword(m_storage.genel()), entered))
        return PasswordOutcome::Accepted;
    return wrongEntry();
}

Session::PasswordOutcome Session::checkMasterPassword(const QString &entered)
{
    if (passwordMatches(storedMasterPassword(m_storage.genel()), entered))
        return PasswordOutcome::Accepted;
    return wrongEntry();
}

Result Session::enterSite(const QString &code, const QString &displayedName)
{
    if (code.isEmpty())
        return Result::failure(emptyCodeMessage());
    // The storage switches to the site first, so the ana() read below sees this site's file. If
    // switching fails, the session values still describe the previous site.
    if (Result r = m_storage.selectSite(code); !r)
        return r;

    // The fallback order is: the site file's own row gives both code and name; failing that, the
    // list row found by code gives the name; otherwise the entered code and displayedName stand.
    QString ownCode = code;
    QString ownName = displayedName;
    try {
        if (const auto own = SiteDirectory::ownRecord(m_storage.ana())) {
            ownCode = own->code();
            ownName = own->name();
        } else if (const auto listed = SiteDirectory(m_storage).findByCode(code)) {
            ownName = listed->name();
        }
    } catch (const OperationError &e) {
        return Result::failure(e.message());
    }
    // The session values change only after every read above has succeeded. siteEntry grows by one,
    // so data a screen read before this point can be told apart from data of the new entry.
    siteInformationChanged(ownCode, ownName);
    siteCode = code;
    ++siteEntry;

    IniFile ini(settingsPath());
    ini.load();
    ini.setValue(QStringLiteral("Giris"), QStringLiteral("Kodu"), code);
    // A given displayedName is remembered as typed; an empty one is replaced by the name resolved
    // above.
    ini.setValue(QStringLiteral("Giris"), QStringLiteral("Adi"),
                 displayedName.isEmpty() ? ownName : displayedName);
    // The site is open even when the reminder cannot be written.
    (void)ini.save();
    return Result::success();
}

void Session::siteInformationChanged(const QString &code, const QString &name)
{
    siteLabel = makeSiteLabel(code, name);
    siteName = name;
}

Session::LastLogin Session::lastLogin()
{
    IniFile ini(settingsPath());
    ini.load();
    // Reads the same section and keys that enterSite writes.
    return {ini.value(QStringLiteral("Giris"), QStringLiteral("Kodu")),
            ini.value(QStringLiteral("Giris"), QStringLiteral("Adi"))};
}

} // namespace dalvira
