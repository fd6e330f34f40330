/*
 * Takes a snapshot of the racers, sorts it best first, and turns a position in it into a place and
 * its wording. PlayerPlace relies on the order RaceOrder gives, as it only counts entries up to
 * the player. No state is kept between calls.
 */
#include "gameplay/hud/race_order.h"

#include "gameplay/finish/finish_components.h"

#include <algorithm>

namespace Modules::CT {

std::vector<RacePosition> RaceOrder(ecs::World& world,
                                    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>>& actors) {
    std::vector<RacePosition> order;
    actors.Each([&](ecs::Entity e, const ViewHub::SceneView& view) {
        const platform::Transform* transform = view.Transform.Get();
        // A racer without a transform is left out, so it also drops out of totals taken from the
        // list's size.
        if (!transform)
            return;
        RacePosition p{e, transform->Position().z};
        if (const Finished* finished = world.TryGet<Finished>(e)) {
            p.Finished = true;
            p.FinishTime = finished->Time;
            p.First = finished->FinishedFirst;
        }
        p.Player = world.Has<PlayerTag>(e);
        order.push_back(p);
    });
    // Finish times of 30.2 and 31.0 come first, then z 95 before z 80. The sort is stable, so
    // racers level with each other keep the filter's order.
    std::stable_sort(order.begin(), order.end(), [](const RacePosition& a, const RacePosition& b) {
        if (a.Finished != b.Finished)
            return a.Finished;
        if (a.Finished && a.FinishTime != b.FinishTime)
            return a.FinishTime < b.FinishTime;
        // Two equal entries must compare false both ways, as the sort requires; hence the second
        // half of the test.
        if (a.Finished)
            return a.First && !b.First; // of two crossing in one frame, the one the rules count
        return a.Z > b.Z;
    });
    return order;
}

int PlayerPlace(const std::vector<RacePosition>& order) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].Player)
            return static_cast<int>(i) + 1;
    return 0;
}

// The last two digits are checked before the last one: 112 leaves 12 and stays "112th", while 22
// gives "22nd".
std::string Ordinal(int place) {
    const int tens = place % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(place) + suffix;
}

} // namespace Modules::CT
