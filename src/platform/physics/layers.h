#pragma once
// Layers 0..31 and masks of them (bit n set: layer n). Each physics world keeps its own name table,
// so one engine's data can name layers without touching another's.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

constexpr int LAYER_COUNT = 32;
constexpr int DEFAULT_LAYER = 0;
constexpr int IGNORE_RAYCAST_LAYER = 2;
constexpr int UI_LAYER = 5;
constexpr int32_t ALL_LAYERS = -1;
// What a ray cast looks at unless told otherwise: every layer but "Ignore Raycast".
constexpr int32_t DEFAULT_RAYCAST_LAYERS = ~(int32_t{1} << IGNORE_RAYCAST_LAYER);

class LayerNames {
public:
    // Starts with "Default" (0), "Ignore Raycast" (2) and "UI" (5); the rest are unnamed.
    LayerNames();
    // The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;
    // The layer's name; empty when it has none or is not in 0..31.
    const std::string& LayerToName(int layer) const;
    // Throws std::out_of_range for a layer not in 0..31; an empty name clears it.
    void SetName(int layer, std::string name);

private:
    std::array<std::string, LAYER_COUNT> _names;
};

struct LayerMask {
    // The mask of the named layers; a name no layer has adds nothing.
    static int32_t GetMask(const LayerNames& table, std::initializer_list<std::string_view> names);
    template <class... Names> static int32_t GetMask(const LayerNames& table, const Names&... names) {
        return GetMask(table, {std::string_view(names)...});
    }
    static constexpr int32_t Of(int layer) {
        return layer >= 0 && layer < LAYER_COUNT ? static_cast<int32_t>(uint32_t{1} << layer) : 0;
    }
    static constexpr bool Contains(int32_t mask, int layer) { return (mask & Of(layer)) != 0; }
};

} // namespace platform
