#pragma once

#include <string>

class BVDebugNode;

namespace engine {
class Node;
struct Color;
}  // namespace engine

/// The logging facade. With `alsoToCrashReports` a line becomes a crash-report breadcrumb; that is
/// its only trace, unless the environment variable ZEMBRAK_LOG asks for every line on stderr.
/// Any thread but the audio thread.
class BVDebug {
public:
    static void verb(const std::string& tag, const std::string& message, bool alsoToCrashReports = false);
    static void log(const std::string& tag, const std::string& message, bool alsoToCrashReports = false);
    static void warn(const std::string& tag, const std::string& message, bool alsoToCrashReports = false);
    static void error(const std::string& tag, const std::string& message, bool alsoToCrashReports = false);
    static void consoleLog(const std::string& tag, const std::string& message);

    /// Notes a broken assumption on the console and goes on: it never stops the program.
    static void ensure(bool condition, const std::string& message = {});

    /// Raises SIGTRAP.
    static void breakpoint();

    /// Outlines the bounds of `node` from now on; null for a null node. Engine thread only.
    static BVDebugNode* debugNode(engine::Node* node, const engine::Color& fillColor,
                                  const engine::Color& borderColor);
};

namespace brenlib {

/// printf into a string. Throws std::runtime_error when the pattern cannot be applied.
[[gnu::format(printf, 1, 2)]] std::string formatString(const char* pattern, ...);

/// Leaves the breadcrumbs "BEGIN" and "END" around its own life. Use it through BV_LOG_SCOPE.
class LogScope {
public:
    using Level = void (*)(const std::string&, const std::string&, bool);

    LogScope(Level level, std::string tag);
    ~LogScope();
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

private:
    Level _level;
    std::string _tag;
};

}  // namespace brenlib

/// The position tag of a log call, such as "BVBaseScene.cpp::init[42]".
#define BV_TAG ::brenlib::formatString("%s::%s[%d]", __FILE_NAME__, __func__, __LINE__)

/// Leaves the breadcrumb "BEGIN" now and "END" when the enclosing block ends.
#define BV_LOG_SCOPE() const ::brenlib::LogScope bvLogScope(::BVDebug::log, BV_TAG)
/// The same at the verbose level.
#define BV_VERB_SCOPE() const ::brenlib::LogScope bvLogScope(::BVDebug::verb, BV_TAG)
