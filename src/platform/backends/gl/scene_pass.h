#pragma once
// ScenePass: the 3D part of a RenderFrame: the sky, the solid batches, the blob shadows and the
// see-through batches, each batch one instanced draw; and the batches drawn over the UI.
#include "platform/backends/gl/gl_api.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_frame.h"

#include <array>
#include <string>
#include <vector>

namespace platform::gl {

class ScenePass {
public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Needs a current GL ES 3 context; false with `error` set when a shader does not build.
    bool Init(std::string& error);
    // The scene's batches, under the UI.
    void Draw(const RenderFrame& frame);
    // The batches over the UI, after it (Draw of the same frame came first).
    void DrawOverUi(const RenderFrame& frame);
    // Of the last Draw or DrawOverUi.
    int DrawCalls() const { return _drawCalls; }
    // Drops the GL objects of a context that is gone without deleting them (they died with it);
    // Init then builds them again in the new one.
    void ForgetContext();

private:
    struct Mesh {
        GLuint Vao = 0, Vertices = 0, Indices = 0;
        GLsizei IndexCount = 0;
    };
    void DrawSky(const RenderFrame& frame);
    void DrawBatch(const ShapeBatch& batch, std::size_t firstInstance);
    void DrawShadows(const RenderFrame& frame, std::size_t firstInstance);
    void UploadInstances(const RenderFrame& frame);
    void BindInstances(std::size_t firstInstance);

    GLuint _shapeProgram = 0, _skyProgram = 0, _shadowProgram = 0;
    GLint _uViewProj = -1, _uSunDir = -1, _uSunColor = -1, _uAmbient = -1, _uFogColor = -1, _uFog = -1,
          _uCamera = -1, _uLit = -1;
    GLint _uSkyInverse = -1, _uSkyCamera = -1, _uSkyTop = -1, _uSkyHorizon = -1, _uSkyFog = -1;
    GLint _uShadowViewProj = -1;
    std::array<Mesh, PRIMITIVE_COUNT> _meshes{};
    GLuint _skyVao = 0;
    GLuint _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::vector<float> _staging;
    int _drawCalls = 0;
};

} // namespace platform::gl
