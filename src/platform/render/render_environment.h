#pragma once
// RenderEnvironment: the sky, the fog, the sun and the ambient light of a scene. The last active
// one found is used, so a level's own (its theme) wins over the game scene's; without one the
// defaults below are (a clear day).
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <glm/glm.hpp>

namespace platform {

struct EnvironmentSettings {
    glm::vec3 SkyTop{0.36f, 0.62f, 0.94f};
    glm::vec3 SkyHorizon{0.80f, 0.90f, 0.98f};
    glm::vec3 FogColor{0.80f, 0.90f, 0.98f};
    float FogStart = 60.0f; // distance from the camera
    float FogEnd = 220.0f;
    glm::vec3 SunDirection{-0.35f, -0.85f, 0.40f}; // the way the light travels
    glm::vec3 SunColor{1.0f, 0.97f, 0.90f};
    glm::vec3 Ambient{0.42f, 0.46f, 0.52f};
};

class RenderEnvironment final : public Behaviour {
    SB_OBJECT(RenderEnvironment)
public:
    void Fields(FieldVisitor& v) override {
        v("_skyTop", _settings.SkyTop);
        v("_skyHorizon", _settings.SkyHorizon);
        v("_fogColor", _settings.FogColor);
        v("_fogStart", _settings.FogStart);
        v("_fogEnd", _settings.FogEnd);
        v("_sunDirection", _settings.SunDirection);
        v("_sunColor", _settings.SunColor);
        v("_ambient", _settings.Ambient);
    }
    const EnvironmentSettings& Settings() const { return _settings; }

private:
    EnvironmentSettings _settings;
};

} // namespace platform
