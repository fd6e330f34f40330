#pragma once
// SceneryTheme: what stands beside a theme's track and on its horizon, as data: kinds of prop with
// how many per ten units of track on each side, how far from the track's edge, their sizes and
// colours, and the distant skyline. The props and the skyline are made from it when a level loads
// (LevelScenery), so the level files carry none of them.
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Modules::LevelSpawner {

enum class PropKind : int32_t { Tree, Pine, Hedge, Dune, Rock, Cactus, Snowbank, Ice, Lamp, Building };
enum class SkylineKind : int32_t { Hills, Mountains, City, Dunes };

struct SceneryProp {
    PropKind Kind = PropKind::Tree;
    float PerTenUnits = 1.0f; // on each side of the track
    float MinDistance = 1.0f; // from the track's edge to the prop's centre
    float MaxDistance = 20.0f;
    float MinSize = 3.0f; // height, or width for the low kinds
    float MaxSize = 6.0f;
    std::vector<glm::vec4> Colors;              // one drawn per prop
    glm::vec4 Accent{0.4f, 0.28f, 0.18f, 1.0f}; // trunks, poles, lit windows
    void Fields(platform::FieldVisitor& v);
};

struct SceneryBackdrop {
    SkylineKind Kind = SkylineKind::Hills;
    int32_t Count = 24;
    float Distance = 110.0f; // ahead of the camera, where the fog still lets shapes show
    float Spread = 160.0f;   // across, either side
    float MinHeight = 15.0f;
    float MaxHeight = 40.0f;
    float MinWidth = 20.0f;
    float MaxWidth = 50.0f;
    std::vector<glm::vec4> Colors;
    glm::vec4 Accent{1.0f}; // snow caps, lit windows
    void Fields(platform::FieldVisitor& v);
};

class SceneryTheme final : public platform::DataAsset {
    SB_OBJECT(SceneryTheme)
public:
    void Fields(platform::FieldVisitor& v) override;

    int32_t Seed = 1;
    float DrawDistance = 170.0f; // props further ahead of the camera than this are not gathered
    std::vector<SceneryProp> Props;
    SceneryBackdrop Skyline;
};

} // namespace Modules::LevelSpawner

template <> struct platform::EnumNames<Modules::LevelSpawner::PropKind> {
    static constexpr EnumName Names[] = {{"Tree", 0}, {"Pine", 1},    {"Hedge", 2},    {"Dune", 3},
                                         {"Rock", 4}, {"Cactus", 5},  {"Snowbank", 6}, {"Ice", 7},
                                         {"Lamp", 8}, {"Building", 9}};
};

template <> struct platform::EnumNames<Modules::LevelSpawner::SkylineKind> {
    static constexpr EnumName Names[] = {{"Hills", 0}, {"Mountains", 1}, {"City", 2}, {"Dunes", 3}};
};
