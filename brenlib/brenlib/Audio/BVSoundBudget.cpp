#include "brenlib/Audio/BVSoundBudget.h"

#include <algorithm>
#include <utility>

#include "BuildSettings.h"

namespace {

constexpr std::size_t kBytesPerMib = std::size_t{1} << 20;

}  // namespace

std::shared_ptr<BVSoundBudget> BVSoundBudget::forKit() {
    constexpr std::size_t bytes = std::size_t{ZEMBRAK_MAX_KIT_SOUND_MIB} * kBytesPerMib;
    return create(bytes);
}

std::shared_ptr<BVSoundBudget> BVSoundBudget::create(std::size_t bytes) {
    return std::shared_ptr<BVSoundBudget>(new BVSoundBudget(bytes));
}

std::size_t BVSoundBudget::bytesLeft() const {
    const std::lock_guard lock(_mutex);
    return _left;
}

std::size_t BVSoundBudget::take(std::size_t bytes) {
    const std::lock_guard lock(_mutex);
    const std::size_t taken = std::min(bytes, _left);
    _left -= taken;
    return taken;
}

void BVSoundBudget::giveBack(std::size_t bytes) {
    const std::lock_guard lock(_mutex);
    _left += bytes;
}

BVSoundBudget::Share::Share(Share&& other) noexcept
    : _budget(std::move(other._budget)), _bytes(std::exchange(other._bytes, 0)) {}

BVSoundBudget::Share& BVSoundBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        if (_budget) _budget->giveBack(_bytes);
        _budget = std::move(other._budget);
        _bytes = std::exchange(other._bytes, 0);
    }
    return *this;
}

BVSoundBudget::Share::~Share() {
    if (_budget) _budget->giveBack(_bytes);
}

std::size_t BVSoundBudget::Share::grow(std::size_t bytes) {
    const std::size_t granted = _budget ? _budget->take(bytes) : bytes;
    _bytes += granted;
    return granted;
}

void BVSoundBudget::Share::shrink(std::size_t bytes) {
    bytes = std::min(bytes, _bytes);
    _bytes -= bytes;
    if (_budget) _budget->giveBack(bytes);
}
