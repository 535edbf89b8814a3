#include "shell/startup/modGlobal.h"
#include "shell/ui/frmMenu.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The application object (and its display connection) is only made for a real start: a duplicate or
    // an "/uninstall" ends before any window exists.
    std::unique_ptr<QApplication> app;
    std::unique_ptr<frmMenu> mainWindow;
    const auto outcome
        = modGlobal::Main(modGlobal::CommandText(arguments), [&](std::unique_ptr<InstanceChannel> channel) {
              app = std::make_unique<QApplication>(argc, argv);
              // Only Exit ends the program, never a closed window.
              app->setQuitOnLastWindowClosed(false);
              mainWindow = std::make_unique<frmMenu>(std::move(channel));
              mainWindow->Load();
          });
    if (outcome == modGlobal::StartOutcome::Ended)
        return 0;
    const int code = app->exec();
    mainWindow.reset();
    return code;
}
