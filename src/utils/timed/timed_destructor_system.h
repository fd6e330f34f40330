#pragma once
// TimedDestructorSystem: counts every DestroyTag down by the frame's scaled step and destroys the
// entity (with its scene object, when it has a SceneView) once the count is not positive. The step
// is subtracted before the check, so a tag made with 0 or less goes in the next run.
#include "ecs/ecs.h"
#include "frame/ecs/time_service.h"
#include "utils/timed/destroy_tag.h"

namespace Modules::Utils {

class TimedDestructorSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_filter);
        in(_time);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<DestroyTag>> _filter;
    Root::ECS::TimeService* _time = nullptr;
};

} // namespace Modules::Utils
