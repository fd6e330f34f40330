/*
 * Turns what racers do into one-off sounds and loops, once per Run. Run works out how loud and how
 * far aside a racer is heard, Voice compares the racer with its RacerSound from the frame before
 * and plays the differences, and KeepLoop starts or updates a loop and marks it wanted. Loops
 * still unmarked after the walk are stopped, so a racer that falls silent needs no handling of its
 * own.
 */
#include "sound/systems/racer_sound_system.h"

#include "gameplay/components/terrain_kind.h"
#include "sound/sound_names.h"

#include <algorithm>
#include <cmath>

namespace Modules::Sound {

using CT::TerrainType;

namespace {

// The hums rise with the speed: a racer at its form's usual speed sounds at `top`.
float SpeedPitch(float speed, float usualSpeed, float bottom, float top) {
    // The ratio may reach 1.5, so the pitch can pass `top`: with 0.7 to 1.2 and a usual speed of
    // 8, speed 4 gives 0.95 and speed 12 or more gives 1.45. usualSpeed must not be zero.
    return bottom + (top - bottom) * std::clamp(speed / usualSpeed, 0.0f, 1.5f);
}

} // namespace

float FormChangePitch(TerrainType form) {
    switch (form) {
    case TerrainType::Running:
        return 1.0f;
    case TerrainType::Water:
        return 0.85f;
    case TerrainType::Climb:
        return 1.2f;
    case TerrainType::Fly:
        return 1.45f;
    case TerrainType::Obstacles:
        return 0.7f;
    case TerrainType::Null:
        break;
    }
    return 1.0f;
}

void RacerSoundSystem::Run() {
    if (_gameplay.IsEmpty() || _players.IsEmpty()) {
        StopLoops();
        return;
    }
    const platform::Transform* listener = _world->Get<ViewHub::SceneView>(_players.First()).Transform.Get();
    if (!listener) {
        StopLoops();
        return;
    }
    const glm::vec3 ear = listener->Position();
    // Marks are cleared before the walk; a mark left over from the last frame would keep a
    // finished loop alive.
    for (Loop& loop : _loops)
        loop.Wanted = false;
    _racers.Each([&](ecs::Entity e, const ViewHub::SceneView& view) {
        const platform::Transform* transform = view.Transform.Get();
        if (!transform)
            return;
        // The defaults, full volume and centre, are what the player keeps; only opponents are
        // adjusted below.
        Hearing hearing;
        if (const platform::SceneObject* object = view.SceneObject.Get())
            hearing.Racer = object->Name();
        if (!_world->Has<CT::PlayerTag>(e)) {
            const glm::vec3 at = transform->Position();
            const float distance = std::abs(at.z - ear.z);
            // An opponent 15 units ahead or behind gets 0.45 * (1 - 15/30) = 0.225, and from 30
            // units on it is silent.
            hearing.Volume = OPPONENT_VOLUME * std::max(0.0f, 1.0f - distance / HEARING_DISTANCE);
            // The sign gives the side: 3 units towards positive x pans by 0.8 * 0.5 = 0.4.
            hearing.Pan = MAX_PAN * std::clamp((at.x - ear.x) / LANE_PAN_WIDTH, -1.0f, 1.0f);
        }
        Voice(e, hearing);
    });
    // Loops of racers that are gone, or that make no such sound any more, end here.
    for (Loop& loop : _loops)
        if (!loop.Wanted)
            _engine->Audio().Stop(loop.Voice);
    // Erased only after the stops above, because the entry holds the voice handle they need.
    std::erase_if(_loops, [](const Loop& loop) { return !loop.Wanted; });
}

void RacerSoundSystem::Voice(ecs::Entity e, const Hearing& hearing) {
    platform::AudioService& audio = _engine->Audio();
    // Get adds the component when the racer has none, so Known is false on the first visit.
    RacerSound& heard = _world->Get<RacerSound>(e);
    const CT::Actor& actor = _world->Get<CT::Actor>(e);
    const TerrainType form = CT::FormKind(actor);
    const CT::OnTerrainTag* onTerrain = _world->TryGet<CT::OnTerrainTag>(e);
    const TerrainType ground =
        onTerrain ? CT::SegmentKind(*_world, onTerrain->TerrainEntity) : TerrainType::Null;
    if (!heard.Known) {
        // What a racer does in its first frame was not a change; only later ones are heard.
        heard.Known = true;
        heard.Form = form;
        heard.Ground = ground;
        if (const platform::SceneObject* object = _world->Get<ViewHub::SceneView>(e).SceneObject.Get())
            heard.Crusher = object->GetComponentInChildren<CT::BulldozerTrigger>(true);
        if (const CT::BulldozerTrigger* crusher = heard.Crusher.Get())
            heard.Crates = crusher->Cleared;
    }
    // A racer out of earshot still has its state updated below, so coming into range does not
    // replay old changes.
    const bool audible = hearing.Volume > 0.0f;
    auto play = [&](const char* name, float volume, float pitch) {
        if (audible)
            audio.Play(name, {hearing.Volume * volume, pitch, hearing.Pan, false, hearing.Racer});
    };
    if (form != heard.Form && form != TerrainType::Null)
        play(FORM_CHANGE, 1.0f, FormChangePitch(form));
    // Null is remembered too, so going from a form to Null and back to it sounds again.
    heard.Form = form;
    if (ground == TerrainType::Water && heard.Ground != TerrainType::Water)
        play(SPLASH, 1.0f, 1.0f);
    heard.Ground = ground;
    // The count heard jumps to the latest, so going from 3 to 5 crates in one frame plays one
    // sound.
    if (const CT::BulldozerTrigger* crusher = heard.Crusher.Get();
        crusher && crusher->Cleared > heard.Crates) {
        play(CRATE, 1.0f, 1.0f);
        heard.Crates = crusher->Cleared;
    }
    if (_world->Has<CT::ClimbingTag>(e)) {
        heard.GripTimer -= _timeService->DeltaTime;
        // Restarting from the full interval means at most one grip a frame, even after a long one.
        if (heard.GripTimer <= 0.0f) {
            play(GRIP, 0.8f, 1.0f);
            heard.GripTimer = GRIP_SECONDS;
        }
    } else {
        heard.GripTimer = 0.0f; // the first grip on a wall comes at once
    }
    const char* loop = nullptr;
    float pitch = 1.0f;
    // The first match wins, so a racer has at most one loop. Moving and swimming also need the
    // fitting form, while flying needs only its tag.
    if (const CT::MovingTag* moving = _world->TryGet<CT::MovingTag>(e);
        moving && form == TerrainType::Running) {
        loop = ENGINE_BIKE;
        pitch = SpeedPitch(moving->Speed, 8.0f, 0.7f, 1.2f);
    } else if (const CT::SwimmingTag* swimming = _world->TryGet<CT::SwimmingTag>(e);
               swimming && form == TerrainType::Water) {
        loop = ENGINE_SCOOTER;
        pitch = SpeedPitch(swimming->Speed, 5.0f, 0.75f, 1.15f);
    } else if (const CT::FlyingTag* flying = _world->TryGet<CT::FlyingTag>(e)) {
        loop = WIND;
        pitch = SpeedPitch(flying->Speed, 9.0f, 0.8f, 1.2f);
    }
    // Skipping KeepLoop leaves the loop unmarked, and Run stops it in this same frame.
    if (loop && audible)
        KeepLoop(e, loop, hearing.Volume * LOOP_VOLUME, pitch, hearing.Pan, hearing.Racer);
}

void RacerSoundSystem::KeepLoop(ecs::Entity e, const char* name, float volume, float pitch, float pan,
                                const std::string& racer) {
    platform::AudioService& audio = _engine->Audio();
    // The name is part of the match, so a racer that changes its hum gets a new entry while the
    // old one goes unmarked.
    auto it = std::find_if(_loops.begin(), _loops.end(),
                           [&](const Loop& l) { return l.Racer == e && std::string_view(l.Name) == name; });
    if (it == _loops.end())
        it = _loops.insert(_loops.end(), Loop{e, name, {}, true});
    it->Wanted = true;
    // A loop can end without us: a mute stops every voice, and the loop starts again after it.
    if (!audio.IsPlaying(it->Voice))
        it->Voice = audio.Play(name, {volume, pitch, pan, true, racer});
    else
        audio.SetVoice(it->Voice, volume, pitch, pan);
}

// Repeated calls are harmless: the list is empty after the first, which matters as Run comes here
// every frame outside a race.
void RacerSoundSystem::StopLoops() {
    for (const Loop& loop : _loops)
        _engine->Audio().Stop(loop.Voice);
    _loops.clear();
}

} // namespace Modules::Sound
