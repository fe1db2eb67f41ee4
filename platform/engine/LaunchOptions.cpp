/*
 * Makes the process's one set of options on first use; it is never destroyed.
 */
#include "engine/LaunchOptions.h"

namespace engine {

LaunchOptions& LaunchOptions::shared() {
    static auto* options = new LaunchOptions;
    return *options;
}

}  // namespace engine
