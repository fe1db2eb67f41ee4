#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brenlib/Fairy/TranslatableItem.h"
#include "ui/Component.h"

class BVFairyComponent;

/// Filled before the toolkit builds the component. Subclasses add the names of the children that theirs
/// looks up. A path that names no child is skipped, and any callback may be empty.
struct BVFairyComponentParams {
    using ComponentCallback = std::function<void(BVFairyComponent*)>;

    virtual ~BVFairyComponentParams() = default;

    std::vector<std::pair<std::string, ui::EventCallback>> clickBindings;
    ComponentCallback constructCallback;
    /// Each time the component comes on stage.
    ComponentCallback enterCallback;
    std::function<void()> backCallback;
    std::vector<TranslatableItem> texts;
};

/// The base of the components that have behaviour. A factory makes one with its parameters, the toolkit
/// builds its children and then calls `onConstruct`. Engine thread only.
class BVFairyComponent : public ui::Component {
public:
    static BVFairyComponent* create(std::unique_ptr<BVFairyComponentParams> params);
    /// Without parameters.
    using ui::Component::init;
    /// Null stands for a default record.
    virtual bool init(std::unique_ptr<BVFairyComponentParams> params);

    /// Scenes and managers call it on the component that should answer the back key.
    virtual void onBackPressed();
    void setControllerValue(const std::string& controller, const std::string& page);
    void setControllerIndex(const std::string& controller, int index);
    void setOnEnterListener(BVFairyComponentParams::ComponentCallback callback);

protected:
    /// Overrides call the base first.
    void onConstruct() override;
    void onEnter() override;

    /// The record that `init` was given, which must be a `Params`.
    template <class Params>
    Params& getParams() const {
        return dynamic_cast<Params&>(*_params);
    }

    std::unique_ptr<BVFairyComponentParams> _params;
};
