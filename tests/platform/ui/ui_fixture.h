#pragma once
// Builders for UI tests: canvases, boxes placed in screen pixels, and a behaviour that writes down
// the pointer events it gets. Boxes are given their screen rectangle (y up) and anchored at their
// parent's bottom left, on canvases without a reference resolution.
#include "common/headless_engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace testing_support {

// Journal lines read "<event> <object name>", e.g. "Click play"; shared by every probe of a test.
class PointerProbe : public platform::Behaviour {
    SB_OBJECT(PointerProbe)
public:
    PointerProbe(std::vector<std::string>& journal, unsigned handlers, std::string tag = {})
        : _journal(journal), _handlers(handlers), _tag(std::move(tag)) {}
    unsigned PointerHandlers() const override { return _handlers; }
    void OnPointerDown(const platform::PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(const platform::PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(const platform::PointerEventData& e) override { Note("Click", e); }

    platform::PointerEventData Last;

private:
    void Note(const char* what, const platform::PointerEventData& e) {
        Last = e;
        _journal.push_back(std::string(what) + " " + Owner().Name() + _tag);
    }
    std::vector<std::string>& _journal;
    unsigned _handlers;
    std::string _tag;
};

constexpr unsigned ALL_POINTER = platform::POINTER_DOWN | platform::POINTER_UP | platform::POINTER_CLICK;

class UiScene {
public:
    explicit UiScene(int width = 1080, int height = 1920) { engine->GetScreen().SetSize(width, height); }

    platform::SceneObject& Canvas(const std::string& name, int sortOrder = 0, bool raycaster = true,
                                  platform::Scene* scene = nullptr) {
        platform::SceneObject& o = engine->CreateObject(name, scene);
        o.AddBehaviour<platform::RectTransform>();
        o.AddBehaviour<platform::Canvas>().SetSortOrder(sortOrder);
        if (raycaster)
            o.AddBehaviour<platform::GraphicRaycaster>();
        return o;
    }

    // An object under `parent` whose rectangle is `area` (pixels, bottom left, y up), with an Image.
    platform::SceneObject& Box(platform::SceneObject& parent, const std::string& name,
                               const platform::Rect& area, bool image = true) {
        platform::SceneObject& o = engine->CreateObject(name);
        o.SetParent(&parent);
        auto& rect = o.AddBehaviour<platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        const auto* parentRect = parent.GetComponentInParent<platform::RectTransform>();
        const glm::vec2 origin = parentRect ? parentRect->ScreenRect().Min() : glm::vec2(0.0f);
        rect.SetOffsetMin(area.Min() - origin);
        rect.SetOffsetMax(area.Max() - origin);
        if (image)
            o.AddBehaviour<platform::Image>();
        return o;
    }

    PointerProbe& Probe(platform::SceneObject& o, unsigned handlers = ALL_POINTER, std::string tag = {}) {
        return o.AddBehaviour<PointerProbe>(Journal, handlers, std::move(tag));
    }

    // A point given bottom-left (y up), as the event system is told it: pixels from the top left.
    glm::vec2 TopLeft(const glm::vec2& bottomLeft) {
        return {bottomLeft.x, static_cast<float>(engine->GetScreen().Height()) - bottomLeft.y};
    }
    std::string HitName(const glm::vec2& bottomLeft) {
        const platform::PointerHit hit = engine->UIEvents().Raycast(TopLeft(bottomLeft));
        return hit.Object ? hit.Object->Name() : std::string();
    }

    // Pointer 0 through the input path: down in one frame, up in the next (where given).
    void Down(const glm::vec2& bottomLeft) {
        const glm::vec2 p = TopLeft(bottomLeft);
        engine->GetInput().PointerDown(p.x, p.y);
        engine.Steps(1);
    }
    void Up(const glm::vec2& bottomLeft) {
        const glm::vec2 p = TopLeft(bottomLeft);
        engine->GetInput().PointerUp(p.x, p.y);
        engine.Steps(1);
    }
    void Tap(const glm::vec2& bottomLeft) {
        Down(bottomLeft);
        Up(bottomLeft);
    }

    HeadlessEngine engine;
    std::vector<std::string> Journal;
};

} // namespace testing_support
