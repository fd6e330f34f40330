/*
 * Turns a press into a ray from the main camera and spawns the effect at the first hit, giving up
 * early when a step has nothing to work with.
 */
#include "utils/effects/tap_fx.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_registry.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace Modules::Utils {

void TapFX::OnPointerDown(const platform::PointerEventData&) {
    platform::Engine& engine = GetEngine();
    const platform::Camera* camera = engine.Cameras().Main();
    if (!camera) {
        engine.GetLog().Warning("TapFX on '" + Owner().Name() +
                                "': no main camera to aim from; nothing spawned");
        return;
    }
    const platform::Screen& screen = engine.GetScreen();
    const platform::Ray ray =
        camera->ScreenPointToRay(engine.GetInput().PointerX(), engine.GetInput().PointerY(),
                                 static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    platform::RaycastHit hit;
    // A miss ends the press without a warning. The template is looked at only after a hit, so a
    // missing Effect is reported only for presses that reach a collider.
    if (!engine.Physics().Raycast(ray.Origin, ray.Direction, hit))
        return;
    const platform::Template* effect = Effect.Get();
    if (!effect) {
        engine.GetLog().Warning("TapFX on '" + Owner().Name() + "': no Effect template set; nothing spawned");
        return;
    }
    // glm::quat takes w first, so this is the identity rotation.
    engine.Instantiate(*effect, hit.Point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace Modules::Utils
