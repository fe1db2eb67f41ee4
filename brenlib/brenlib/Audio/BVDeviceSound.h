#pragma once

#include <string>

#include "engine/Ref.h"

/// An audio file on the device, with the name that lists show for it.
class BVDeviceSound : public engine::Ref {
public:
    /// A new, autoreleased record.
    static BVDeviceSound* create(std::string name = {}, std::string filePath = {});

    virtual bool init() { return true; }

    virtual const std::string& getName() const { return _name; }
    virtual void setName(std::string name) { _name = std::move(name); }
    virtual const std::string& getFilePath() const { return _filePath; }
    virtual void setFilePath(std::string filePath) { _filePath = std::move(filePath); }

private:
    std::string _name;
    std::string _filePath;
};
