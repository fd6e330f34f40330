/*
 * Loads templates on first request, caches them by checked path and drops those no longer needed.
 * Load, LoadReferenced and Build all go through Get, which answers from the cache or has BuildFile
 * make and store the template. _loading lists the files being built, so a template that leads back
 * to itself is caught. DropUnused erases whatever Needed did not reach from the held templates,
 * the kept ones and the scenes.
 */
#include "platform/data/template_library.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/object_node_builder.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

using nlohmann::json;

// Collects the templates that fields reference, through structs and lists.
class TemplateCollector final : public FieldVisitor {
public:
    explicit TemplateCollector(std::vector<const Template*>& found) : _found(found) {}
    void Bool(const char*, bool&) override {}
    void Int(const char*, int32_t&) override {}
    void Float(const char*, float&) override {}
    void Double(const char*, double&) override {}
    void String(const char*, std::string&) override {}
    void Enum(const char*, int&, const EnumTable&) override {}
    void Floats(const char*, float*, int) override {}
    // The cast gives null for an empty reference or one to another kind of object, so only
    // templates are gathered.
    void Reference(const char*, RefBinding& ref) override {
        if (auto* t = dynamic_cast<const Template*>(ref.Get()))
            _found.push_back(t);
    }
    void Struct(const char*, StructBinding& value) override { value.VisitFields(*this); }
    void List(const char*, ListBinding& list) override {
        for (std::size_t i = 0; i < list.Size(); ++i)
            list.VisitElement(*this, i);
    }

private:
    std::vector<const Template*>& _found;
};

// Covers the object, its behaviours and its descendants, but does not enter the templates it
// finds; Needed does that.
void CollectReferenced(const SceneObject& object, TemplateCollector& collector) {
    for (auto& b : object.Behaviours())
        b->Fields(collector);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectReferenced(object.Child(i), collector);
}

// Pops the file being built whichever way the build ends.
struct LoadingGuard {
    std::vector<std::string>& Stack;
    ~LoadingGuard() { Stack.pop_back(); }
};

} // namespace

TemplateLibrary::TemplateLibrary(Engine& engine) : _engine(engine) {
}

TemplateLibrary::~TemplateLibrary() = default;

Template& TemplateLibrary::Load(std::string_view path) {
    return Get(path, nullptr, nullptr, true);
}

Template& TemplateLibrary::LoadReferenced(std::string_view path, const std::string& fromFile,
                                          const std::string& pointer, bool keep) {
    const Site site{fromFile, pointer};
    return Get(path, &site, nullptr, keep);
}

// If the path is already cached, that template is returned and the document is not read.
Template& TemplateLibrary::Build(std::string_view path, const json& document) {
    return Get(path, nullptr, &document, false);
}

Template* TemplateLibrary::Find(std::string_view path) const {
    const auto safe = SafeRelativePath(path);
    if (!safe)
        return nullptr;
    auto it = _templates.find(*safe);
    return it == _templates.end() ? nullptr : it->second.Loaded.get();
}

Template& TemplateLibrary::Get(std::string_view path, const Site* site, const json* document, bool keep) {
    // With a site, the error is placed at the reference that asked; without one, at the given
    // file.
    auto fail = [&](const std::string& file, const std::string& problem) -> DataError {
        return site ? DataError(site->File, site->Pointer, problem) : DataError(file, "", problem);
    };
    const auto safe = SafeRelativePath(path);
    if (!safe)
        throw fail("templates/" + std::string(path),
                   "a template path must be relative and stay inside the templates folder");
    if (auto it = _templates.find(*safe); it != _templates.end()) {
        // Kept only ever turns on here: once Load has asked for a template, a later reference with
        // keep false leaves it kept.
        it->second.Kept = it->second.Kept || keep;
        return *it->second.Loaded;
    }
    const std::string file = "templates/" + *safe;
    // Finished templates were returned above, so a file found here is still being built further up
    // the call stack. If a.json nests b.json and b.json nests a.json, the message reads
    // "templates/a.json -> templates/b.json -> templates/a.json".
    if (std::find(_loading.begin(), _loading.end(), file) != _loading.end()) {
        std::string chain;
        for (auto it = std::find(_loading.begin(), _loading.end(), file); it != _loading.end(); ++it)
            chain += *it + " -> ";
        throw fail(file, "templates form a cycle: " + chain + file +
                             " (a template may not nest or reference itself)");
    }
    std::optional<std::string> text;
    if (!document) {
        std::string problem;
        if (!(text = ReadDataText(_engine.Config().DataDir, file, problem)))
            throw fail(file, problem);
    }
    // Declared outside the try so that it outlives the build: document may point at it, and the
    // builder holds pointers into that JSON until the fields are filled.
    json read;
    try {
        if (!document) {
            read = ParseDataFile(*text, file);
            document = &read;
        }
        Template& made = BuildFile(*safe, file, *document);
        _templates[*safe].Kept = keep;
        return made;
    } catch (DataError& e) {
        // Each enclosing Get that has a site adds it as the error passes, which records the chain
        // of references. Errors thrown before the try already carry the site.
        if (site)
            e.AddReference(site->File, site->Pointer);
        throw;
    }
}

