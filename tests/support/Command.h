#pragma once

#include <string>

namespace support {

struct CommandResult {
    /// -1 when it did not exit by itself.
    int status;
    /// Standard output and standard error together.
    std::string output;
};

/// Runs a shell command to its end.
CommandResult runCommand(const std::string& command);

}  // namespace support
