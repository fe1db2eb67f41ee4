#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

/// The bytes of decoded sound that one kit may hold, so that a kit of long or wide files cannot take the
/// memory that the app needs. Each sample decoded for the kit holds a share, which it gives back when its
/// samples are freed: unloading a kit frees its budget. Any thread.
///
/// The pads of a kit share it fairly, by the length that each may keep rather than by its bytes, since a
/// second of a stereo pad, or of one kept at a higher rate, takes more than a second of another: each pad
/// that waits to decode may keep as many seconds of what is free as any other, and a pad that needs less
/// leaves the rest to the others. So every pad sounds, and only the longest are cut, all at the same
/// length. Pads decode side by side: each keeps what its header claims of its part from the moment that it
/// starts, so that the pads that start meanwhile share only the rest.
class BVSoundBudget : public std::enable_shared_from_this<BVSoundBudget> {
public:
    /// What a pad would take, were its header honest.
    struct Claim {
        std::size_t bytes = 0;
        /// What a second of it takes, for its channels at the rate that it is kept at; 0 when its file cannot
        /// be read.
        double bytesPerSecond = 0;

        double seconds() const {
            return bytesPerSecond > 0 ? static_cast<double>(bytes) / bytesPerSecond : 0;
        }
    };

    /// The bound that the build sets for a kit.
    static std::shared_ptr<BVSoundBudget> forKit();
    static std::shared_ptr<BVSoundBudget> create(std::size_t bytes);
    /// Makes `forKit` give `bytes`, so that a test need not decode hundreds of megabytes; 0 restores the
    /// build's bound.
    static void setKitBytesForTests(std::size_t bytes);

    BVSoundBudget(const BVSoundBudget&) = delete;
    BVSoundBudget& operator=(const BVSoundBudget&) = delete;
    ~BVSoundBudget();

    /// What one sample holds of a budget. A share of no budget grants whatever it is asked; so does a copy,
    /// because copied samples, as for a change of tempo, are no longer their kit's.
    class Share {
    public:
        Share() = default;
        Share(const Share&) {}
        Share& operator=(const Share& other) {
            if (this != &other) *this = Share();
            return *this;
        }
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        ~Share();

        /// Asks for `bytes` more, and gets what is left when that is less. Gives what it got.
        std::size_t grow(std::size_t bytes);
        /// Gives `bytes` of what it holds back.
        void shrink(std::size_t bytes);
        std::size_t bytes() const { return _bytes; }

    private:
        friend class BVSoundBudget;
        explicit Share(std::shared_ptr<BVSoundBudget> budget) : _budget(std::move(budget)) {}

        std::shared_ptr<BVSoundBudget> _budget;
        std::size_t _bytes = 0;
    };

    /// One pad of the kit, from when it is queued until its decode ends. Until then it is counted among
    /// the pads that the free bytes are kept for.
    class Pad {
    public:
        Pad(const Pad&) = delete;
        Pad& operator=(const Pad&) = delete;
        ~Pad();

        /// The budget to decode this pad within, as its decode begins: its fair part of what is free,
        /// as many seconds as any waiting pad's, drawn from the kit's. Learns first what the pads still
        /// waiting claim. Not on the engine thread, since that opens their files.
        std::shared_ptr<BVSoundBudget> start();

    private:
        friend class BVSoundBudget;
        Pad(std::shared_ptr<BVSoundBudget> kit, std::function<Claim()> claim)
            : _kit(std::move(kit)), _measureClaim(std::move(claim)) {}

        const std::shared_ptr<BVSoundBudget> _kit;
        /// What its header says that it would take; called once, off the engine thread.
        const std::function<Claim()> _measureClaim;
        /// Guarded by the kit's mutex.
        std::optional<Claim> _claim;
        /// What `start` gave; its decode's thread only.
        std::weak_ptr<BVSoundBudget> _budget;
    };

    /// Queues the decode of one pad of this kit on the queue of decodes, where the pads decode side by side;
    /// `completion` follows on the engine thread. The pads queued in one turn of the engine thread are all
    /// counted before the first of them decodes, so the first does not take what the last needs.
    /// `claim` tells what the pad would take, were its header honest; `decode` calls `Pad::start` once it
    /// means to decode. Engine thread.
    void queue(std::function<Claim()> claim, std::function<void(Pad&)> decode,
               std::function<void()> completion);

    /// A share of nothing yet.
    Share share() { return Share(shared_from_this()); }
    std::size_t bytesLeft() const;

private:
    struct QueuedPad {
        std::shared_ptr<Pad> pad;
        std::function<void(Pad&)> decode;
        std::function<void()> completion;
    };

    BVSoundBudget(std::size_t bytes, std::shared_ptr<BVSoundBudget> kit, std::size_t kept = 0)
        : _left(bytes), _kit(std::move(kit)), _kept(kept) {}
    std::size_t take(std::size_t bytes);
    void giveBack(std::size_t bytes);
    /// Gives what is kept for this pad's decode and not yet taken back to the kit, as the decode ends.
    void giveBackKept();
    /// Hands the pads queued since the last time to the queue of decodes.
    void flush();
    /// As a pad's decode ends, on its thread.
    void leave(Pad& pad);
    void forget(const Pad& pad);
    std::shared_ptr<BVSoundBudget> startPad(Pad& pad);

    mutable std::mutex _mutex;
    std::size_t _left;
    /// What a pad's budget draws from: what it takes is taken from the kit as well.
    const std::shared_ptr<BVSoundBudget> _kit;
    /// Of a pad's budget: what was taken from the kit for it when it started, and is not yet held by any of
    /// its samples. Guarded by the mutex.
    std::size_t _kept;
    /// Lets one thread at a time learn the claims of the waiting pads, so that a header is read once.
    std::mutex _measuring;
    /// Queued and not yet started; guarded by the mutex.
    std::vector<Pad*> _waiting;
    /// Queued, and not yet handed to the queue of decodes; engine thread only.
    std::vector<QueuedPad> _unflushed;
};
