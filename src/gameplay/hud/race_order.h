#pragma once
// The racers in race order, for the player's eyes only (the rules know only first or not first):
// those who crossed the finish by the time they crossed, then the others by how far along the
// track they are.
#include "ecs/ecs.h"
#include "gameplay/components/actor.h"
#include "views/view_hub/scene_view.h"

#include <string>
#include <vector>

namespace Modules::CT {

struct RacePosition {
    ecs::Entity Racer;
    float Z = 0.0f;
    bool Finished = false;
    float FinishTime = 0.0f;
    bool First = false; // crossed first (of several in one frame, the one the rules count)
    bool Player = false;
};

std::vector<RacePosition> RaceOrder(ecs::World& world,
                                    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>>& actors);
// 1 for the first; 0 when there is no player.
int PlayerPlace(const std::vector<RacePosition>& order);
// "1st", "2nd", "3rd", "4th", ..., "11th", "12th", "13th", "21st".
std::string Ordinal(int place);

} // namespace Modules::CT
