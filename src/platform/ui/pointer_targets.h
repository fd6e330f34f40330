#pragma once
// PointerTargets: the enabled canvases and physics raycasters, listed as they enable and disable,
// so that drawing and presses find them without walking every scene object. The lists are in no
// particular order; their users put them in scene order.
#include <vector>

namespace platform {

class Canvas;
class PhysicsRaycaster;

class PointerTargets {
public:
    void Add(Canvas& canvas) { _canvases.push_back(&canvas); }
    void Remove(Canvas& canvas) { Erase(_canvases, &canvas); }
    void Add(PhysicsRaycaster& caster) { _worldCasters.push_back(&caster); }
    void Remove(PhysicsRaycaster& caster) { Erase(_worldCasters, &caster); }

    const std::vector<Canvas*>& Canvases() const { return _canvases; }
    const std::vector<PhysicsRaycaster*>& WorldCasters() const { return _worldCasters; }

private:
    template <class T> static void Erase(std::vector<T*>& list, T* item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
    }

    std::vector<Canvas*> _canvases;
    std::vector<PhysicsRaycaster*> _worldCasters;
};

} // namespace platform