Template& TemplateLibrary::BuildFile(const std::string& safePath, const std::string& file,
                                     const json& document) {
    if (!document.is_object())
        throw DataError(file, "", "expected an object with \"root\", found " + DescribeJson(document));
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "root")
            throw DataError(file, JsonPointerChild("", it.key()), "unknown key (a template has \"root\")");
    auto root = document.find("root");
    if (root == document.end())
        throw DataError(file, "/root", "expected the template's root object");
    _loading.push_back(file);
    // Made straight after the push so the two stay paired. Without the pop on a throw, the next
    // attempt to load this file would be reported as a cycle.
    LoadingGuard guard{_loading};
    ObjectNodeBuilder builder(_engine, file);
    std::unique_ptr<SceneObject> prototype = builder.BuildObject(*root, "/root");
    // Must precede TakeIds, which moves out the id map that references in the fields are looked up
    // in.
    builder.FillFields();
    auto made = std::make_unique<Template>(safePath, std::move(prototype), builder.TakeIds());
    Template& stored = *made;
    // Stored only when complete, so a failed build leaves no entry. Moving the unique_ptr does not
    // move the template, and the reference stays valid.
    _templates[safePath].Loaded = std::move(made);
    return stored;
}

std::set<const Template*> TemplateLibrary::Needed(const std::set<const Template*>& held) const {
    // Serves as both the collector's output and the list of templates still to visit.
    std::vector<const Template*> found(held.begin(), held.end());
    for (auto& [path, entry] : _templates)
        if (entry.Kept)
            found.push_back(entry.Loaded.get());
    TemplateCollector collector(found);
    std::vector<Scene*> scenes = _engine.LoadedScenes();
    scenes.push_back(&_engine.PersistentScene());
    for (Scene* scene : scenes)
        for (SceneObject* root : scene->RootObjects())
            CollectReferenced(*root, collector);
    std::set<const Template*> needed;
    while (!found.empty()) {
        const Template* t = found.back();
        found.pop_back();
        // A template seen before is not walked again, so shared references cost nothing extra. If
        // kept A references B, found goes from [A] to [B] to empty, and needed ends as {A, B}.
        if (needed.insert(t).second)
            CollectReferenced(t->Root(), collector);
    }
    return needed;
}

TemplateLibrary::DropResult TemplateLibrary::DropUnused(const std::set<const Template*>& held,
                                                        double budgetMilliseconds) {
    // Started before Needed, so the time spent scanning counts against the budget.
    const auto start = std::chrono::steady_clock::now();
    const std::set<const Template*> needed = Needed(held);
    DropResult result;
    for (auto it = _templates.begin(); it != _templates.end();) {
        if (needed.count(it->second.Loaded.get())) {
            ++it;
            continue;
        }
        // The first unneeded template is dropped whatever the time, so every call makes progress.
        // With a budget of 2 ms and a scan of 3 ms, one is dropped and the next one found ends the
        // loop with Finished false.
        if (result.Dropped > 0 &&
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
                budgetMilliseconds) {
            result.Finished = false;
            break;
        }
        it = _templates.erase(it);
        ++result.Dropped;
    }
    return result;
}

} // namespace platform
