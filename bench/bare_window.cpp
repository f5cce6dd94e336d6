// The yardstick for the program's start-up: a bare main window of the same
// client size, with a menu bar holding the same two menus, and nothing else.
#include "ui/layout.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("Файл");
    window.menuBar()->addMenu("Помощь");
    auto* client = new QWidget(&window);
    const QSize size = quorbel::ui::toPixels(quorbel::ui::layout::kClient).size();
    client->setFixedSize(size);
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
