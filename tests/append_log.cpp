// Not a test: appends readings to a log as the main window does, for
// test_reading_log_file to run two at once or to stop at a chosen system
// call. Usage: append_log FILE COUNT TAG. Each reading's time is TAG-i; the
// notice once no reading waits any more (or after 20 s) goes to the standard
// error.
#include "ui/reading_log_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        return 2;
    }
    QCoreApplication app(argc, argv);
    quorbel::ui::ReadingLogFile log(QString::fromLocal8Bit(argv[1]), nullptr);
    const int count = std::atoi(argv[2]);
    using enum quorbel::marking::BandColour;
    for (int i = 0; i < count; ++i) {
        log.append({std::string(argv[3]) + "-" + std::to_string(i), {Brown, Black, Red}, "1000 Ом ±20%", "", ""});
    }
    // Readings that met the other copy's lock wait for it, as in a program
    // that goes on running.
    QElapsedTimer running;
    running.start();
    while (!log.notice().isEmpty() && running.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    std::fputs(log.notice().toStdString().c_str(), stderr);
    return log.notice().isEmpty() ? 0 : 1;
}
