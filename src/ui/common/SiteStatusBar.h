#pragma once

#include <QStatusBar>
#include <QStringList>

class QLabel;

namespace dalvira {

// The status bar of a screen that works on the open site: a narrow empty panel, then the site
// label ("  code - name") in the second panel, or the version text in the second and the site
// label in the third on the screens that show the version. A site-bound screen places one at
// its bottom; the screen registry writes the label each time the screen is shown and again
// when the open site's name changes, so no screen sets it itself.
class SiteStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    enum class Panels { SiteSecond, VersionSecondSiteThird };

    static inline const QString kVersionText = QStringLiteral("Vers. 4.0 Güncelleme: 4");

    explicit SiteStatusBar(QWidget *screen, Panels panels = Panels::SiteSecond);

    void setSiteLabel(const QString &label);
    QString siteLabel() const;
    // 1-based: the panel that shows the site label.
    int sitePanel() const;
    // Every panel's text, first panel first.
    QStringList panelTexts() const;

    // The bar of a screen (nullptr when it has none).
    static SiteStatusBar *of(const QWidget *screen);

private:
    QList<QLabel *> m_panels;
};

} // namespace dalvira
