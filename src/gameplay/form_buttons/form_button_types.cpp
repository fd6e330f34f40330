/*
 * Hands the form-button types to the caller's registry and keeps nothing; another such type for
 * data files needs its own line here.
 */
#include "gameplay/form_buttons/form_button_types.h"

#include "gameplay/form_buttons/change_form_button.h"
#include "platform/core/type_registry.h"

namespace Modules::CT {

void RegisterFormButtonTypes(platform::TypeRegistry& types) {
    types.Register<ChangeFormButtonsConfig>();
    types.Register<ChangeFormButton>();
    types.Register<ChangeFormButtonManager>();
}

} // namespace Modules::CT
