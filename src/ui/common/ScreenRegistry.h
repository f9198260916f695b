#pragma once

#include "common/SiteBound.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace dalvira {

// Every screen exists once for the whole run: the registry makes it on first use with the
// factory registered under its name and hands out the same instance afterwards, so its
// fields, filters and grid positions persist between openings.
class ScreenRegistry
{
public:
    using Factory = std::function<QWidget *()>;
    // The opening of the site that is open now; site-bound screens are bound to it when shown.
    using OpenSite = std::function<SiteStamp()>;
    // The open site's label ("  code - name") for the screens' status bars.
    using SiteLabel = std::function<QString()>;

    ScreenRegistry() = default;
    ScreenRegistry(const ScreenRegistry &) = delete;
    ScreenRegistry &operator=(const ScreenRegistry &) = delete;
    // Deletes the screens it made (those without a parent), newest first.
    ~ScreenRegistry();

    void registerScreen(const QString &name, Factory factory);
    bool isRegistered(const QString &name) const { return m_factories.contains(name); }
    QStringList names() const { return m_order; }

    // The screen, made now if this is its first use; nullptr for a name never registered.
    QWidget *screen(const QString &name);
    template <class T> T *screen(const QString &name) { return dynamic_cast<T *>(screen(name)); }
    // The screen only if it has been made already.
    QWidget *existing(const QString &name) const;
    // The screen, shown, raised and activated.
    QWidget *show(const QString &name);
    // Makes every registered screen, in registration order (start-up does this once).
    void createAll();

    // Site-bound screens (those that are a SiteBound) are bound, when shown while unbound, to
    // the site this tells.
    void setOpenSite(OpenSite openSite) { m_openSite = std::move(openSite); }
    SiteStamp openSite() const { return m_openSite ? m_openSite() : SiteStamp{}; }
    // The one place that writes the site label into the status bars (SiteStatusBar) of the
    // site-bound screens: each time one is shown, and for all of them on refreshSiteLabels()
    // (the open site's name changed).
    void setSiteLabel(SiteLabel siteLabel) { m_siteLabel = std::move(siteLabel); }
    QString siteLabel() const { return m_siteLabel ? m_siteLabel() : QString(); }
    void refreshSiteLabels();
    void showSiteLabel(QWidget *screen) const;
    // The site-bound screens made so far, in registration order, with their names.
    QList<QPair<QString, QWidget *>> siteBoundScreens() const;
    static SiteBound *siteBound(QWidget *screen) { return dynamic_cast<SiteBound *>(screen); }

private:
    void watchSiteBound(QWidget *screen);

    OpenSite m_openSite;
    SiteLabel m_siteLabel;
    QHash<QString, Factory> m_factories;
    QStringList m_order;
    QHash<QString, QPointer<QWidget>> m_screens;
    QList<QPointer<QWidget>> m_created;
};

} // namespace dalvira
