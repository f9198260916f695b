/*
 * Builds a status bar whose site label is always its last panel. A narrow empty panel comes first,
 * and the version text sits between the two only when asked for. setSiteLabel, siteLabel and
 * sitePanel all rely on the label being last.
 */
#include "common/SiteStatusBar.h"

#include <QLabel>

namespace dalvira {

SiteStatusBar::SiteStatusBar(QWidget *screen, Panels panels) : QStatusBar(screen)
{
    setObjectName(QStringLiteral("siteStatusBar"));
    setSizeGripEnabled(false);
    // The first panel is always the narrow, empty one.
    auto *narrow = new QLabel(this);
    narrow->setMinimumWidth(16);
    m_panels.append(narrow);
    if (panels == Panels::VersionSecondSiteThird)
        m_panels.append(new QLabel(kVersionText, this));
    auto *site = new QLabel(this);
    site->setObjectName(QStringLiteral("siteLabel"));
    m_panels.append(site);
    for (QLabel *panel : std::as_const(m_panels))
        addWidget(panel, panel == site ? 1 : 0);
}

void SiteStatusBar::setSiteLabel(const QString &label)
{
    m_panels.last()->setText(label);
}

QString SiteStatusBar::siteLabel() const
{
    return m_panels.last()->text();
}

int SiteStatusBar::sitePanel() const
{
    // The label is last, so the count is its 1-based position: 2, or 3 when the version panel is
    // present.
    return int(m_panels.size());
}

QStringList SiteStatusBar::panelTexts() const
{
    QStringList texts;
    for (const QLabel *panel : m_panels)
        texts.append(panel->text());
    return texts;
}

SiteStatusBar *SiteStatusBar::of(const QWidget *screen)
{
    // findChild searches all descendants and returns the first bar it finds; a null screen gives
    // null.
    return screen ? screen->findChild<SiteStatusBar *>() : nullptr;
}

} // namespace dalvira
