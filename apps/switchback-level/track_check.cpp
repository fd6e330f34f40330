#include "switchback-level/track_check.h"

#include "platform/data/data_files.h"
#include "switchback-level/level_registry.h"
#include "switchback-level/track_build.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace switchback_level {

namespace {

using nlohmann::ordered_json;

// Two decimals for the messages, so that a sum such as 1.4000000001 shows as 1.4.
std::string Num(double v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

// A member of an object, or null when it has none (a hand-edited level may lack anything).
const ordered_json& Key(const ordered_json& o, const char* key) {
    // Static, so the reference stays valid after the return and calls can be nested: a missing
    // outer key gives null, and looking into null gives null again.
    static const ordered_json none;
    if (!o.is_object())
        return none;
    auto it = o.find(key);
    return it == o.end() ? none : *it;
}

// Axis 0 is x, 1 is y and 2 is z. A missing or malformed position counts as 0.
double At(const ordered_json& position, int axis) {
    return position.is_array() && position.size() == 3 && position[axis].is_number()
               ? position[axis].get<double>()
               : 0.0;
}

// One segment's stretch of track in level coordinates, its extra areas included. The pointers lead
// into the checked list, which must stay unchanged while areas are in use.
struct Area {
    std::size_t Index;
    std::string Type;
    double Start, End, MinX, MaxX, Y;
    const ordered_json* Object;
    const ordered_json* Fields;
};

// The ids an object tree declares, with their objects.
void CollectIds(const ordered_json& o, std::map<std::string, const ordered_json*>& ids) {
    // If an id occurs twice, the later object replaces the earlier one. The map points into the
    // tree, so the tree must outlive it.
    if (o.contains("id") && o["id"].is_string())
        ids[o["id"].get<std::string>()] = &o;
    if (o.contains("children"))
        for (const ordered_json& c : o["children"])
            CollectIds(c, ids);
}

// Every {"template": path} in a tree.
void CollectTemplates(const ordered_json& o, std::set<std::string>& paths) {
    if (o.is_object()) {
        if (o.contains("template") && o["template"].is_string())
            paths.insert(o["template"].get<std::string>());
        // Looks into every value, not just the children, because a template can also be named
        // deeper down.
        for (auto& [key, v] : o.items())
            CollectTemplates(v, paths);
    } else if (o.is_array()) {
        for (const ordered_json& v : o)
            CollectTemplates(v, paths);
    }
}

const ordered_json* FindBehaviour(const ordered_json& o,
                                  const std::function<bool(const std::string&)>& type) {
    // Gives the first behaviour whose type the caller accepts, or null when there is none.
    if (o.contains("behaviours"))
        for (const ordered_json& b : o["behaviours"])
            if (b.contains("type") && type(b["type"].get<std::string>()))
                return &b;
    return nullptr;
}

// The racers' obstacle sensor reach, ahead of the racer's position: from the template's cast points.
double SensorReach(const ordered_json& racer) {
    std::map<std::string, const ordered_json*> ids;
    CollectIds(Key(racer, "root"), ids);
    double reach = 0;
    std::function<void(const ordered_json&, double)> walk = [&](const ordered_json& o, double z) {
        const double here = z + (o.contains("position") ? At(Key(o, "position"), 2) : 0.0);
        if (const ordered_json* actor =
                FindBehaviour(o, [](const std::string& t) { return t == "ActorTemplate" || t == "Actor"; })) {
            const ordered_json& f = Key(*actor, "fields");
            // Follows a reference field to the object with that id and takes its own z; an id that
            // is not in the template counts as 0.
            auto point = [&](const char* field) {
                const std::string id = Key(Key(f, field), "ref").get<std::string>();
                return ids.count(id) ? At(Key(*ids[id], "position"), 2) : 0.0;
            };
            // The furthest z the cast sphere touches. With the origin at 0.5, the end at 2 and a
            // radius of 0.3 it is 0.5 + 1.5 + 0.3 = 2.3. The largest value over the actors found
            // is kept.
            reach = std::max(reach, point("SphereCastOrigin") +
                                        std::fabs(point("SphereCastEnd") - point("SphereCastOrigin")) +
                                        f.value("SphereCastRadius", 0.0));
        }
        if (o.contains("children"))
            for (const ordered_json& c : o["children"])
                walk(c, here);
    };
    walk(Key(racer, "root"), 0);
    return reach;
}

std::set<std::string> FormKinds(const ordered_json& racer) {
    std::set<std::string> kinds;
    // Searches the whole template, since a form may sit at any depth. A form is recognised by
    // "Form" in its type together with a TerrainType field.
    std::function<void(const ordered_json&)> walk = [&](const ordered_json& o) {
        if (o.is_object()) {
            if (o.contains("type") && o.contains("fields") && o["type"].is_string() &&
                o["type"].get<std::string>().find("Form") != std::string::npos &&
                o["fields"].contains("TerrainType"))
                kinds.insert(o["fields"]["TerrainType"].get<std::string>());
            for (auto& [key, v] : o.items())
                walk(v);
        } else if (o.is_array()) {
            for (const ordered_json& v : o)
                walk(v);
        }
    };
    walk(racer);
    return kinds;
}

} // namespace

std::vector<Problem> CheckLevel(const std::string& dataDir, const Track& track, const ordered_json& objects) {
    std::vector<Problem> problems;
    auto fail = [&](std::string at, std::string what, std::string hint) {
        problems.push_back({std::move(at), std::move(what), std::move(hint)});
    };
    auto segmentAt = [](std::size_t i) {
        return "/segments/" + std::to_string(i);
    };

    std::map<std::string, const ordered_json*> ids;
    std::vector<Area> areas;
    const ordered_json* finish = nullptr;
    const ordered_json* racers = nullptr;
    for (const ordered_json& o : objects) {
        CollectIds(o, ids);
        if (o.value("id", "") == "finish")
            finish = &o;
        if (o.value("id", "") == "racers")
            racers = &o;
        const ordered_json* terrain = FindBehaviour(o, [](const std::string& t) {
            return t.size() > 7 && t.compare(t.size() - 7, 7, "Terrain") == 0;
        });
        if (!terrain)
            continue;
        const ordered_json& f = Key(*terrain, "fields");
        const ordered_json& p = Key(o, "position");
        const double z = At(p, 2), x = At(p, 0);
        areas.push_back({areas.size(), (*terrain)["type"].get<std::string>(),
                         z + f.value("StartZ", 0.0) - f.value("AdditionalAreaBeforeTerrain", 0.0),
                         z + f.value("EndZ", 0.0) + f.value("AdditionalAreaAfterTerrain", 0.0),
                         x - f.value("Width", 0.0) / 2, x + f.value("Width", 0.0) / 2, At(p, 1), &o, &f});
    }

    // Along the track: each area overlaps the next a little, and no further one.
    for (std::size_t i = 0; i + 1 < areas.size(); ++i) {
        const Area &a = areas[i], &b = areas[i + 1];
        if (b.Start >= a.End)
            fail(segmentAt(i + 1),
                 "leaves a gap along the track: it starts at z " + Num(b.Start) +
                     ", the segment before ends at " + Num(a.End) +
                     " (a racer there is on no segment and stops)",
                 "the segments' extra areas must overlap");
        if (a.End - b.Start > 1.5)
            fail(segmentAt(i + 1), "overlaps the segment before by " + Num(a.End - b.Start) + " units",
                 "only the extra areas (about half a unit) may overlap");
        if (i + 2 < areas.size() && areas[i + 2].Start < a.End)
            fail(segmentAt(i + 2), "overlaps segment " + std::to_string(i) + ", two before it",
                 "make the segment between them longer");
    }
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Area& a = areas[i];
        const bool climb = a.Type == "ClimbTerrain", fly = a.Type == "FlyTerrain";
        for (const char* field : {"FinalPoint", "FinalUpPoint"}) {
            if (!climb && !(fly && std::string(field) == "FinalPoint"))
                continue;
            const ordered_json& ref = a.Fields->contains(field) ? (*a.Fields)[field] : ordered_json();
            if (!ref.is_object() || !ref.contains("ref") || !ids.count(ref["ref"].get<std::string>()))
                fail(segmentAt(i),
                     std::string("has no ") + field + " (a racer that reaches it cannot " +
                         (climb ? "climb" : "glide") + " on)",
                     "every climb needs its top edge and standing point, every gap its landing point");
        }
        if ((climb || fly) && i + 1 < areas.size() && areas[i + 1].Type != "RunningTerrain")
            fail(segmentAt(i + 1),
                 std::string("follows a ") + (climb ? "climb" : "gap") + " but is not running ground",
                 climb ? "a racer gets over a wall onto running ground: put a running segment after it"
                       : "a glider lands on running ground: put a running segment after it");
    }
    if (!areas.empty() && areas.front().Type != "RunningTerrain")
        fail(segmentAt(0), "the track starts with a " + areas.front().Type, "start with running ground");
    if (!areas.empty() && areas.back().Type != "RunningTerrain")
        fail(segmentAt(areas.size() - 1), "the track ends with a " + areas.back().Type,
             "end with running ground, the finish on it");

