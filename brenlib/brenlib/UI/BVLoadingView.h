#pragma once

#include <string>

/// The platform's own "please wait" overlay, above everything the engine draws. Engine thread only.
class BVLoadingView {
public:
    static BVLoadingView* shared();

    static void show(const std::string& message);
    static void hide();

    virtual void initialize() = 0;

protected:
    ~BVLoadingView() = default;
    virtual void showView(const std::string& message) = 0;
    virtual void hideView() = 0;
};
