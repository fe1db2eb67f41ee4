#pragma once

#include <functional>
#include <vector>

/// Starts the services, in a fixed order. Ads and attribution are not among them: they wait for the
/// user's consent. Engine thread only.
class BVInitializer {
public:
    static BVInitializer* shared();
    virtual ~BVInitializer() = default;

    virtual void initialize();
    /// Run before and after the services start; add them from `prepareCustomInitializers`.
    void addPreInitialization(std::function<void()> handler);
    void addPostInitialization(std::function<void()> handler);

    /// Whether the platform makes the user confirm the use of an advertising identifier.
    virtual bool needsIDFAConfirmation() = 0;
    virtual void askForIDFAConfirmation(const std::function<void(bool)>& done) = 0;

private:
    std::vector<std::function<void()>> _preInitializations;
    std::vector<std::function<void()>> _postInitializations;
};

class BVInitializer_Android final : public BVInitializer {
public:
    bool needsIDFAConfirmation() override { return false; }
    void askForIDFAConfirmation(const std::function<void(bool)>& done) override;
};
