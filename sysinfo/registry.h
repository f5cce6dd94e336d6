#pragma once
// The registry as the system information lookup sees it: open a key, read one
// value with its type into a caller's buffer, close the key. The Windows build
// implements it over the advapi32 calls; tests use an in-memory registry.
// Results are Windows error codes: 0 means success.

#include <cstdint>
#include <string>

namespace quorbel::sysinfo {

using RegKey = std::uintptr_t;

// Predefined root keys, as their 32-bit handle values.
inline constexpr std::uint32_t kHkeyLocalMachine = 0x80000002;

// Value types.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegDword = 4;

// Error codes that the lookup and the test registries use.
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorMoreData = 234;

// Read access to a key: READ_CONTROL, query value, enumerate subkeys, notify.
inline constexpr std::uint32_t kKeyRead = 0x20019;

class Registry {
public:
    virtual ~Registry() = default;

    // On success `key` holds an open key that must be closed.
    virtual long openKey(std::uint32_t root, const std::string& path, std::uint32_t access, RegKey& key) = 0;
    // `size` goes in as the buffer's size and comes out as the value's size in
    // bytes; a value larger than the buffer gives kErrorMoreData.
    virtual long queryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                            std::uint32_t& size) = 0;
    virtual long closeKey(RegKey key) = 0;
};

} // namespace quorbel::sysinfo
