/*
 * Gives tests two views of a behaviour's life: counters for the frame callbacks and an ordered
 * list of names for the others, with Update joining the list on request. Probes with different
 * tags can share one list, which shows the order of calls between objects.
 */
#pragma once
// A behaviour that writes every lifecycle call it gets into a shared journal.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

#include <string>
#include <vector>

namespace testing_support {

class LifecycleProbe : public platform::Behaviour {
    SB_OBJECT(LifecycleProbe)
public:
    LifecycleProbe() = default;
    explicit LifecycleProbe(std::vector<std::string>* journal, std::string tag = "")
        : _journal(journal), _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++FixedUpdates; }
    void Update() override {
        ++Updates;
        if (JournalUpdates)
            Note("Update");
    }
    void LateUpdate() override { ++LateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int Updates = 0, LateUpdates = 0, FixedUpdates = 0;
    bool JournalUpdates = false;

private:
    void Note(const char* what) {
        if (_journal)
            _journal->push_back(_tag.empty() ? what : _tag + "." + what);
    }
    // Not owned, and it must outlive the probe, whose OnDestroy still writes to it. Null, as for
    // probes made from scene files, turns the notes off.
    std::vector<std::string>* _journal = nullptr;
    std::string _tag;
};

} // namespace testing_support
