#include "platform/render/frame_signature.h"

#include "platform/render/font_atlas.h"

#include <cstring>

namespace platform {
namespace {

// FNV-1a over values fed one by one (never whole structs, whose padding bytes are undefined).
class Digest {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash ^= p[i];
            _hash *= 1099511628211ull;
        }
    }
    template <class T> void Value(const T& value) { Bytes(&value, sizeof value); }
    void Floats(const float* values, std::size_t count) { Bytes(values, count * sizeof(float)); }
    void Vec(const glm::vec3& v) { Floats(&v.x, 3); }
    void Vec(const glm::vec4& v) { Floats(&v.x, 4); }
    void Mat(const glm::mat4& m) { Floats(&m[0][0], 16); }
    uint64_t Hash() const { return _hash; }

private:
    uint64_t _hash = 14695981039346656037ull;
};

void Batches(Digest& d, const std::vector<ShapeBatch>& batches) {
    d.Value(batches.size());
    for (const ShapeBatch& b : batches) {
        d.Value(static_cast<int>(b.Shape));
        d.Value(b.Lit);
        d.Value(b.Transparent);
        d.Value(b.Instances.size());
        for (const ShapeInstance& i : b.Instances) {
            d.Mat(i.World);
            d.Vec(i.Color);
        }
    }
}

} // namespace

uint64_t FrameSignature(const RenderFrame& frame) {
    Digest d;
    d.Value(frame.Width);
    d.Value(frame.Height);
    d.Value(frame.HasCamera);
    d.Mat(frame.View);
    d.Mat(frame.Projection);
    d.Vec(frame.CameraPosition);
    const EnvironmentSettings& e = frame.Environment;
    for (const glm::vec3* v :
         {&e.SkyTop, &e.SkyHorizon, &e.FogColor, &e.SunDirection, &e.SunColor, &e.Ambient})
        d.Vec(*v);
    d.Value(e.FogStart);
    d.Value(e.FogEnd);
    Batches(d, frame.Batches);
    Batches(d, frame.OverUi);
    d.Value(frame.Shadows.size());
    for (const ShadowDisc& s : frame.Shadows) {
        d.Vec(s.Center);
        d.Value(s.Radius);
        d.Value(s.Alpha);
    }
    const UiDrawList& ui = frame.Ui;
    d.Value(ui.Width);
    d.Value(ui.Height);
    d.Value(ui.Font ? ui.Font->Revision() : 0u);
    d.Value(ui.Quads.size());
    for (const UiQuad& q : ui.Quads) {
        d.Value(static_cast<int>(q.Shape));
        for (const glm::vec4* v : {&q.Rect, &q.Color, &q.P0, &q.P1, &q.OutlineColor})
            d.Vec(*v);
    }
    return d.Hash();
}

} // namespace platform
