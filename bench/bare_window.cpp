// The floor for the first pixels: the least a program on the same toolkit does to show a
// window. It shows an empty 320 x 320 window titled "Bare window" and runs until killed;
// it links no engine.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(320, 320);
    window.show();
    return app.exec();
}
