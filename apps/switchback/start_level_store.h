#pragma once
// `--level N`: the game starts at a chosen level while the player's own store keeps the level they
// reached. The level number is answered from memory and its writes stay there; every other key
// goes to the store underneath.
#include "platform/prefs/preference_store.h"

#include <memory>

namespace switchback {

class StartLevelStore final : public platform::IPreferenceStore {
public:
    // `level` counts from 0, as the stored number does.
    StartLevelStore(std::unique_ptr<platform::IPreferenceStore> store, int32_t level)
        : _store(std::move(store)), _level(level) {}

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

protected:
    void Commit() override { _store->Save(); }

private:
    std::unique_ptr<platform::IPreferenceStore> _store;
    int32_t _level;
};

} // namespace switchback
