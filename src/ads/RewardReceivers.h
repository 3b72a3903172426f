#pragma once
// What a finished rewarded video pays through: the wallet's grants, the main
// menu's popups and the level controller. The front knows only these small
// interfaces; the components that implement them register themselves here
// (the wallet when it starts, the menu and the level controller when they
// are created), so the game's components include the front and never the
// other way round.
//
// A later registration replaces an earlier one, like the components' own
// `instance` fields. A registered receiver that is destroyed reads as empty.

#include "platform/core/Ref.h"

#include <concepts>
#include <cstdint>
#include <memory>

namespace ads {

class RewardWallet {
public:
    virtual void GiveCoin() = 0;  // +1000 coins
    virtual void TransferHealth(std::int32_t count) = 0;
    virtual void GiveGrenade(std::int32_t count) = 0;

protected:
    ~RewardWallet() = default;
};

class RewardPopups {
public:
    virtual void adnotavailable() = 0;
    virtual void InternetnotAVAIL() = 0;
    virtual void Thousndcoin() = 0;
    virtual void OneHEALTH() = 0;
    virtual void OneGrenade() = 0;

protected:
    ~RewardPopups() = default;
};

class RewardLevel {
public:
    virtual void LevelComplete() = 0;

protected:
    ~RewardLevel() = default;
};

// A weak reference to a receiver that is also an engine object (a component):
// it empties when the object is freed, as engine::Ref does.
template <class Interface>
class ReceiverRef {
public:
    explicit ReceiverRef(const char* fieldName) : owner_(fieldName) {}

    template <class Receiver>
        requires std::derived_from<Receiver, Interface> && std::derived_from<Receiver, engine::Object>
    void set(Receiver& receiver) {
        owner_ = static_cast<engine::Object&>(receiver);
        receiver_ = &receiver;
    }

    Interface* get() const noexcept { return owner_ ? receiver_ : nullptr; }
    // Throws engine::ContentError naming the slot when nothing live is registered.
    Interface& require() const {
        owner_.require();
        return *receiver_;
    }

private:
    engine::Ref<engine::Object> owner_;
    Interface* receiver_ = nullptr;
};

struct RewardReceivers {
    // The wallet's grants outlive the wallet's scene; their owner keeps them.
    static inline std::weak_ptr<RewardWallet> wallet;
    static inline ReceiverRef<RewardPopups> popups{"RewardReceivers::popups"};
    static inline ReceiverRef<RewardLevel> level{"RewardReceivers::level"};
};

}  // namespace ads
