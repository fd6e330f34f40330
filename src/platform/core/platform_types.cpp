#include "platform/core/platform_types.h"

#include "platform/animation/animator.h"
#include "platform/camera/camera_types.h"
#include "platform/core/type_registry.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_types.h"
#include "platform/render/animated_part.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/render_environment.h"
#include "platform/render/shape_paint.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/shape_set.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/horizontal_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/physics_raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& types) {
    RegisterPhysicsTypes(types);
    RegisterCameraTypes(types);
    types.Register<Animator>();
    types.Register<Slider>();
    types.Register<Image>();
    types.Register<Text>();
    types.Register<RectTransform>();
    types.Register<Canvas>();
    types.Register<GraphicRaycaster>();
    types.Register<PhysicsRaycaster>();
    types.Register<Button>();
    types.Register<HorizontalLayout>();
    types.Register<ParticleSystem>();
    types.Register<ShapeRenderer>();
    types.Register<ShapePaint>();
    types.Register<ShapeSet>();
    types.Register<BlobShadow>();
    types.Register<RenderEnvironment>();
    types.Register<AnimatedPart>();
}

} // namespace platform
