/*
 * Loads the eight progress values into a record and writes them back as a whole. Each setter
 * changes one field and calls Save(), so the other seven go to the store as they were when loaded.
 */
#include "progress/Preferences.h"

#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

// Take a new record for each use. If one loaded at score 500 is kept while a grant raises the
// store to 1500, its next setter writes 500 back.
Preferences Preferences::Instance(engine::PrefsStore& store) {
    Preferences record(store);
    record.Load();
    return record;
}

// The fallbacks for absent keys match the member initialisers in the header; change both together.
void Preferences::Load() {
    level_ = store_->getInt(keys::level, 1);
    levelUnlock_ = store_->getInt(keys::levelUnlock, 1);
    score_ = store_->getInt(keys::coins, 0);
    rateUs_ = store_->getInt(keys::menuStarts, 1);
    control_ = store_->getInt(keys::control, 1);
    SwordSelected_ = store_->getInt(keys::swordSelected, 1);
    Sword1Unlock_ = store_->getInt(keys::sword1Unlock, 0);
    Sword2Unlock_ = store_->getInt(keys::sword2Unlock, 0);
}

void Preferences::Save() {
    store_->setInt(keys::level, level_);
    store_->setInt(keys::levelUnlock, levelUnlock_);
    store_->setInt(keys::coins, score_);
    store_->setInt(keys::menuStarts, rateUs_);
    store_->setInt(keys::control, control_);
    store_->setInt(keys::swordSelected, SwordSelected_);
    store_->setInt(keys::sword1Unlock, Sword1Unlock_);
    store_->setInt(keys::sword2Unlock, Sword2Unlock_);
    store_->flush();
}

void Preferences::Reset() {
    store_->deleteAll();
    store_->flush();
    // Brings the fields back to their defaults without writing, so the keys stay absent until the
    // next Save().
    Load();
}

void Preferences::setLevel(std::int32_t v) { level_ = v; Save(); }
void Preferences::setLevelUnlock(std::int32_t v) { levelUnlock_ = v; Save(); }
void Preferences::setScore(std::int32_t v) { score_ = v; Save(); }
void Preferences::setRateUs(std::int32_t v) { rateUs_ = v; Save(); }
void Preferences::setSwordSelected(std::int32_t v) { SwordSelected_ = v; Save(); }
void Preferences::setSword1Unlock(std::int32_t v) { Sword1Unlock_ = v; Save(); }
void Preferences::setSword2Unlock(std::int32_t v) { Sword2Unlock_ = v; Save(); }
void Preferences::setControl(std::int32_t v) { control_ = v; Save(); }
