/*
 * Runs a command through popen, in braces so that the redirection covers all parts of a compound
 * command, and reads to the end of the output before pclose collects the status.
 */
#include "support/Command.h"

#include <sys/wait.h>

#include <cstdio>

namespace support {

CommandResult runCommand(const std::string& command) {
    std::FILE* pipe = ::popen(("{ " + command + "; } 2>&1").c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    for (int byte; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace support
