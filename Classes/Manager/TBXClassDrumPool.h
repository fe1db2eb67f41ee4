#pragma once

#include <array>
#include <string>

#include "Components/Classes/TBXClassDrumComponent.h"

namespace tbx {

/// Spare step indicators, so that a scrolling lesson need not build any. There are three kinds, each named
/// by the address of its component in "GlobalComponents". Engine thread only.
class ClassDrumPool {
public:
    using Pool = engine::Vector<ClassDrumComponent>;

    /// Enough for an acoustic kit.
    ClassDrumPool();
    ClassDrumPool(int circles, int rims, int rides) { registerDistributions(circles, rims, rides); }

    /// How many of each kind a refill makes. Drops the spare ones.
    void registerDistributions(int circles, int rims, int rides);
    /// Refills every kind that has run out.
    void createComponents();
    /// Autoreleased. Null for an unknown address, and for a kind of which none are made.
    ClassDrumComponent* getComponent(const std::string& address);
    void returnComponent(ClassDrumComponent* indicator);
    /// Null for an unknown kind.
    Pool* findCorrectPool(const std::string& address);
    Pool* findCorrectPool(const ClassDrumComponent* indicator);

private:
    struct Kind {
        std::string address;
        int count = 0;
        Pool spare;
    };

    std::array<Kind, 3> _kinds;
};

}  // namespace tbx
