#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

/// The bytes of decoded sound that one kit may hold, so that a kit of long or wide files cannot take the
/// memory that the app needs. Each sample decoded for the kit holds a share, which it gives back when its
/// samples are freed: unloading a kit frees its budget. Any thread.
class BVSoundBudget : public std::enable_shared_from_this<BVSoundBudget> {
public:
    /// The bound that the build sets for a kit.
    static std::shared_ptr<BVSoundBudget> forKit();
    static std::shared_ptr<BVSoundBudget> create(std::size_t bytes);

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

    /// A share of nothing yet.
    Share share() { return Share(shared_from_this()); }
    std::size_t bytesLeft() const;

private:
    explicit BVSoundBudget(std::size_t bytes) : _left(bytes) {}

    std::size_t take(std::size_t bytes);
    void giveBack(std::size_t bytes);

    mutable std::mutex _mutex;
    std::size_t _left;
};
