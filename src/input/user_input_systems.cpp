#include "input/user_input_systems.h"

#include "input/input_components.h"
#include "input/tap_tracker_system.h"

namespace Modules::UserInput {

std::string UserInputSystems::GroupName() const {
    if (!Name().empty())
        return Name();
    const std::string& path = AssetPath();
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return file.substr(0, file.find('.'));
}

std::unique_ptr<ecs::Systems> UserInputSystems::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                           ecs::Systems&) {
    auto group = std::make_unique<ecs::Systems>(world, GroupName());
    group->Add<TapTrackerSystem>();
    endFrame.OneFrame<PointerDown>();
    endFrame.OneFrame<PointerClick>();
    endFrame.OneFrame<PointerUp>();
    return group;
}

} // namespace Modules::UserInput
