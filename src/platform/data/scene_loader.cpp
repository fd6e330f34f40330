/*
 * Reads a scene's JSON, checks its top level, builds each listed object through one shared
 * ObjectNodeBuilder, fills in the behaviours' fields and only then hands the roots to the scene.
 */
#include "platform/data/scene_loader.h"

#include "platform/core/engine.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/object_node_builder.h"

#include <vector>

namespace platform {

using nlohmann::json;

void LoadSceneFile(Engine& engine, const std::string& relativePath, Scene& scene) {
    const json doc = ReadJsonFile(engine.Config().DataDir, relativePath);
    if (!doc.is_object())
        throw DataError(relativePath, "", "expected an object with \"objects\", found " + DescribeJson(doc));
    // Runs before the lookup of "objects", so a misspelt key is reported by its own name instead
    // of as a missing list.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects")
            throw DataError(relativePath, JsonPointerChild("", it.key()),
                            "unknown key (a scene has \"objects\")");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        throw DataError(relativePath, "/objects", "expected a list of scene objects");
    ObjectNodeBuilder builder(engine, relativePath);
    // Roots wait here until all are built and filled, so an error halfway destroys them and leaves
    // the scene untouched.
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (std::size_t i = 0; i < objects->size(); ++i)
        roots.push_back(builder.BuildObject((*objects)[i], JsonPointerChild("/objects", i)));
    builder.FillFields();
    for (auto& root : roots)
        scene.AddRoot(std::move(root));
}

} // namespace platform
