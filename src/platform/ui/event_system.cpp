#include "platform/ui/event_system.h"

#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/scene_order.h"
#include "platform/core/scene_walk.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_order.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/physics_raycaster.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

namespace platform {

namespace {

// An object whose destroy is queued (itself or an ancestor) is as good as gone for pointer events.
bool Doomed(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o->IsDestroyQueued())
            return true;
    return false;
}

SceneObject* Live(const Ref<SceneObject>& ref) {
    SceneObject* object = ref.Get();
    return object && !Doomed(*object) ? object : nullptr;
}

bool Takes(const Behaviour& b, unsigned bits) {
    return b.IsActiveAndEnabled() && (b.PointerHandlers() & bits) != 0;
}

SceneObject* NearestHandler(SceneObject* from, unsigned bits) {
    for (SceneObject* o = from; o; o = o->Parent())
        for (const auto& b : o->Behaviours())
            if (Takes(*b, bits))
                return o;
    return nullptr;
}

// Every behaviour of `object` that takes `bit`, in behaviour order. A handler may add or remove
// behaviours, so the list is taken first and each one is checked again when its turn comes.
template <class F> void Deliver(SceneObject& object, unsigned bit, F call) {
    std::vector<Ref<Behaviour>> takers;
    for (const auto& b : object.Behaviours())
        if (Takes(*b, bit))
            takers.emplace_back(b.get());
    for (const Ref<Behaviour>& ref : takers)
        if (Behaviour* b = ref.Get(); b && Takes(*b, bit))
            call(*b);
}

// The graphic drawn last under `point` in this canvas's tree: later siblings draw over earlier ones
// and children over their parent, so the walk runs that order backwards and stops at the first hit.
// Each rectangle is placed once, from its parent's placement; an object with no rectangle of its
// own passes its parent's on. A child holding its own canvas is that canvas's business, and the
// canvas's own object fills the screen: it takes the screen's placement as it is.
Graphic* TopmostGraphic(SceneObject& object, const RectPlacement& parent, float unit, const glm::vec2& point,
                        bool canvasRoot = false) {
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued())
        return nullptr;
    const RectTransform* rect = FindExact<RectTransform>(object);
    const RectPlacement placed = rect && !canvasRoot ? rect->PlaceIn(parent, unit) : parent;
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        SceneObject& child = object.Child(i);
        if (FindExact<Canvas>(child))
            continue;
        if (Graphic* hit = TopmostGraphic(child, placed, unit, point))
            return hit;
    }
    if (!rect)
        return nullptr;
    const auto& behaviours = object.Behaviours();
    for (std::size_t i = behaviours.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(behaviours[i].get());
        if (graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget())
            return placed.OnScreen().Contains(point) ? graphic : nullptr;
    }
    return nullptr;
}

} // namespace

void UIEventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        const glm::vec2 at(e.X, e.Y);
        _position = at;
        switch (e.What) {
        case PointerEvent::Kind::Down:
            Press(at);
            break;
        case PointerEvent::Kind::Up:
            Release(at, true);
            break;
        case PointerEvent::Kind::Move:
            break;
        }
    }
}

void UIEventSystem::Press(const glm::vec2& at) {
    // A second press with no release between them (a lost release): the first one ends, unclicked.
    if (_pressing)
        Release(at, false);
    _pressing = true;
    _pressPosition = at;
    SceneObject* hit = Raycast(at).Object;
    SceneObject* down = NearestHandler(hit, POINTER_DOWN);
    _pressTarget = down ? down : NearestHandler(hit, POINTER_UP | POINTER_CLICK);
    _clickTarget = NearestHandler(hit, POINTER_CLICK);
    if (down) {
        const PointerEventData data = EventData();
        Deliver(*down, POINTER_DOWN, [&](Behaviour& b) { b.OnPointerDown(data); });
    }
}

