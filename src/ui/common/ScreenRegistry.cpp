/*
 * Keeps one instance of each named screen. screen() builds it once from its registered factory and
 * caches it. A site-bound screen gets an event filter that, on each show, binds it to the open
 * site when unbound and writes the site label into its status bar. m_order keeps registration
 * order for createAll and siteBoundScreens. The destructor deletes the parentless screens it made.
 */
#include "ScreenRegistry.h"

#include "common/SiteStatusBar.h"

#include <QEvent>

namespace dalvira {

namespace {

// Binds a site-bound screen to the open site when it is shown after it was dropped: what it
// shows from then on is read from that site.
class SiteBindingWatch : public QObject
{
public:
    SiteBindingWatch(QWidget *screen, const ScreenRegistry &registry)
        : QObject(screen), m_registry(registry)
    {
    }

protected:
    // The base result is returned, so the show event still reaches the screen itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *screen = static_cast<QWidget *>(watched);
            if (SiteBound *bound = ScreenRegistry::siteBound(screen); bound && !bound->boundSite())
                bound->bindSite(m_registry.openSite());
            m_registry.showSiteLabel(screen);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const ScreenRegistry &m_registry;
};

} // namespace

ScreenRegistry::~ScreenRegistry()
{
    // Screens that have since gained a parent are left to it, and QPointer skips any already
    // deleted.
    for (auto it = m_created.crbegin(); it != m_created.crend(); ++it) {
        if (*it && !(*it)->parent())
            delete it->data();
    }
}

void ScreenRegistry::registerScreen(const QString &name, Factory factory)
{
    // Registering a name again replaces its factory but keeps its first place in the order.
    if (!m_factories.contains(name))
        m_order.append(name);
    m_factories.insert(name, std::move(factory));
}

QWidget *ScreenRegistry::existing(const QString &name) const
{
    return m_screens.value(name).data();
}

QWidget *ScreenRegistry::screen(const QString &name)
{
    if (QWidget *made = existing(name))
        return made;
    const auto factory = m_factories.constFind(name);
    // An unregistered name, an empty factory or a factory returning nullptr gives nullptr and
    // caches nothing, so the next call tries again.
    if (factory == m_factories.constEnd() || !*factory)
        return nullptr;
    QWidget *made = (*factory)();
    if (!made)
        return nullptr;
    if (made->objectName().isEmpty())
        made->setObjectName(name);
    m_screens.insert(name, made);
    m_created.append(made);
    watchSiteBound(made);
    return made;
}

void ScreenRegistry::watchSiteBound(QWidget *screen)
{
    if (siteBound(screen))
        screen->installEventFilter(new SiteBindingWatch(screen, *this));
}

QList<QPair<QString, QWidget *>> ScreenRegistry::siteBoundScreens() const
{
    QList<QPair<QString, QWidget *>> found;
    for (const QString &name : m_order) {
        QWidget *made = existing(name);
        if (made && siteBound(made))
            found.append({name, made});
    }
    return found;
}

void ScreenRegistry::showSiteLabel(QWidget *screen) const
{
    if (SiteStatusBar *bar = SiteStatusBar::of(screen))
        bar->setSiteLabel(siteLabel());
}

void ScreenRegistry::refreshSiteLabels()
{
    for (const auto &[name, screen] : siteBoundScreens())
        showSiteLabel(screen);
}

QWidget *ScreenRegistry::show(const QString &name)
{
    QWidget *w = screen(name);
    if (!w)
        return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void ScreenRegistry::createAll()
{
    for (const QString &name : std::as_const(m_order))
        screen(name);
}

} // namespace dalvira
