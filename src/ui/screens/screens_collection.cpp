/*
 * Finds a screen's template by two linear searches, first for the layer and then for the id within
 * it.
 */
#include "ui/screens/screens_collection.h"

namespace Modules::UICoreECS {

platform::Template* ScreenCollectionLayer::GetScreen(int id) const {
    // The first entry with the id decides: a second one with the same id is never reached, even if
    // the first yields no template.
    for (const ScreenIDEntry& entry : Screens)
        if (entry.ID == id)
            return entry.Screen.Get();
    return nullptr;
}

platform::Template* ScreensCollection::GetScreen(int id, int layer) const {
    for (const ScreenCollectionLayer& entry : Layers)
        if (entry.LayerID == layer)
            return entry.GetScreen(id);
    return nullptr;
}

// Entries whose reference yields no template are skipped.
void ScreensCollection::KeepScreensLoaded(platform::TemplateLibrary& templates) const {
    for (const ScreenCollectionLayer& layer : Layers)
        for (const ScreenIDEntry& entry : layer.Screens)
            if (const platform::Template* screen = entry.Screen.Get())
                templates.Load(screen->Path());
}

} // namespace Modules::UICoreECS
