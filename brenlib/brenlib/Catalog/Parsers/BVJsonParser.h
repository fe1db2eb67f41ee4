#pragma once

#include <rapidjson/fwd.h>

#include "engine/Ref.h"

/// Turns one JSON object into a record and back. A member that is absent or of another kind
/// gives its field's default.
template <typename Record>
class BVJsonParser {
public:
    virtual ~BVJsonParser() = default;

    /// A new, autoreleased record, or null when the object is refused.
    virtual Record* parse(const rapidjson::Value& json) const = 0;
    /// The result lives in the allocator of `document`.
    virtual rapidjson::Value toJson(const Record* record, rapidjson::Document& document) const = 0;
};
