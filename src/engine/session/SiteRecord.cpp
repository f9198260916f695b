/*
 * Builds the status-bar label, checks typed site codes and gives the ASCII-folded form that every
 * site-code comparison goes through.
 */
#include "session/SiteRecord.h"

namespace dalvira {

QString makeSiteLabel(const QString &code, const QString &name)
{
    return QStringLiteral("  ") + code + QStringLiteral(" - ") + name;
}

bool isSiteCodeCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool isValidSiteCode(const QString &code)
{
    // For example "ab12" passes, while "Ş1" and an 11-character code are refused.
    if (code.isEmpty() || code.size() > 10)
        return false;
    for (const QChar c : code) {
        if (!isSiteCodeCharacter(c))
            return false;
    }
    return true;
}

QString invalidSiteCodeMessage()
{
    return QStringLiteral("Site kodu en çok 10 karakter olabilir ve yalnızca rakam ile İngilizce "
                          "harflerden (0-9, A-Z, a-z) oluşabilir.");
}

QString siteCodeKey(const QString &code)
{
    QString key = code;
    for (QChar &c : key) {
        // Only A-Z are lowered: "SITE1" becomes "site1", and "İ" or "ş" stay as they are.
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    }
    return key;
}

bool sameSiteCode(const QString &a, const QString &b)
{
    return siteCodeKey(a) == siteCodeKey(b);
}

} // namespace dalvira