    if (!finish) {
        fail("/finish", "the level has no finish line", "");
    } else if (!areas.empty()) {
        const double z = At(Key(*finish, "position"), 2);
        const Area& last = areas.back();
        // The run-out past the last running segment is for stopping on, not for the finish.
        const double end = last.End - (last.Type == "RunningTerrain" ? RUN_OUT : 0);
        if (z <= last.Start || z >= end - 1)
            fail("/finish",
                 "the finish line (z " + Num(z) + ") is not on the last segment (z " + Num(last.Start) +
                     " to " + Num(end) + ")",
                 "give \"finish\" a distance into the last segment, shorter than its length");
    }

    const std::string templates = dataDir + "/templates/";
    ordered_json racerTemplate;
    try {
        const std::string text = ReadText(templates + "racers/racer.json");
        platform::CheckDataText(text, "templates/racers/racer.json");
        racerTemplate = ordered_json::parse(text);
    } catch (const std::exception& e) {
        fail("/racers", std::string("the racer template cannot be read: ") + e.what(), "");
    }

    // Obstacles: a racer still on the ground before the field must not sense the first crate, or
    // every form (the bulldozer too) stops there.
    if (racerTemplate.is_object()) {
        const double reach = SensorReach(racerTemplate);
        for (const Area& a : areas) {
            if (a.Type != "ObstaclesTerrain")
                continue;
            double nearest = 1e9;
            for (const ordered_json& c : Key(*a.Object, "children"))
                if (c.value("template", "") == "track/crate.json")
                    nearest = std::min(nearest,
                                       At(Key(*a.Object, "position"), 2) + At(Key(c, "position"), 2) - 0.6);
            if (nearest - a.Start <= reach)
                fail(segmentAt(a.Index),
                     "the racers' sensor (reach " + Num(reach) + ") finds the first crate " +
                         Num(nearest - a.Start) +
                         " units into the field's area: a bulldozer stops on the ground before it",
                     "fewer rows, or a longer field");
        }
        const std::set<std::string> kinds = FormKinds(racerTemplate);
        for (const Segment& s : track.Segments)
            if (!kinds.count(TerrainTypeName(s.Kind))) {
                fail("/segments", std::string("the racers have no form for ") + KindName(s.Kind),
                     "give the racer template a form for every kind the level has");
                break;
            }
    }

