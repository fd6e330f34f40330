#include "platform/render/ui_builder.h"

namespace platform {

void BuildUiDrawList(Engine&, UiDrawList& out) {
    out.Clear();
}

} // namespace platform
