#pragma once
// Doubles for the system information lookup: an in-memory registry that
// answers like the Windows one and records which keys were opened, a set of
// existing files, a program starter and a message sink that record their calls.

#include "sysinfo/sys_info.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorbel::test {

struct FakeValue {
    std::uint32_t type = sysinfo::kRegSz;
    std::string bytes;
};

class FakeRegistry final : public sysinfo::Registry {
public:
    // Keys below HKEY_LOCAL_MACHINE; an entry with no values is an empty key.
    std::map<std::string, std::map<std::string, FakeValue>> keys;

    // Paths and access masks are stored before the lookup, so failed attempts appear here too, in
    // the order tried; openCount counts successes only.
    std::vector<std::string> opened;
    std::vector<std::uint32_t> accessMasks;
    int openCount = 0;
    int closeCount = 0;

    long openKey(std::uint32_t root, const std::string& path, std::uint32_t access, sysinfo::RegKey& key) override
    {
        opened.push_back(path);
        accessMasks.push_back(access);
        const auto found = keys.find(path);
        if (root != sysinfo::kHkeyLocalMachine || found == keys.end()) {
            return sysinfo::kErrorFileNotFound;
        }
        ++openCount;
        // The handle is the key's position in the sorted map plus one, so 0 is never issued: the
        // second key gets 2, and queryValue steps back by one to find it. Adding or removing keys
        // while a handle is open would shift these positions.
        key = static_cast<sysinfo::RegKey>(std::distance(keys.begin(), found) + 1);
        m_open.insert(key);
        return sysinfo::kErrorSuccess;
    }

    long queryValue(sysinfo::RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                    std::uint32_t& size) override
    {
        if (!m_open.contains(key)) {
            return 6; // ERROR_INVALID_HANDLE
        }
        const auto& values = std::next(keys.begin(), static_cast<long>(key) - 1)->second;
        const auto found = values.find(name);
        if (found == values.end()) {
            return sysinfo::kErrorFileNotFound;
        }
        const std::string& bytes = found->second.bytes;
        type = found->second.type;
        // On entry size is the room in data, on return the value's length. A 5-byte value with
        // size 4 sets size to 5, leaves data untouched and returns kErrorMoreData; with size 5 it
        // is copied as stored, with no terminator added.
        if (bytes.size() > size) {
            size = static_cast<std::uint32_t>(bytes.size());
            return sysinfo::kErrorMoreData;
        }
        std::memcpy(data, bytes.data(), bytes.size());
        size = static_cast<std::uint32_t>(bytes.size());
        return sysinfo::kErrorSuccess;
    }

    long closeKey(sysinfo::RegKey key) override
    {
        if (m_open.erase(key) == 0) {
            return 6;
        }
        ++closeCount;
        return sysinfo::kErrorSuccess;
    }

    // The counts matter as well as the set: a key opened twice yields one handle, held once in the
    // set, so a single close empties it while openCount is still 2.
    [[nodiscard]] bool allClosed() const { return m_open.empty() && openCount == closeCount; }

private:
    std::set<sysinfo::RegKey> m_open;
};

class FakeFiles final : public sysinfo::Files {
public:
    std::set<std::string> existing;
    [[nodiscard]] bool fileExists(const std::string& path) const override { return existing.contains(path); }
};

class RecordingPrograms final : public sysinfo::Programs {
public:
    // Sets what start returns; the path is recorded either way.
    bool works = true;
    std::vector<std::string> started;
    bool start(const std::string& path) override
    {
        started.push_back(path);
        return works;
    }
};

class RecordingMessages final : public sysinfo::Messages {
public:
    std::vector<std::string> shown;
    void showMessage(std::string_view text) override { shown.emplace_back(text); }
};

// A locator that names a fixed path, or nothing.
class FixedLocator final : public sysinfo::Locator {
public:
    std::optional<std::string> path;
    int calls = 0;
    [[nodiscard]] std::optional<std::string> locate() override
    {
        ++calls;
        return path;
    }
};

} // namespace quorbel::test
