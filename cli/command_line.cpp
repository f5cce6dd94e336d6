#include "cli/command_line.h"

#include "cli/run.h"

#include <QCoreApplication>
#include <QLocale>

int quorbel_command_line_main(int argc, char* argv[], const char* version)
{
    // First: the standard streams are checked before Qt opens any file.
    quorbel::cli::Output out;
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quorbel");
    QCoreApplication::setApplicationVersion(version);
    return quorbel::cli::runCommandLine(out, argc, argv, QLocale::system().decimalPoint().toStdString(), version);
}
