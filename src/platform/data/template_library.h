#pragma once
// TemplateLibrary: the engine's templates by path (relative to DataDir/templates), each loaded once.
// A template file is {"root": <object node>} (see object_node_builder.h for object nodes, nested
// templates and overrides). A template may nest other templates and name them in
// {"template": "path"} fields, but never reach itself that way: such a cycle is a DataError naming
// the chain of files.
//
// What stays loaded: a template loaded with Load() stays for the life of the engine. Templates
// loaded because a file names them, or by the asset catalogue, go when DropUnused finds that
// nothing needs them any more: no catalogue handle holds them, no object of a loaded scene
// references them from a field, and no template that is needed does either.
#include "platform/data/template.h"

#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // Loads templates/<path> (and what it nests) unless loaded already, and keeps it. Throws
    // DataError for a path outside the templates folder, a missing or bad file, or a cycle.
    Template& Load(std::string_view path);
    // For a file that names a template at `pointer`: problems reaching it (a bad path, no such
    // file, a cycle) are reported at that place of `fromFile`; problems inside it, in its own file.
    // With `keep` it stays loaded, as with Load.
    Template& LoadReferenced(std::string_view path, const std::string& fromFile, const std::string& pointer,
                             bool keep = false);
    // Builds templates/<path> from its parsed file (the catalogue reads files off the main thread),
    // or returns the one already loaded.
    Template& Build(std::string_view path, const nlohmann::json& document);

    // A loaded template, or nullptr.
    Template* Find(std::string_view path) const;
    std::size_t Count() const { return _templates.size(); }

    struct DropResult {
        std::size_t Dropped = 0;
        bool Finished = true; // false: the budget ran out with unused templates left
    };
    // Drops every template that nothing needs (see above), `held` counting as needed; stops once
    // `budgetMilliseconds` is spent (after one drop at least).
    DropResult DropUnused(const std::set<const Template*>& held,
                          double budgetMilliseconds = std::numeric_limits<double>::infinity());

private:
    struct Entry {
        std::unique_ptr<Template> Loaded;
        bool Kept = false;
    };
    struct Site {
        const std::string& File;
        const std::string& Pointer;
    };
    Template& Get(std::string_view path, const Site* site, const nlohmann::json* document, bool keep);
    Template& BuildFile(const std::string& safePath, const std::string& file, const nlohmann::json& document);
    std::set<const Template*> Needed(const std::set<const Template*>& held) const;

    Engine& _engine;
    std::map<std::string, Entry, std::less<>> _templates;
    std::vector<std::string> _loading; // files being built, outermost first
};

} // namespace platform
