#include "levels/scenery/scenery_builder.h"

#include "platform/random/random.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Modules::LevelSpawner {

namespace {

using platform::Primitive;
using platform::ShapeSetItem;

constexpr float PI = 3.14159265f;
constexpr float TRACK_CLEARANCE = 0.3f; // between the track's edge and the nearest prop
constexpr uint64_t SKYLINE_STREAM = 0x5C1E5C1Eull;

// A prop's parts are written about its foot; Place puts the foot on the ground.
struct PropWriter {
    std::vector<ShapeSetItem>& out;
    glm::mat4 foot;

    void Part(Primitive shape, const glm::vec3& at, const glm::vec3& size, const glm::vec4& color,
              float turnY = 0.0f, float tiltZ = 0.0f, bool lit = true) {
        glm::mat4 m = glm::translate(foot, at);
        if (turnY != 0.0f)
            m = glm::rotate(m, turnY, glm::vec3(0, 1, 0));
        if (tiltZ != 0.0f)
            m = glm::rotate(m, tiltZ, glm::vec3(0, 0, 1));
        out.push_back({shape, lit, glm::scale(m, size), color});
    }
};

glm::vec4 Pick(const std::vector<glm::vec4>& colors, platform::Random& random, const glm::vec4& fallback) {
    if (colors.empty())
        return fallback;
    return colors[std::size_t(random.Range(0, int(colors.size())))];
}

void AddProp(const SceneryProp& prop, float size, float side, platform::Random& random, PropWriter& w) {
    const glm::vec4 c = Pick(prop.Colors, random, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    const glm::vec4& a = prop.Accent;
    const float h = size;
    switch (prop.Kind) {
    case PropKind::Tree:
        w.Part(Primitive::Cylinder, {0, 0.25f * h, 0}, {0.14f * h, 0.5f * h, 0.14f * h}, a);
        w.Part(Primitive::Sphere, {0, 0.62f * h, 0}, {0.58f * h, 0.62f * h, 0.58f * h}, c);
        break;
    case PropKind::Pine: {
        w.Part(Primitive::Cylinder, {0, 0.15f * h, 0}, {0.1f * h, 0.3f * h, 0.1f * h}, a);
        const float tiers[3][3] = {{0.36f, 0.46f, 0.34f}, {0.6f, 0.34f, 0.28f}, {0.82f, 0.2f, 0.22f}};
        for (const auto& t : tiers)
            w.Part(Primitive::Sphere, {0, t[0] * h, 0}, {t[1] * h, t[2] * h, t[1] * h}, c);
        break;
    }
    case PropKind::Hedge:
        w.Part(Primitive::Box, {0, 0.22f * h, 0}, {0.45f * h, 0.45f * h, random.Range(1.5f, 3.0f) * h}, c);
        break;
    case PropKind::Dune:
    case PropKind::Snowbank:
        w.Part(Primitive::Sphere, {0, 0, 0}, {h, random.Range(0.25f, 0.4f) * h, random.Range(1.0f, 1.8f) * h},
               c, random.Range(-0.4f, 0.4f));
        break;
    case PropKind::Rock:
        w.Part(Primitive::Box, {0, 0.25f * h, 0}, {h, 0.7f * h, 0.85f * h}, c, random.Range(0.0f, PI),
               random.Range(-0.25f, 0.25f));
        break;
    case PropKind::Cactus: {
        w.Part(Primitive::Capsule, {0, 0.5f * h, 0}, {0.22f * h, 0.42f * h, 0.22f * h}, c);
        const float arm = random.Value() < 0.5f ? -1.0f : 1.0f;
        w.Part(Primitive::Capsule, {arm * 0.2f * h, 0.6f * h, 0}, {0.14f * h, 0.14f * h, 0.14f * h}, c);
        w.Part(Primitive::Capsule, {-arm * 0.18f * h, 0.45f * h, 0}, {0.12f * h, 0.1f * h, 0.12f * h}, c);
        break;
    }
    case PropKind::Ice:
        w.Part(Primitive::Box, {0, 0.4f * h, 0}, {0.3f * h, h, 0.3f * h}, c, random.Range(0.0f, PI),
               random.Range(-0.3f, 0.3f));
        w.Part(Primitive::Box, {0.25f * h, 0.25f * h, 0.1f * h}, {0.2f * h, 0.6f * h, 0.2f * h}, c,
               random.Range(0.0f, PI), random.Range(-0.4f, 0.4f));
        break;
    case PropKind::Lamp:
        w.Part(Primitive::Cylinder, {0, 0.5f * h, 0}, {0.06f * h, h, 0.06f * h}, a);
        w.Part(Primitive::Sphere, {0, h, 0}, {0.1f * h, 0.1f * h, 0.1f * h}, c, 0.0f, 0.0f, false);
        break;
    case PropKind::Building: {
        const float width = random.Range(0.3f, 0.5f) * h, depth = random.Range(0.3f, 0.6f) * h;
        w.Part(Primitive::Box, {0, 0.5f * h, 0}, {width, h, depth}, c);
        // Lit windows on the face toward the track.
        const float face = -side * (0.5f * width + 0.02f);
        for (float y = 0.15f * h; y < 0.92f * h; y += 0.16f * h)
            for (const float z : {-0.22f * depth, 0.22f * depth})
                if (random.Value() < 0.55f)
                    w.Part(Primitive::Box, {face, y, z}, {0.04f, 0.08f * h, 0.14f * depth}, a, 0.0f, 0.0f,
                           false);
        break;
    }
    }
}

// The x of the item's corner nearest the track's middle (for a prop on side `side`).
float InnerX(const ShapeSetItem& item, float side) {
    // Capsules are two units tall; every other primitive fits the unit cube.
    const float halfY = item.Shape == Primitive::Capsule ? 1.0f : 0.5f;
    float inner = 1e9f;
    for (const float x : {-0.5f, 0.5f})
        for (const float y : {-halfY, halfY})
            for (const float z : {-0.5f, 0.5f})
                inner = std::min(inner, side * (item.Local * glm::vec4(x, y, z, 1.0f)).x);
    return inner;
}

} // namespace

std::vector<ShapeSetItem> BuildProps(const SceneryTheme& theme, const SceneryArea& area, uint32_t seed) {
    std::vector<ShapeSetItem> items;
    platform::Random random(uint64_t(uint32_t(theme.Seed)) << 32 | seed);
    const float length = std::max(0.0f, area.ToZ - area.FromZ);
    for (const SceneryProp& prop : theme.Props) {
        const int count = int(std::lround(std::max(0.0f, prop.PerTenUnits) * length / 10.0f));
        for (const float side : {-1.0f, 1.0f})
            for (int i = 0; i < count; ++i) {
                const float z = random.Range(area.FromZ, area.ToZ);
                const float distance = random.Range(prop.MinDistance, prop.MaxDistance);
                const float size = random.Range(prop.MinSize, prop.MaxSize);
                const glm::vec3 foot(side * (area.HalfWidth + distance), area.GroundY, z);
                const std::size_t first = items.size();
                PropWriter writer{items, glm::translate(glm::mat4(1.0f), foot)};
                AddProp(prop, size, side, random, writer);
                // A wide crown or a long hedge may reach over the edge: move the prop out until
                // all of it stands clear of the track.
                float inner = 1e9f;
                for (std::size_t k = first; k < items.size(); ++k)
                    inner = std::min(inner, InnerX(items[k], side));
                if (const float over = area.HalfWidth + TRACK_CLEARANCE - inner; over > 0.0f)
                    for (std::size_t k = first; k < items.size(); ++k)
                        items[k].Local[3].x += side * over;
            }
    }
    return items;
}

std::vector<ShapeSetItem> BuildSkyline(const SceneryTheme& theme, const SceneryArea& area, uint32_t seed) {
    std::vector<ShapeSetItem> items;
    const SceneryBackdrop& s = theme.Skyline;
    platform::Random random((uint64_t(uint32_t(theme.Seed)) << 32 | seed) ^ SKYLINE_STREAM);
    for (int i = 0; i < s.Count; ++i) {
        const float x = s.Count > 1 ? -s.Spread + 2.0f * s.Spread * float(i) / float(s.Count - 1) : 0.0f;
        const glm::vec3 foot(x + random.Range(-0.3f, 0.3f) * s.Spread / float(std::max(1, s.Count)),
                             area.GroundY, s.Distance + random.Range(0.0f, 0.25f) * s.Distance);
        const float height = random.Range(s.MinHeight, s.MaxHeight);
        const float width = random.Range(s.MinWidth, s.MaxWidth);
        const glm::vec4 c = Pick(s.Colors, random, glm::vec4(0.4f, 0.45f, 0.6f, 1.0f));
        PropWriter w{items, glm::translate(glm::mat4(1.0f), foot)};
        switch (s.Kind) {
        case SkylineKind::Hills:
        case SkylineKind::Dunes:
            w.Part(Primitive::Sphere, {0, 0, 0}, {width, 2.0f * height, 0.5f * width}, c);
            break;
        case SkylineKind::Mountains: {
            // A box turned on its edge is a peak; squeezed across and stretched up, any slope.
            auto peak = [&](float up, float h, float halfWidth, float depth, const glm::vec4& color) {
                glm::mat4 m = glm::translate(w.foot, glm::vec3(0, up, 0));
                m = glm::scale(m, glm::vec3(halfWidth / 0.7071f, h / 0.7071f, 1.0f));
                m = glm::rotate(m, 0.25f * PI, glm::vec3(0, 0, 1));
                items.push_back({Primitive::Box, true, glm::scale(m, glm::vec3(1, 1, depth)), color});
            };
            peak(0.0f, height, 0.5f * width, 0.3f * width, c);
            // The cap: the same slopes over the top quarter, a little in front.
            peak(0.74f * height, 0.27f * height, 0.14f * width, 0.32f * width, s.Accent);
            break;
        }
        case SkylineKind::City: {
            w.Part(Primitive::Box, {0, 0.5f * height, 0}, {width, height, 0.6f * width}, c);
            for (float y = 0.12f * height; y < 0.95f * height; y += 0.14f * height)
                for (float u = -0.35f; u <= 0.36f; u += 0.175f)
                    if (random.Value() < 0.4f)
                        w.Part(Primitive::Box, {u * width, y, -0.31f * width},
                               {0.08f * width, 0.05f * height, 0.02f}, s.Accent, 0.0f, 0.0f, false);
            break;
        }
        }
    }
    return items;
}

} // namespace Modules::LevelSpawner
