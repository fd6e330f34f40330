#pragma once
// The look of the form button of each terrain kind.
#include "gameplay/components/terrain_type.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <string>
#include <vector>

namespace Modules::CT {

struct ChangeFormButtonData {
    Modules::CT::TerrainType TerrainType = Modules::CT::TerrainType::Null;
    std::string Icon; // the icon shown on the button
    std::string Back; // the sprite of both background images
    void Fields(platform::FieldVisitor& v) {
        v("TerrainType", TerrainType);
        v("Icon", Icon);
        v("Back", Back);
    }
};

class ChangeFormButtonsConfig final : public platform::DataAsset {
    SB_OBJECT(ChangeFormButtonsConfig)
public:
    void Fields(platform::FieldVisitor& v) override { v("ButtonsData", ButtonsData); }
    std::vector<ChangeFormButtonData> ButtonsData;
};

} // namespace Modules::CT
