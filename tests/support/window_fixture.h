#pragma once
// A main window as the widget tests start it: over a data folder handed in
// (the files the build copies beside the program, or a folder of the test's
// own), with its settings file in a temporary folder that the test owns, so
// that no test reads or writes the user's configuration or another's files.

#include "support/temp_files.h"
#include "ui/form1.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quorbel::test {

class WindowFixture {
public:
    // A new window over `dataFolder`, any earlier one closed first, reading
    // `settingsFile`, by default data.qbx in the temporary folder: a first
    // start unless the test wrote one there. Not shown yet.
    ui::Form1& openWindow(const QString& dataFolder, const QString& settingsFile = {})
    {
        m_form.reset();
        const QString settings = settingsFile.isEmpty() ? settingsPath() : settingsFile;
        m_form = std::make_unique<ui::Form1>(fsPath(dataFolder), settings::SettingsLocation{fsPath(settings), {}});
        return *m_form;
    }
    // The test's own folder: the settings file, logs and whatever it writes.
    [[nodiscard]] QString filePath(const QString& name) const { return m_folder.filePath(name); }
    [[nodiscard]] QString folderPath() const { return m_folder.path(); }
    [[nodiscard]] QString settingsPath() const { return filePath("data.qbx"); }
    [[nodiscard]] ui::Form1* window() const { return m_form.get(); }

protected:
    QTemporaryDir m_folder;
    std::unique_ptr<ui::Form1> m_form;
};

} // namespace quorbel::test
