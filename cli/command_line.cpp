/*
 * Hands a command line run to runCommandLine within a Qt core application, passing the output, the
 * arguments, the system's decimal separator and the version, and returns its exit status.
 */
#include "cli/command_line.h"

#include "cli/run.h"
#include "ui/version.h"

#include <QCoreApplication>
#include <QLocale>

using quorbel::ui::kProgramVersion;

int quorbel_command_line_main(int argc, char* argv[])
{
    // First: the standard streams are checked before Qt opens any file.
    quorbel::cli::Output out;
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quorbel");
    QCoreApplication::setApplicationVersion(kProgramVersion);
    return quorbel::cli::runCommandLine(out, argc, argv, QLocale::system().decimalPoint().toStdString(),
                                        kProgramVersion);
}
