#pragma once

namespace engine {
struct Rect;
}

/// The system's share sheet. Nothing is reported back. `sourceRect` is where the sheet would anchor
/// on a platform that anchors it; Android does not.
class BVShare {
public:
    static void shareFile(const char* path, const engine::Rect& sourceRect);
    static void shareMessage(const char* text, const engine::Rect& sourceRect);
};
