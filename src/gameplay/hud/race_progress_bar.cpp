/*
 * Turns the racers' z positions into fractions of the track and sets the bar's markers and place
 * text from them. RaceProgressSystem measures the track, takes the sorted racers from RaceOrder
 * and hands the same values to each live bar. Rivals go to markers by their rank, not by identity,
 * so a marker can stand for another racer in the next frame.
 */
#include "gameplay/hud/race_progress_bar.h"

#include "gameplay/finish/finish_z.h"
#include "gameplay/hud/race_order.h"
#include "platform/core/scene_object.h"
#include "platform/render/shape_paint.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Modules::CT {

namespace {
// Both anchors get the same x, which moves the marker with the bar's width at any size; y stays as
// laid out. It is switched on again here because Show may have hidden it earlier.
void Place(platform::RectTransform& marker, float fraction) {
    marker.Owner().SetActive(true);
    const float x = std::clamp(fraction, 0.0f, 1.0f);
    marker.SetAnchorMin({x, marker.AnchorMin().y});
    marker.SetAnchorMax({x, marker.AnchorMax().y});
}
} // namespace

void RaceProgressBar::Fields(platform::FieldVisitor& v) {
    v("_playerMarker", PlayerMarker);
    v("_markers", Markers);
    v("_placeText", PlaceText);
}

void RaceProgressBar::Init(ecs::World& world, ecs::Entity) {
    world.Get<RaceProgressView>(world.NewEntity()).View = this;
}

void RaceProgressBar::Show(float player, const std::vector<Rival>& rivals, int place, int racers) {
    if (PlayerMarker)
        Place(*PlayerMarker, player);
    // With three rivals and five markers, the last two are hidden; rivals beyond the number of
    // markers are not drawn.
    for (std::size_t i = 0; i < Markers.size(); ++i)
        if (platform::RectTransform* marker = Markers[i].Get()) {
            if (i >= rivals.size()) {
                marker->Owner().SetActive(false);
                continue;
            }
            Place(*marker, rivals[i].At);
            // Set on each call, since an overtaking move swaps the racers behind two markers.
            if (rivals[i].Colour)
                if (platform::SceneObject* dot = marker->Owner().FindChild("Dot"))
                    if (auto* image = dot->GetComponent<platform::Image>())
                        image->SetColor(*rivals[i].Colour);
        }
    if (PlaceText)
        PlaceText->SetValue(place > 0 ? Ordinal(place) + " / " + std::to_string(racers) : "");
}

void RaceProgressSystem::Run() {
    if (_views.IsEmpty() || _gameplay.IsEmpty())
        return;
    float startZ = std::numeric_limits<float>::max();
    _terrains.Each([&](const Terrain& segment) { startZ = std::min(startZ, segment.StartZ); });
    // Without segments the search leaves the largest float in startZ, which is no usable start.
    if (_terrains.IsEmpty())
        startZ = 0.0f;
    const float length = FinishZOf(_finishLines, _terrains) - startZ;
    const auto fraction = [&](float z) {
        // From a start at -5 to a finish at 95, z 20 gives 25 / 100 = 0.25. A track of no length
        // counts as completed, which also avoids dividing by zero.
        return length > 0.0f ? (z - startZ) / length : 1.0f;
    };

    const std::vector<RacePosition> order = RaceOrder(*_world, _actors);
    float player = 0.0f;
    std::vector<RaceProgressBar::Rival> rivals;
    for (const RacePosition& p : order) {
        // A racer that has finished stays at the end of the bar wherever it stands now.
        const float at = p.Finished ? 1.0f : fraction(p.Z);
        if (p.Player) {
            player = at;
            continue;
        }
        RaceProgressBar::Rival rival{at, std::nullopt};
        if (platform::SceneObject* object = _world->Get<ViewHub::SceneView>(p.Racer).SceneObject.Get())
            if (const auto* paint = object->GetComponent<platform::ShapePaint>())
                rival.Colour = paint->Color();
        rivals.push_back(rival);
    }
    const int place = PlayerPlace(order);
    // The total includes the player, while the rivals' list does not.
    _views.Each([&](const RaceProgressView& view) {
        if (RaceProgressBar* bar = view.View.Get())
            bar->Show(player, rivals, place, static_cast<int>(order.size()));
    });
}

} // namespace Modules::CT
