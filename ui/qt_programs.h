#pragma once
// Starting the system information tool for the About window: Qt starts the
// program the lookup found, by its absolute path, detached from ours.

#include "sysinfo/sys_info.h"

namespace quorbel::ui {

class QtPrograms final : public sysinfo::Programs {
public:
    // Without a shell and without a search: `path` is the program. False when
    // the system could not run it.
    bool start(const std::string& path) override;
};

} // namespace quorbel::ui
