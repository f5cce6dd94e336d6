#pragma once
// The window side of the program, a library the executable loads when no
// command-line option is given: the main window's application, run to its
// end. The «Сервис» windows come from their own library through the
// executable's loader.

#include "app/loader.h"

#include <QObject>

namespace quorbel::ui {

class GuiProgram final : public QObject, public app::WindowProgram {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORBEL_WINDOW_PROGRAM_IID)
    Q_INTERFACES(quorbel::app::WindowProgram)

public:
    int run(int argc, char* argv[], app::PartLoader& loader) override;
};

} // namespace quorbel::ui
