#pragma once
// LevelLoadingView: covers the screen while a level loads; the spawners know only this.
#include "platform/core/behaviour.h"

namespace Modules::LevelSpawner {

class LevelLoadingView : public platform::Behaviour {
public:
    static constexpr const char* StaticTypeName() { return "LevelLoadingView"; }
    // A level request was taken.
    virtual void Show() = 0;
    // The level is in place.
    virtual void Hide() = 0;
    // Loading progress, 0..1.
    virtual void RecordProgress(float progress) = 0;
};

} // namespace Modules::LevelSpawner
