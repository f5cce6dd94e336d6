#pragma once
// Qt's own texts (the buttons of message boxes, the standard menu entries of
// text boxes) in Russian, to match the rest of the interface.

class QCoreApplication;

namespace quorbel::ui {

// Installs Qt's Russian translation into `app`, once; false when it is not
// there (the package with Qt's translations is missing), in which case Qt's
// texts stay in English. The main window shows none of Qt's own texts, so it
// is called when a secondary window first opens, not at start-up.
bool installQtRussian(QCoreApplication& app);

} // namespace quorbel::ui
