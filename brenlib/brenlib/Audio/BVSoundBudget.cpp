#include "brenlib/Audio/BVSoundBudget.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

#include "BuildSettings.h"
#include "engine/AsyncTaskPool.h"

namespace {

constexpr std::size_t kBytesPerMib = std::size_t{1} << 20;
constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

std::atomic<std::size_t> testKitBytes = 0;

/// The most seconds that each pad may keep of `free` bytes, so that every one of the pads that `claims` tell
/// keeps as long a sound as any other, but never more than it claims: what a pad does not claim goes to the
/// others. None when `free` covers every claim.
std::optional<double> fairSeconds(std::size_t free, std::vector<BVSoundBudget::Claim> claims) {
    std::ranges::sort(claims, {}, &BVSoundBudget::Claim::seconds);
    auto left = static_cast<double>(free);
    // What a second of every pad still to share with takes.
    double cost = 0;
    for (const BVSoundBudget::Claim& claim : claims) cost += claim.bytesPerSecond;
    for (const BVSoundBudget::Claim& claim : claims) {
        if (claim.seconds() * cost > left) return std::max(0.0, left) / cost;
        left -= static_cast<double>(claim.bytes);
        cost -= claim.bytesPerSecond;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<BVSoundBudget> BVSoundBudget::forKit() {
    constexpr std::size_t bytes = std::size_t{ZEMBRAK_MAX_KIT_SOUND_MIB} * kBytesPerMib;
    const std::size_t forTests = testKitBytes;
    return create(forTests > 0 ? forTests : bytes);
}

std::shared_ptr<BVSoundBudget> BVSoundBudget::create(std::size_t bytes) {
    return std::shared_ptr<BVSoundBudget>(new BVSoundBudget(bytes, nullptr));
}

void BVSoundBudget::setKitBytesForTests(std::size_t bytes) {
    testKitBytes = bytes;
}

std::size_t BVSoundBudget::bytesLeft() const {
    const std::lock_guard lock(_mutex);
    return _left;
}

BVSoundBudget::~BVSoundBudget() {
    giveBackKept();
}

std::size_t BVSoundBudget::take(std::size_t bytes) {
    const std::lock_guard lock(_mutex);
    const std::size_t wanted = std::min(bytes, _left);
    const std::size_t kept = std::min(wanted, _kept);
    _kept -= kept;
    // A pad's budget locks before its kit's, and a kit never locks a pad's.
    const std::size_t taken = kept + (_kit && wanted > kept ? _kit->take(wanted - kept) : wanted - kept);
    _left -= taken;
    return taken;
}

void BVSoundBudget::giveBack(std::size_t bytes) {
    const std::lock_guard lock(_mutex);
    _left += bytes;
    // Whether it was kept for the pad or taken later, what a sample held was counted out of the kit.
    if (_kit) _kit->giveBack(bytes);
}

void BVSoundBudget::giveBackKept() {
    const std::lock_guard lock(_mutex);
    if (_kit) _kit->giveBack(std::exchange(_kept, 0));
}

void BVSoundBudget::queue(std::function<Claim()> claim, std::function<void(Pad&)> decode,
                          std::function<void()> completion) {
    auto pad = std::shared_ptr<Pad>(new Pad(shared_from_this(), std::move(claim)));
    {
        const std::lock_guard lock(_mutex);
        _waiting.push_back(pad.get());
    }
    _unflushed.push_back({std::move(pad), std::move(decode), std::move(completion)});
    if (_unflushed.size() > 1) return;
    // The pads are handed over only once this turn of the engine thread is over, and so once the whole kit
    // is counted. Through the queue, so that it is never idle while a kit waits to load.
    engine::AsyncTaskPool::shared().enqueue(
        engine::AsyncTaskPool::Queue::Decode, [] {}, [kit = shared_from_this()] { kit->flush(); });
}

void BVSoundBudget::flush() {
    for (QueuedPad& queued : std::exchange(_unflushed, {})) {
        engine::AsyncTaskPool::shared().enqueue(
            engine::AsyncTaskPool::Queue::Decode,
            [pad = queued.pad, decode = std::move(queued.decode)] {
                // At once, not once the engine thread drops the task: the next pad's part must not count it.
                struct Leave {
                    ~Leave() { pad._kit->leave(pad); }
                    Pad& pad;
                } leave{*pad};
                decode(*pad);
            },
            std::move(queued.completion));
    }
}

void BVSoundBudget::leave(Pad& pad) {
    {
        // Not while another pad reads its header: that one may have found this among the waiting.
        const std::lock_guard measuring(_measuring);
        forget(pad);
    }
    // What the decode did not take is free for the pads that start after it.
    if (const auto budget = pad._budget.lock()) budget->giveBackKept();
}

void BVSoundBudget::forget(const Pad& pad) {
    const std::lock_guard lock(_mutex);
    std::erase(_waiting, &pad);
}

std::shared_ptr<BVSoundBudget> BVSoundBudget::startPad(Pad& pad) {
    // The first pad to start reads the headers of all that wait, and the others wait for their claims.
    const std::lock_guard measuring(_measuring);
    std::vector<Pad*> unmeasured;
    {
        const std::lock_guard lock(_mutex);
        for (Pad* waiting : _waiting) {
            if (!waiting->_claim) unmeasured.push_back(waiting);
        }
    }
    // Outside the lock, which the engine thread takes to queue pads. A waiting pad leaves only as its own
    // decode ends, and only once it holds the lock of measuring, so each of these outlives this.
    std::vector<std::pair<Pad*, Claim>> measured;
    for (Pad* waiting : unmeasured) measured.emplace_back(waiting, waiting->_measureClaim());

    const std::lock_guard lock(_mutex);
    for (const auto& [waiting, claim] : measured) waiting->_claim = claim;
    // A pad queued since the headers were read is counted as the dearest of them, and as long as can be.
    double dearest = 0;
    for (const Pad* waiting : _waiting)
        dearest = std::max(dearest, waiting->_claim.value_or(Claim{}).bytesPerSecond);
    std::vector<Claim> claims;
    for (const Pad* waiting : _waiting)
        claims.push_back(waiting->_claim.value_or(Claim{.bytes = kUnbounded, .bytesPerSecond = dearest}));
    // Included in the claims, as one of the pads to share with; it waits no longer.
    std::erase(_waiting, &pad);
    const Claim claim = pad._claim.value_or(Claim{});
    const std::optional<double> seconds = fairSeconds(_left, std::move(claims));
    const std::size_t part =
        seconds ? std::min(_left, static_cast<std::size_t>(*seconds * claim.bytesPerSecond)) : _left;
    // Taken from the kit at once, so that the pads that start while this one decodes share only the rest.
    const std::size_t kept = std::min(part, claim.bytes);
    _left -= kept;
    auto budget = std::shared_ptr<BVSoundBudget>(new BVSoundBudget(part, shared_from_this(), kept));
    pad._budget = budget;
    return budget;
}

BVSoundBudget::Pad::~Pad() {
    // By now its decode has left; the engine thread must not wait for headers to be read.
    _kit->forget(*this);
}

std::shared_ptr<BVSoundBudget> BVSoundBudget::Pad::start() {
    return _kit->startPad(*this);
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
