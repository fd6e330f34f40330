#include "platform/render/shape_set.h"

#include <algorithm>

namespace platform {

namespace {
float ItemZ(const ShapeSetItem& item) {
    return item.Local[3].z;
}
} // namespace

void ShapeSet::SetItems(std::vector<ShapeSetItem> items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ShapeSetItem& a, const ShapeSetItem& b) { return ItemZ(a) < ItemZ(b); });
    _items = std::move(items);
}

std::pair<std::size_t, std::size_t> ShapeSet::Within(float fromZ, float toZ) const {
    const auto first = std::lower_bound(_items.begin(), _items.end(), fromZ,
                                        [](const ShapeSetItem& item, float z) { return ItemZ(item) < z; });
    const auto last = std::upper_bound(first, _items.end(), toZ,
                                       [](float z, const ShapeSetItem& item) { return z < ItemZ(item); });
    return {std::size_t(first - _items.begin()), std::size_t(last - _items.begin())};
}

} // namespace platform
