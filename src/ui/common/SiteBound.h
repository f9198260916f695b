#pragma once

#include <QString>
#include <optional>

namespace dalvira {

// Which opening of which site a screen's data came from. Entering a site again, even the same
// one, is another opening: the files may have been restored or emptied in between.
struct SiteStamp
{
    QString code;
    quint64 entry = 0;
    bool operator==(const SiteStamp &) const = default;
};

// A screen that shows or writes the open site's data. The registry knows these screens: leaving
// a site hides them all and drops what they hold, and each one is bound to the opening of the
// site it was shown for, so its writes can be refused once another site is open.
class SiteBound
{
public:
    virtual ~SiteBound() = default;

    // The screen's own question about a pending edit, as when it is closed: the edit is stored
    // or dropped. False when the user's answer keeps it on the screen.
    virtual bool settlePendingEdit() { return true; }
    // Forgets what was typed and everything read from the site, without reading anything, so
    // that whichever way the screen is opened next it loads from the open site.
    virtual void dropSiteState() = 0;

    const std::optional<SiteStamp> &boundSite() const { return m_bound; }
    void bindSite(const SiteStamp &site) { m_bound = site; }
    void unbindSite() { m_bound.reset(); }

private:
    std::optional<SiteStamp> m_bound;
};

} // namespace dalvira
