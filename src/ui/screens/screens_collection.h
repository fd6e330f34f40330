#pragma once
// ScreensCollection: which template makes which screen, layer by layer. In a data file:
//   {"type": "ScreensCollection", "fields": {"Layers": [
//     {"LayerID": 0, "Screens": [{"ID": 0, "Screen": {"template": "ui/tap_to_start.json"}}]}]}}
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"
#include "platform/data/template.h"
#include "platform/data/template_library.h"

#include <vector>

namespace Modules::UICoreECS {

struct ScreenIDEntry {
    int ID = 0;
    platform::Ref<platform::Template> Screen;
    void Fields(platform::FieldVisitor& v) {
        v("ID", ID);
        v("Screen", Screen);
    }
};

struct ScreenCollectionLayer {
    int LayerID = 0;
    std::vector<ScreenIDEntry> Screens;
    void Fields(platform::FieldVisitor& v) {
        v("LayerID", LayerID);
        v("Screens", Screens);
    }
    // The template of the first entry with this id, or nullptr.
    platform::Template* GetScreen(int id) const;
};

class ScreensCollection final : public platform::DataAsset {
    SB_OBJECT(ScreensCollection)
public:
    void Fields(platform::FieldVisitor& v) override { v("Layers", Layers); }
    // Looks only in the first layer with this id (a later layer of the same id is never consulted);
    // nullptr when no layer or entry matches.
    platform::Template* GetScreen(int id, int layer) const;
    // Marks every listed template as kept for the life of the engine. Screens are made when first
    // asked for, and until then nothing in a scene references their templates: a collection read
    // from a data file has them kept already, but one filled in code would lose them to an unload
    // of unused assets.
    void KeepScreensLoaded(platform::TemplateLibrary& templates) const;

    std::vector<ScreenCollectionLayer> Layers;
};

} // namespace Modules::UICoreECS
