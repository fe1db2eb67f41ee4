#pragma once

#include "brenlib/Application/BVApplication.h"

/// The drum app's application object.
class AppDelegate final : public BVApplication {
protected:
    bool createAppManager() override;
};
