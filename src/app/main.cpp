#include "common/GuardedApplication.h"
#include "common/MessageBoxPrompt.h"
#include "common/Prompt.h"
#include "demo/DemoSite.h"
#include "session/AppContext.h"
#include "session/LoginWindow.h"
#include "session/ProgramScreens.h"
#include "session/SiteDirectory.h"
#include "session/SplashWindow.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStyleFactory>

using namespace dalvira;

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installTurkishTranslation(app);

    SplashWindow splash;
    splash.showNow();

    QApplication::setApplicationName(QStringLiteral("Tolvek Dalvira"));
    // No display name: the desktop would append it to every window caption, and the captions
    // are the screens' own texts.

    QCommandLineParser options;
    options.addOption({QStringLiteral("folder"),
                       QStringLiteral("Program klasörü (veriler ve ayarlar)."),
                       QStringLiteral("klasör")});
    options.addOption({QStringLiteral("demo"),
                       QStringLiteral("Yoksa örnek bir site oluşturur (ilk çalıştırma)."),
                       QStringLiteral("kod")});
    options.process(app);

    // A program folder of its own is laid out from the one beside the executable.
    QString folder = options.value(QStringLiteral("folder"));
    if (folder.isEmpty())
        folder = defaultProgramFolder();
    if (Result r = prepareProgramFolder(folder, QApplication::applicationDirPath()); !r) {
        splash.hide();
        appPrompt().error(kProgramCaption, r.message());
        return 1;
    }
    setProgramFolder(QFileInfo(folder).absoluteFilePath());
    QDir::setCurrent(GetPathPath());

    AppContext context;
    if (Result r = context.storage().open(); !r) {
        splash.hide();
        appPrompt().error(kProgramCaption, r.message());
        return 1;
    }
    // The example site of a first run (no site listed yet); the login then offers it.
    // Without it the program still starts, so the failure is shown and the login follows.
    const QString demo = options.value(QStringLiteral("demo"));
    const Result demoOffered = guardedRead([&]() -> Result {
        if (demo.isEmpty() || !SiteDirectory(context.storage()).list().isEmpty())
            return Result::success();
        if (Result made = createDemoSite(context.storage(), demo); !made)
            return made;
        const std::optional<SiteRecord> site = SiteDirectory(context.storage()).findByCode(demo);
        if (!site || !Session::lastLogin().code.isEmpty())
            return Result::success();
        IniFile ini(Session::settingsPath());
        ini.load();
        ini.setValue(QStringLiteral("Giris"), QStringLiteral("Kodu"), demo);
        ini.setValue(QStringLiteral("Giris"), QStringLiteral("Adi"), site->name());
        return ini.save();
    });
    if (!demoOffered) {
        splash.hide();
        appPrompt().error(kProgramCaption, demoOffered.message());
    }
    registerProgramScreens(context);
    context.screens().createAll();

    auto *login = context.screens().screen<LoginWindow>(AppContext::kLogin);
    splash.close();
    login->show();
    return app.exec();
}
