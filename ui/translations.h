#pragma once
// Qt's own texts (the buttons of message boxes, the standard menu entries of
// text boxes) in Russian, to match the rest of the interface.

class QCoreApplication;

namespace quorbel::ui {

// Installs Qt's Russian translation into `app`; false when it is not there
// (the package with Qt's translations is missing), in which case Qt's texts
// stay in English.
bool installQtRussian(QCoreApplication& app);

} // namespace quorbel::ui
