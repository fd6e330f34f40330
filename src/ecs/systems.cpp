/*
 * Drives an ordered list of systems through injection, Init, Run and Destroy, with a nested group
 * standing as one entry. Add fills three lists in step, so index i means the same entry in each.
 * Init injects the whole tree before the first Init phase, and its flags gate Add, Register and
 * Run. Destroy walks back over the entries whose Init returned, then frees them.
 */
#include "ecs/systems.h"

#include <exception>

namespace ecs {

const char* ISystem::Name() const {
    // typeid(*this) gives the most derived type, and keeping the text in the object lets the
    // returned pointer outlive the call.
    if (_typeName.empty())
        _typeName = detail::Demangle(typeid(*this).name());
    return _typeName.c_str();
}

Systems::Systems(World& world, std::string name)
    : _world(world), _name(std::move(name)), _checkEmpty(DefaultEmptyEntityCheck()) {
}

Systems::~Systems() {
    ReleaseAll();
}

bool Systems::DefaultEmptyEntityCheck() {
#if defined(SB_ECS_CHECKS) || !defined(NDEBUG)
    return true;
#else
    return false;
#endif
}

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system)
        throw EcsError(std::string("Add(nullptr) on group '") + Name() + "'; pass a system");
    if (_initStarted)
        throw EcsError(std::string("system '") + system->Name() + "' added to group '" + Name() +
                       "' after its Init; add every system before Init");
    Systems* group = dynamic_cast<Systems*>(system.get());
    // Room is made first so that the later pushes into _all and _groups cannot throw once _owned
    // has the system; the three lists stay the same length.
    _all.reserve(_all.size() + 1);
    _groups.reserve(_groups.size() + 1);
    _owned.push_back(std::move(system));
    _all.push_back(_owned.back().get());
    _groups.push_back(group);
    return *this;
}

Systems& Systems::Register(const std::type_info& type, void* service, std::string typeName) {
    if (!service)
        throw EcsError("Inject<" + typeName + ">(nullptr) on group '" + Name() + "'; register a real object");
    if (_initStarted)
        throw EcsError("Inject<" + typeName + "> on group '" + Name() +
                       "' after its Init; register services before Init");
    _services[std::type_index(type)] = service;
    return *this;
}

void Systems::SetEmptyEntityCheck(bool on) {
    _checkEmpty = on;
    _checkSet = true;
}

void Systems::InjectAll(const detail::ServiceMap& inherited) {
    // Marked here so that a nested group, already reached through its parent, does not inject
    // again with an empty map in its own Init.
    _injected = true;
    detail::ServiceMap services = inherited;
    for (const auto& [type, service] : _services)
        services[type] = service;
    for (std::size_t i = 0; i < _all.size(); ++i) {
        if (Systems* group = _groups[i]) {
            if (!group->_checkSet)
                group->_checkEmpty = _checkEmpty;
            group->InjectAll(services);
        } else {
            Injector injector(_world, services, *_all[i]);
            _all[i]->Inject(injector);
        }
    }
}

void Systems::Init() {
    if (_initStarted)
        return;
    // Set before any phase runs, so adding a system from inside an Init throws. If an Init throws,
    // _initialised stays false and Run refuses.
    _initStarted = true;
    if (!_injected)
        InjectAll({});
    for (ISystem* system : _all) {
        system->Init();
        // Counted after Init returns: if the second of three systems throws, the count stays 1 and
        // Destroy reaches index 0 alone.
        ++_initCount;
    }
    _initialised = true;
}

void Systems::Run() {
    if (!_initialised)
        throw EcsError(std::string("Run on group '") + Name() + "', which " +
                       (_destroyed ? "was destroyed" : "did not finish Init; call Init first"));
    if (!_enabled)
        return;
    for (std::size_t i = 0; i < _all.size(); ++i) {
        if (_groups[i] && !_groups[i]->_enabled)
            continue;
        if (_checkEmpty)
            RunChecked(*_all[i]);
        else
            _all[i]->Run();
    }
}

void Systems::RunChecked(ISystem& system) {
    _world.BeginNewEntityWatch();
    try {
        system.Run();
    } catch (...) {
        // Otherwise the world would go on recording new entities after the failure.
        _world.EndNewEntityWatch();
        throw;
    }
    if (const std::size_t empty = _world.EndNewEntityWatch())
        throw EcsError("system '" + std::string(system.Name()) + "' in group '" + Name() + "' left " +
                       std::to_string(empty) +
                       " new entities without any component; give each a component before the system "
                       "returns, or delete it");
}

void Systems::Destroy() {
    // Every phase finishes before anything is freed, and the failure is rethrown only after the
    // release.
    const std::exception_ptr failure = DestroyPhases();
    ReleaseAll();
    if (failure)
        std::rethrow_exception(failure);
}

std::exception_ptr Systems::DestroyPhases() {
    if (_destroyed)
        return nullptr;
    _destroyed = true;
    _initStarted = true;
    _initialised = false;
    // One failing system must not keep the others from cleaning up; the first failure is reported.
    std::exception_ptr failure;
    for (std::size_t i = _initCount; i-- > 0;) {
        try {
            // DestroyPhases rather than Destroy, which would free the nested systems while earlier
            // entries still have their phases to run.
            if (_groups[i]) {
                if (std::exception_ptr nested = _groups[i]->DestroyPhases(); nested && !failure)
                    failure = nested;
            } else {
                _all[i]->Destroy();
            }
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    _initCount = 0;
    return failure;
}

const char* Systems::Name() const {
    return _name.empty() ? "Systems" : _name.c_str();
}

void Systems::ReleaseAll() {
    _all.clear();
    _groups.clear();
    // Clearing a vector promises no order of destruction, so entries are popped one by one.
    while (!_owned.empty())
        _owned.pop_back();
    _services.clear();
}

} // namespace ecs