    int players = 0;
    std::set<std::string> colours;
    if (racers) {
        const ordered_json& list = Key(*racers, "children");
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            const ordered_json& r = list[i];
            const std::string at = "/racers/" + std::to_string(i);
            const double x = At(Key(r, "position"), 0), z = At(Key(r, "position"), 2);
            const ordered_json& o = Key(r, "overrides");
            if (o.contains("actor"))
                ++players;
            if (!colours.insert(Key(Key(Key(o, "paint"), "fields"), "_color").dump()).second)
                fail(at, "has the colour of another racer", "give every racer of a level its own colour");
            const bool onFirst = !areas.empty() && x >= areas[0].MinX + 0.4 && x <= areas[0].MaxX - 0.4 &&
                                 z > areas[0].Start && z < areas[0].End;
            if (!onFirst)
                fail(at, "starts off the track (x " + Num(x) + ", z " + Num(z) + ")",
                     "x within " + Num(TRACK_WIDTH / 2 - 0.4) + " of the middle, z on the first segment");
            for (std::size_t j = 0; j < i; ++j) {
                const ordered_json& other = Key(list[j], "position");
                if (std::hypot(At(other, 0) - x, At(other, 2) - z) < 1.2)
                    fail(at, "starts on top of racer " + std::to_string(j), "keep racers 1.2 units apart");
            }
        }
    }
    if (players != 1)
        fail("/racers", players == 0 ? "no racer is the player" : "more than one racer is the player",
             "mark exactly one racer \"player\": true");

    std::set<std::string> used;
    for (const ordered_json& o : objects)
        CollectTemplates(o, used);
    for (const std::string& path : used)
        if (!std::filesystem::is_regular_file(templates + path))
            fail("", "uses the template " + path + ", which is not in " + templates, "");
    return problems;
}

} // namespace switchback_level
