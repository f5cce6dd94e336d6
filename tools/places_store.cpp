#include "tools/places_store.h"

#include "files/regular_file.h"
#include "placement/places_file.h"
#include "ui/on_screen.h"
#include "ui/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <string>
#include <utility>

namespace quorbel::tools {

namespace {

QString placesFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/windows.ini");
}

// The file's text, empty when there is none or it is longer than any the
// program writes; none when something is there that cannot be read.
std::optional<std::string> placesText(const QString& path)
{
    files::FileRead read = files::readRegularFile(QFile::encodeName(path).toStdString(), placement::kPlacesFileMax);
    switch (read.outcome) {
    case files::FileOutcome::Read: return read.cut ? std::string() : std::move(read.bytes);
    case files::FileOutcome::Missing: return std::string();
    case files::FileOutcome::NotAFile:
    case files::FileOutcome::Unreadable: break;
    }
    return std::nullopt;
}

} // namespace

std::optional<QRect> storedPlace(const QString& window)
{
    const QString path = placesFile();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<std::string> text = placesText(path);
    const auto place =
        text ? placement::storedPlace(*text, window.toStdString(), ui::availableScreens()) : std::nullopt;
    if (!place) {
        return std::nullopt;
    }
    return QRect(place->x, place->y, place->width, place->height);
}

void storePlace(const QString& window, const QRect& place)
{
    const QString path = placesFile();
    if (path.isEmpty()) {
        return;
    }
    // Not over a file that could not be read: the other windows' places stay.
    const std::optional<std::string> text = placesText(path);
    if (!text) {
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A place not kept costs the user no more than a window that opens beside the main one.
    (void)ui::saveWhole(
        path, placement::withPlace(*text, window.toStdString(), {place.x(), place.y(), place.width(), place.height()}),
        ui::Links::Refused);
}

} // namespace quorbel::tools
