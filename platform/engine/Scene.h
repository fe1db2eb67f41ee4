#pragma once

#include "engine/Node.h"

namespace engine {

/// The root of what the director shows. As large as the window, in design units.
class Scene : public Node {
public:
    bool init() override;

    /// The run-time class name with its namespace, such as "tbx::MenuScene".
    std::string getClassName() const;
};

}  // namespace engine
