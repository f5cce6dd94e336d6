// Quorbel: reads the colour bands of a resistor.
#include "series/data_folder.h"
#include "ui/artwork.h"
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("quorbel");
    QApplication::setWindowIcon(quorbel::ui::programWindowIcon());

    quorbel::ui::Form1 form(quorbel::dataFolder(QCoreApplication::applicationDirPath().toStdU16String()));
    form.show();
    return QApplication::exec();
}
