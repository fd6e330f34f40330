#pragma once
// An axis-aligned box in world space: what the broad phase sorts and what queries first test.
#include <glm/glm.hpp>

namespace platform {

struct Aabb {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return Min.x <= other.Max.x && other.Min.x <= Max.x && Min.y <= other.Max.y && other.Min.y <= Max.y &&
               Min.z <= other.Max.z && other.Min.z <= Max.z;
    }
    Aabb Expanded(float margin) const { return {Min - glm::vec3(margin), Max + glm::vec3(margin)}; }
    Aabb Translated(const glm::vec3& offset) const { return {Min + offset, Max + offset}; }
    float LengthZ() const { return Max.z - Min.z; }
};

} // namespace platform
