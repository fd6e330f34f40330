#pragma once
// ShapeSet: many primitives drawn for one object, made in code rather than one scene object each
// (a level's scenery: hundreds of props would cost the frame's gathering a walk over as many
// objects). Each item is a unit primitive placed by a matrix local to the set's object.
//
// Items are kept sorted along z, so the gathering takes only those within `DrawDistance` ahead of
// the main camera (and a little behind it); 0 draws them all. A set that follows the camera along z
// (a distant backdrop) is moved with the camera each frame and so never comes nearer.
#include "platform/core/behaviour.h"
#include "platform/render/shape_renderer.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

struct ShapeSetItem {
    Primitive Shape = Primitive::Box;
    bool Lit = true;
    glm::mat4 Local{1.0f};
    glm::vec4 Color{1.0f}; // alpha below 1: see-through
};

class ShapeSet final : public Behaviour {
    SB_OBJECT(ShapeSet)
public:
    // Replaces the items (sorted here by their z).
    void SetItems(std::vector<ShapeSetItem> items);
    const std::vector<ShapeSetItem>& Items() const { return _items; }
    // The items whose local z lies in [fromZ, toZ], as a range of Items().
    std::pair<std::size_t, std::size_t> Within(float fromZ, float toZ) const;

    float DrawDistance = 0.0f;
    float DrawBehind = 20.0f;
    bool FollowCameraZ = false;

private:
    std::vector<ShapeSetItem> _items;
};

} // namespace platform
