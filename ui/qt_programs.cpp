/*
 * Launches the program at a given path, detached and without arguments.
 */
#include "ui/qt_programs.h"

#include <QProcess>
#include <QString>

namespace quorbel::ui {

bool QtPrograms::start(const std::string& path)
{
    return QProcess::startDetached(QString::fromStdString(path), {});
}

} // namespace quorbel::ui
