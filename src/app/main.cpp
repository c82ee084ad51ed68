#include "platform/ApplicationInfo.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cantrelo"));
    QApplication::setApplicationVersion(ApplicationInfo::ShortVersion());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Cantrelo"));
    window.resize(640, 400);
    window.show();
    return QApplication::exec();
}
