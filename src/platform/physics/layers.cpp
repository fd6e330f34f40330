/*
 * Keeps the layer names in a table of 32 strings searched in order, and folds named layers into
 * bit masks.
 */
#include "platform/physics/layers.h"

#include <stdexcept>

namespace platform {

LayerNames::LayerNames() {
    _names[DEFAULT_LAYER] = "Default";
    _names[IGNORE_RAYCAST_LAYER] = "Ignore Raycast";
    _names[UI_LAYER] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty())
        return -1;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (_names[i] == name)
            return i;
    return -1;
}

const std::string& LayerNames::LayerToName(int layer) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string NONE;
    return layer >= 0 && layer < LAYER_COUNT ? _names[layer] : NONE;
}

void LayerNames::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= LAYER_COUNT)
        throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31 (naming it '" + name +
                                "')");
    _names[layer] = std::move(name);
}

int32_t LayerMask::GetMask(const LayerNames& table, std::initializer_list<std::string_view> names) {
    int32_t mask = 0;
    // With the starting names, "Default" and "UI" give 1 | 32 = 33.
    for (std::string_view name : names)
        mask |= Of(table.NameToLayer(name));
    return mask;
}

} // namespace platform
