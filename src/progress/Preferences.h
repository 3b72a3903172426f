#pragma once
// Preferences: the progress record, eight integer keys behind properties.
//
// Never cached: Instance() builds a record and loads it from the store on
// every call, so a value another component wrote straight into the store
// (a coin grant to "score") is seen by the next access, and a setter never
// writes back a stale copy. Each setter stores the field, then Save() writes
// all eight keys and flushes. Use it in handlers and at scene start, never
// per frame.

#include <cstdint>

namespace engine {
class PrefsStore;
}

class Preferences {
public:
    // A freshly loaded record.
    static Preferences Instance(engine::PrefsStore& store);

    std::int32_t Level() const { return level_; }
    std::int32_t LevelUnlock() const { return levelUnlock_; }
    std::int32_t Score() const { return score_; }
    std::int32_t RateUs() const { return rateUs_; }
    std::int32_t SwordSelected() const { return SwordSelected_; }
    std::int32_t Sword1Unlock() const { return Sword1Unlock_; }
    std::int32_t Sword2Unlock() const { return Sword2Unlock_; }
    std::int32_t Control() const { return control_; }

    void setLevel(std::int32_t v);
    void setLevelUnlock(std::int32_t v);
    void setScore(std::int32_t v);
    void setRateUs(std::int32_t v);
    void setSwordSelected(std::int32_t v);
    void setSword1Unlock(std::int32_t v);
    void setSword2Unlock(std::int32_t v);
    void setControl(std::int32_t v);

    void Load();
    void Save();
    // Deletes every key in the store (layout, wallet, consent and chest too), then reloads the defaults.
    void Reset();

private:
    explicit Preferences(engine::PrefsStore& store) : store_(&store) {}

    engine::PrefsStore* store_;
    // Values at construction; Load() replaces them with the stored ones.
    std::int32_t level_ = 1;
    std::int32_t levelUnlock_ = 1;
    std::int32_t score_ = 0;
    std::int32_t rateUs_ = 1;
    std::int32_t SwordSelected_ = 1;
    std::int32_t Sword1Unlock_ = 0;
    std::int32_t Sword2Unlock_ = 0;
    std::int32_t control_ = 1;
};
