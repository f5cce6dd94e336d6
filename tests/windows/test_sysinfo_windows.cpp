// Runs under Windows (or Wine) against the real registry, after the calling
// script has set the registry values of one case:
//   test_sysinfo_windows started MARKER   the tool starts: MARKER appears, no message
//   test_sysinfo_windows message          the message is shown once, nothing starts
//   test_sysinfo_windows value KEY NAME EXPECTED|-absent
//                                         GetKeyValue below HKEY_LOCAL_MACHINE
// Prints what it saw and exits 0 when the case holds.
#include "sysinfo/sys_info.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace quorbel::sysinfo;

namespace {

class RecordingMessages final : public Messages {
public:
    void showMessage(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

bool exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int runStart(bool expectStarted, const std::string& marker)
{
    const auto locator = makeNativeLocator();
    const auto programs = makeNativePrograms();
    RecordingMessages messages;
    StartSysInfo(*locator, *programs, messages);

    if (!expectStarted) {
        if (messages.shown.size() != 1 || messages.shown.front() != kUnavailableMessage) {
            std::printf("expected the message once, got %zu messages\n", messages.shown.size());
            return 1;
        }
        std::printf("message shown: %s\n", messages.shown.front().c_str());
        return 0;
    }
    if (!messages.shown.empty()) {
        std::printf("unexpected message: %s\n", messages.shown.front().c_str());
        return 1;
    }
    // The tool is not waited for; give it a few seconds to leave its marker.
    for (int i = 0; i < 100 && !exists(marker); ++i) {
        ::Sleep(100);
    }
    if (!exists(marker)) {
        std::printf("no message, but %s did not appear\n", marker.c_str());
        return 1;
    }
    std::printf("tool started, %s appeared\n", marker.c_str());
    return 0;
}

int runValue(const std::string& key, const std::string& name, const std::string& expected)
{
    const auto registry = makeWindowsRegistry();
    std::string text = "unchanged";
    bool read = false;
    try {
        read = GetKeyValue(*registry, kHkeyLocalMachine, key, name, text);
    } catch (const ValueError& error) {
        std::printf("GetKeyValue threw: %s\n", error.what());
        return 1;
    }
    if (expected == "-absent") {
        if (read || !text.empty()) {
            std::printf("expected no value, got \"%s\"\n", text.c_str());
            return 1;
        }
        std::printf("no value, text empty\n");
        return 0;
    }
    if (!read || text != expected) {
        std::printf("expected \"%s\", got %s \"%s\"\n", expected.c_str(), read ? "true" : "false", text.c_str());
        return 1;
    }
    if (text.size() > 40) {
        std::printf("read the expected %zu characters\n", text.size());
    } else {
        std::printf("read \"%s\"\n", text.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "started") {
        return runStart(true, args[1]);
    }
    if (args.size() == 1 && args[0] == "message") {
        return runStart(false, {});
    }
    if (args.size() == 4 && args[0] == "value") {
        return runValue(args[1], args[2], args[3]);
    }
    std::printf("usage: test_sysinfo_windows started MARKER | message | value KEY NAME EXPECTED|-absent\n");
    return 2;
}
