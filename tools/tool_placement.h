#pragma once
// Where the windows of the "Сервис" menu open, and their memory of where the
// user put them: kept per user in windows.ini beside the reading log, not in
// the main window's settings file.

class QWidget;

namespace quorbel::tools {

// Shows a tool window in front of the others. Hidden until now, it opens
// where the user last left it, moved wholly onto a screen, unless it would
// lie over another open window of the program; else, or the first time, where
// the placement rule puts it beside `main`. Its moves and sizes are
// remembered from its first showing; it is deleted with `main`, whose window
// it is not transient for, so that a click on the main window brings that in
// front of it.
void showToolWindow(QWidget* window, QWidget* main);

} // namespace quorbel::tools
