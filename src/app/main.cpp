#include <QApplication>
#include <QFontDatabase>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plimsy chord maker"));
    QApplication::setApplicationVersion(QStringLiteral(PLIMSY_VERSION));

    for (const char *face :
         {":/fonts/MPLUSRounded1c-Regular.ttf", ":/fonts/MPLUSRounded1c-Bold.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
    QApplication::setFont(QFont(QStringLiteral("M PLUS Rounded 1c")));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("plimsy chord maker"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
