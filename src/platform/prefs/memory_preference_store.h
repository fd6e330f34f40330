#pragma once
// A preference store that lives only as long as the object: tests, and runs that must leave no file.
#include "platform/prefs/preference_store.h"

#include <functional>
#include <map>
#include <string>

namespace platform {

class MemoryPreferenceStore final : public IPreferenceStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::string Describe() const override { return "the in-memory preference store"; }

    // How often the store was committed (a Save outside a batch, or the end of a batch that asked
    // for one), for tests of code that must save at the right moments.
    int SaveCount() const { return _saveCount; }

protected:
    void Commit() override { ++_saveCount; }

private:
    std::map<std::string, int32_t, std::less<>> _values;
    int _saveCount = 0;
};

} // namespace platform