void UIEventSystem::Release(const glm::vec2& at, bool mayClick) {
    if (!_pressing)
        return;
    _pressing = false;
    SceneObject* press = Live(_pressTarget);
    SceneObject* click = Live(_clickTarget);
    _pressTarget = nullptr;
    _clickTarget = nullptr;
    // What lies under the release is judged before OnPointerUp, which may rearrange the screen.
    if (click && (!mayClick || NearestHandler(Raycast(at).Object, POINTER_CLICK) != click))
        click = nullptr;
    const PointerEventData data = EventData();
    if (press)
        Deliver(*press, POINTER_UP, [&](Behaviour& b) { b.OnPointerUp(data); });
    if (click && !Doomed(*click)) // OnPointerUp may have destroyed it
        Deliver(*click, POINTER_CLICK, [&](Behaviour& b) { b.OnPointerClick(data); });
}

PointerEventData UIEventSystem::EventData() const {
    PointerEventData data;
    data.Position = _position;
    data.PressPosition = _pressPosition;
    return data;
}

PointerHit UIEventSystem::Raycast(const glm::vec2& topLeftPixels) const {
    const Screen& screen = _engine.GetScreen();
    const glm::vec2 point(topLeftPixels.x, static_cast<float>(screen.Height()) - topLeftPixels.y);

    // The raycasters a walk of the scenes would find, in its order (equal distances: the first wins).
    const SceneOrder order(_engine);
    std::vector<PhysicsRaycaster*> worldCasters;
    for (PhysicsRaycaster* caster : _targets.WorldCasters())
        if (caster->IsActiveAndEnabled() && order.Walked(caster->Owner()) &&
            FindExact<PhysicsRaycaster>(caster->Owner()) == caster)
            worldCasters.push_back(caster);
    std::sort(worldCasters.begin(), worldCasters.end(),
              [&](const PhysicsRaycaster* a, const PhysicsRaycaster* b) {
                  return order.Before(a->Owner(), b->Owner());
              });
    std::vector<DrawnCanvas> canvases;
    for (const DrawnCanvas& c : CanvasesInDrawingOrder(_engine))
        if (const auto* caster = FindExact<GraphicRaycaster>(*c.Object);
            caster && caster->IsActiveAndEnabled())
            canvases.push_back(c);
    const RectPlacement screenPlacement = RectPlacement::FullScreen(screen);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const float unit = it->Settings->ScaleFactor(screen);
        if (Graphic* graphic = TopmostGraphic(*it->Object, screenPlacement, unit, point, true))
            return {&graphic->Owner(), true};
    }

    // Triggers are left out: they are volumes that sense racers, often large and unseen, and would
    // swallow presses meant for the solid objects inside or behind them.
    SceneObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (PhysicsRaycaster* caster : worldCasters) {
        const Camera* camera = caster->Owner().GetComponent<Camera>();
        if (!camera || !camera->IsActiveAndEnabled())
            continue;
        const Ray ray =
            camera->ScreenPointToRay(topLeftPixels.x, topLeftPixels.y, static_cast<float>(screen.Width()),
                                     static_cast<float>(screen.Height()));
        RaycastHit hit;
        if (_engine.Physics().Raycast(ray.Origin, ray.Direction, hit, caster->MaxDistance(),
                                      caster->EventMask(), QueryTriggers::Ignore) &&
            (!nearest || hit.Distance < nearestDistance)) {
            nearest = &hit.HitObject();
            nearestDistance = hit.Distance;
        }
    }
    return {nearest, false};
}

std::optional<glm::vec2> UIEventSystem::LocateUIObject(std::string_view name) const {
    const RectTransform* found = nullptr;
    WalkScenes(_engine, [&](SceneObject& o) {
        if (o.Name() == name)
            found = o.GetComponent<RectTransform>();
        return found == nullptr;
    });
    if (!found)
        return std::nullopt;
    const glm::vec2 centre = found->ScreenRect().Center();
    return glm::vec2(centre.x, static_cast<float>(_engine.GetScreen().Height()) - centre.y);
}

} // namespace platform
