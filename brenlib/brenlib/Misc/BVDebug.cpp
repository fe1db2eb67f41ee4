/*
 * Passes log lines to the crash reports when asked and then to the console, and holds small
 * debugging helpers. The four levels differ only in the crash-report method they call. `LogScope`
 * keeps a pointer to one such level function and calls it at both ends of its life.
 */
#include "brenlib/Misc/BVDebug.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"
#include "brenlib/Misc/BVDebugNode.h"

void BVDebug::verb(const std::string& tag, const std::string& message, bool alsoToCrashReports) {
    if (alsoToCrashReports) BVCrashAnalytics::shared()->verb(tag, message);
    consoleLog(tag, message);
}

void BVDebug::log(const std::string& tag, const std::string& message, bool alsoToCrashReports) {
    if (alsoToCrashReports) BVCrashAnalytics::shared()->log(tag, message);
    consoleLog(tag, message);
}

void BVDebug::warn(const std::string& tag, const std::string& message, bool alsoToCrashReports) {
    if (alsoToCrashReports) BVCrashAnalytics::shared()->warn(tag, message);
    consoleLog(tag, message);
}

void BVDebug::error(const std::string& tag, const std::string& message, bool alsoToCrashReports) {
    if (alsoToCrashReports) BVCrashAnalytics::shared()->error(tag, message);
    consoleLog(tag, message);
}

void BVDebug::consoleLog(const std::string& tag, const std::string& message) {
    // Read once, at the first call; changing the variable later has no effect.
    static const bool wanted = std::getenv("ZEMBRAK_LOG") != nullptr;
    if (wanted) std::fprintf(stderr, "BRENLIB | %s | %s\n", tag.c_str(), message.c_str());
}

void BVDebug::ensure(bool condition, const std::string& message) {
    // Goes to the console alone, so a failed check leaves no breadcrumb.
    if (!condition) consoleLog("Assertion failed.", message);
}

void BVDebug::breakpoint() {
    std::raise(SIGTRAP);
}

BVDebugNode* BVDebug::debugNode(engine::Node* node, const engine::Color& fillColor,
                                const engine::Color& borderColor) {
    BVDebugNode* outline = node ? BVDebugNode::create() : nullptr;
    if (!outline) return nullptr;
    outline->setColors(fillColor, borderColor);
    // Makes `node` the parent whose size the outline reads at each update.
    node->addChild(outline);
    return outline;
}

namespace brenlib {

std::string formatString(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    // This first pass writes nothing and only measures. It uses up the argument list, which is why
    // the list is started again for the second pass.
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);
    if (length < 0) throw std::runtime_error("Error during formatting.");

    std::string text(length, '\0');
    va_start(arguments, pattern);
    // The extra one is for the closing zero, which lands on the string's own terminator. For
    // "%d;%d" with 1 and 2 the text has 3 characters and the limit is 4.
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

LogScope::LogScope(Level level, std::string tag) : _level(level), _tag(std::move(tag)) {
    // Reads the member, because the parameter has already been moved from.
    _level(_tag, "BEGIN", true);
}

// Also runs when the block is left by a return or an exception, so "END" is logged then too.
LogScope::~LogScope() {
    _level(_tag, "END", true);
}

}  // namespace brenlib
