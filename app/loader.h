#pragma once
// The one loader of the program's own libraries: the window side
// (libquorbel_gui) and, from it, the «Сервис» windows (libquorbel_tools).
// Each is a Qt plugin: its one entry is the plugin instance, which must carry
// the interface the caller casts it to, so a library of another build or
// another program is refused rather than called.
//
// A library is taken only by an absolute path beside the program or in its
// installed library folder, and is checked through an open descriptor before
// anything of it is mapped: whole, and with the digest the build recorded
// for it (app/library_digest.h); every refusal is said in Russian.

#include "app/version.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <filesystem>

namespace quorbel::app {

// What a load gave: the plugin instance, or why there is none.
struct Loaded {
    QObject* instance = nullptr;
    QString failure;
};

// Loads `fileName` of the program in `programFolder`: beside it, else in the
// installed library folder that the program's bin/ folder leads to. The
// library stays loaded for the life of the process.
[[nodiscard]] Loaded loadFrom(const std::filesystem::path& programFolder, const char* fileName);
// The same, checked against `digest` instead of the recorded one: for the
// checks that follow the digest's, met by a library the digest vouches for.
[[nodiscard]] Loaded loadFrom(const std::filesystem::path& programFolder, const char* fileName,
                              const QByteArray& digest);

// What the executable hands the window side, so that the tool windows come
// through the same loader.
class PartLoader {
public:
    virtual ~PartLoader() = default;

    // The running program's library `fileName`.
    [[nodiscard]] virtual Loaded load(const char* fileName) = 0;
};

// The instance of `fileName` as `Interface`; null, with `failure` in Russian,
// when the library cannot be loaded or is not that part.
template <typename Interface> Interface* loadPart(PartLoader& loader, const char* fileName, QString& failure)
{
    const Loaded loaded = loader.load(fileName);
    auto* part = qobject_cast<Interface*>(loaded.instance);
    if (part == nullptr) {
        failure = loaded.failure.isEmpty()
                      ? QStringLiteral("«%1» — не та часть программы или другой её версии.").arg(fileName)
                      : loaded.failure;
    }
    return part;
}

// The window side's interface: the main window's application, run to its end.
class WindowProgram {
public:
    virtual ~WindowProgram() = default;

    virtual int run(int argc, char* argv[], PartLoader& loader) = 0;
};

} // namespace quorbel::app

// The version in the interface's id: a library left from another version of
// the program is not this part.
#define QUORBEL_WINDOW_PROGRAM_IID "org.quorbel.WindowProgram/" QUORBEL_VERSION
Q_DECLARE_INTERFACE(quorbel::app::WindowProgram, QUORBEL_WINDOW_PROGRAM_IID)
