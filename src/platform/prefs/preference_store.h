#pragma once
// The player's saved settings and progress: 32-bit integers under text keys. Reads and writes work
// on memory; Save() makes every change durable before it returns. A store never throws at the game
// over storage trouble: it logs, keeps the values in memory and carries on.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void Save() = 0; // flush to storage now; durable when it returns
    // Which store this is, for messages: "the preference store '/home/a/prefs.db'".
    virtual std::string Describe() const { return "the preference store"; }
};

} // namespace platform
