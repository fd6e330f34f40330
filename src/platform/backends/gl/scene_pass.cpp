// Implemented: instanced primitives with one sun, hemisphere ambient and distance fog; a sky
// gradient drawn behind everything; blob shadows as soft discs; solid shapes first, then shadows,
// then see-through shapes without depth writes. Missing: shadow maps, sorting of see-through
// shapes across batches, frustum culling (a level is a few hundred instances).
#include "platform/backends/gl/scene_pass.h"

#include "platform/backends/gl/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

namespace platform::gl {

namespace {

// UploadInstances must push exactly this many floats per instance, in this order, because
// BindInstances derives its stride (80 bytes) and offsets from it.
constexpr int FLOATS_PER_INSTANCE = 20; // world matrix (16), colour (4)
// Per instance, from ATTR_INSTANCE on: the world matrix's four columns, then the colour.
constexpr GLuint ATTR_POSITION = 0, ATTR_NORMAL = 1, ATTR_INSTANCE = 2, INSTANCE_ATTRIBUTES = 5;

// The inputs of an instanced shape: the mesh's vertex, the instance's world matrix and colour.
#define INSTANCED_SHAPE_INPUTS                                                                               \
    "#version 300 es\n"                                                                                      \
    "layout(location = 0) in vec3 aPosition;\n"                                                              \
    "layout(location = 1) in vec3 aNormal;\n"                                                                \
    "layout(location = 2) in vec4 aWorld0;\n"                                                                \
    "layout(location = 3) in vec4 aWorld1;\n"                                                                \
    "layout(location = 4) in vec4 aWorld2;\n"                                                                \
    "layout(location = 5) in vec4 aWorld3;\n"                                                                \
    "layout(location = 6) in vec4 aColor;\n"                                                                 \
    "uniform mat4 uViewProj;\n"

// Worked example for the normal: an axis scaled by 2 has a squared scale of 4, so the component is
// divided by 4 and then multiplied by 2, which leaves the 1/2 that an inverse transpose gives. The
// 1e-8 floor avoids a division by zero for an axis scaled to nothing. The length is put right in
// the fragment shader.
const char* SHAPE_VS = INSTANCED_SHAPE_INPUTS R"(
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec4 p = world * vec4(aPosition, 1.0);
    // Rotation times scale: the inverse transpose is the matrix itself over the squared scales.
    vec3 s2 = vec3(dot(aWorld0.xyz, aWorld0.xyz), dot(aWorld1.xyz, aWorld1.xyz), dot(aWorld2.xyz, aWorld2.xyz));
    vNormal = mat3(world) * (aNormal / max(s2, vec3(1e-8)));
    vWorld = p.xyz;
    vColor = aColor;
    gl_Position = uViewProj * p;
}
)";

// uSunDir is the way the light travels, hence the minus sign. Ambient runs from 0.6 of uAmbient
// for a normal facing down to 1.0 for one facing up. Normals are flipped on back faces so that
// shapes drawn without culling are lit on both sides. Fog also applies to unlit shapes: with uFog
// at 50 and 150, a point 100 away is half fog. The 1e-3 floor covers equal start and end.
const char* SHAPE_FS = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCamera;
uniform float uLit;
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float sun = max(dot(n, -uSunDir), 0.0);
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        color *= ambient + uSunColor * sun;
    }
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), which cover the screen
// without a vertex buffer. With z equal to w the depth is 1.0, the value the depth buffer is
// cleared to.
const char* SKY_VS = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle over the whole screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back to a point on the far plane, and the direction from the camera to it
// picks the colour. The top colour is reached at an upward component of 0.625 (1 / 1.6), the fog
// colour at about 0.17 (1 / 6) below the horizon.
const char* SKY_FS = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCamera;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamera);
    float up = dir.y;
    vec3 color = up > 0.0 ? mix(uHorizon, uTop, pow(clamp(up * 1.6, 0.0, 1.0), 0.8))
                          : mix(uHorizon, uFogColor, clamp(-up * 6.0, 0.0, 1.0));
    fragColor = vec4(color, 1.0);
}
)";

// vLocal is the position on the disc before the world matrix: a vertex at 0.5 gets 1.0, and
// UploadInstances' scale of twice the radius puts that same vertex one radius from the centre.
const char* SHADOW_VS = INSTANCED_SHAPE_INPUTS R"(
out vec2 vLocal;
out float vAlpha;
void main() {
    vLocal = aPosition.xz * 2.0;
    vAlpha = aColor.a;
    gl_Position = uViewProj * (mat4(aWorld0, aWorld1, aWorld2, aWorld3) * vec4(aPosition, 1.0));
}
)";

// Full strength up to 0.35 of the radius, then a smooth fall to nothing at 1.0, so the corners of
// the square stay invisible. With an alpha of 0.4, a point at 0.675 gets 0.2.
const char* SHADOW_FS = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vAlpha;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vAlpha * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Gives -1 for a name the linked program does not use, and GL silently ignores values set at -1,
// so a misspelt name shows only in the picture.
GLint Uniform(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

} // namespace

// The context that owns these objects must be current. GL ignores the name 0, so members that were
// never filled, or were reset by ForgetContext, do no harm here.
ScenePass::~ScenePass() {
    for (Mesh& m : _meshes) {
        glDeleteBuffers(1, &m.Vertices);
        glDeleteBuffers(1, &m.Indices);
        glDeleteVertexArrays(1, &m.Vao);
    }
    glDeleteVertexArrays(1, &_skyVao);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteProgram(_shapeProgram);
    glDeleteProgram(_skyProgram);
    glDeleteProgram(_shadowProgram);
}

// The capacity has to go back to 0 together with the buffer name: otherwise UploadInstances would
// take the new buffer for one that already has storage and write into nothing.
void ScenePass::ForgetContext() {
    _meshes = {};
    _shapeProgram = _skyProgram = _shadowProgram = 0;
    _skyVao = 0;
    _instanceBuffer = 0;
    _instanceCapacity = 0;
}

// Stops at the first program that fails; those built before it stay in their members for the
// destructor. Calling it again without ForgetContext in a new context would overwrite live names
// and leak their objects.
bool ScenePass::Init(std::string& error) {
    _shapeProgram = BuildProgram(SHAPE_VS, SHAPE_FS, error);
    if (!_shapeProgram)
        return false;
    _skyProgram = BuildProgram(SKY_VS, SKY_FS, error);
    if (!_skyProgram)
        return false;
    _shadowProgram = BuildProgram(SHADOW_VS, SHADOW_FS, error);
    if (!_shadowProgram)
        return false;
    _uViewProj = Uniform(_shapeProgram, "uViewProj");
    _uSunDir = Uniform(_shapeProgram, "uSunDir");
    _uSunColor = Uniform(_shapeProgram, "uSunColor");
    _uAmbient = Uniform(_shapeProgram, "uAmbient");
    _uFogColor = Uniform(_shapeProgram, "uFogColor");
    _uFog = Uniform(_shapeProgram, "uFog");
    _uCamera = Uniform(_shapeProgram, "uCamera");
    _uLit = Uniform(_shapeProgram, "uLit");
    _uSkyInverse = Uniform(_skyProgram, "uInverseViewProj");
    _uSkyCamera = Uniform(_skyProgram, "uCamera");
    _uSkyTop = Uniform(_skyProgram, "uTop");
    _uSkyHorizon = Uniform(_skyProgram, "uHorizon");
    _uSkyFog = Uniform(_skyProgram, "uFogColor");
    _uShadowViewProj = Uniform(_shadowProgram, "uViewProj");

    glGenBuffers(1, &_instanceBuffer);
    // The enum value is the index into _meshes, which DrawBatch and DrawShadows use to find a mesh
    // again.
    for (int i = 0; i < PRIMITIVE_COUNT; ++i) {
        const MeshData data = BuildPrimitive(static_cast<Primitive>(i));
        Mesh& m = _meshes[static_cast<std::size_t>(i)];
        glGenVertexArrays(1, &m.Vao);
        glBindVertexArray(m.Vao);
        glGenBuffers(1, &m.Vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.Vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.Vertices.size() * sizeof(MeshVertex)),
                     data.Vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(ATTR_POSITION);
        glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
        glEnableVertexAttribArray(ATTR_NORMAL);
        glVertexAttribPointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
        glGenBuffers(1, &m.Indices);
        // The vertex array object records the index buffer binding, so this must happen while
        // m.Vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.Indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.Indices.size() * sizeof(uint16_t)),
                     data.Indices.data(), GL_STATIC_DRAW);
        m.IndexCount = GLsizei(data.Indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
        // Their pointers are left to BindInstances, since the offset changes with each batch.
        for (GLuint a = 0; a < INSTANCE_ATTRIBUTES; ++a) {
            glEnableVertexAttribArray(ATTR_INSTANCE + a);
            glVertexAttribDivisor(ATTR_INSTANCE + a, 1);
        }
    }
    // Stays without attributes, as the sky shader makes its corners from the vertex id.
    glGenVertexArrays(1, &_skyVao);
    glBindVertexArray(0);
    return true;
}

// Packs the whole frame into one buffer. The order is a contract with the callers: Draw and
// DrawOverUi find a batch by adding up the instance counts before it, and Draw starts the shadows
// at frame.InstanceCount(), which therefore has to cover both layers.
void ScenePass::UploadInstances(const RenderFrame& frame) {
    _staging.clear();
    auto push = [this](const glm::mat4& world, const glm::vec4& color) {
        const float* m = glm::value_ptr(world);
        _staging.insert(_staging.end(), m, m + 16);
        _staging.insert(_staging.end(), {color.r, color.g, color.b, color.a});
    };
    // Scene batches, then the batches over the UI, then the shadows.
    for (const auto* layer : {&frame.Batches, &frame.OverUi})
        for (const ShapeBatch& b : *layer)
            for (const ShapeInstance& i : b.Instances)
                push(i.World, i.Color);
    for (const ShadowDisc& s : frame.Shadows) {
        glm::mat4 world(1.0f);
        // Only x and z are scaled, so the disc lies level; a radius of 1.5 gives a scale of 3.
        world[0][0] = world[2][2] = 2.0f * s.Radius;
        world[3] = glm::vec4(s.Center, 1.0f);
        push(world, {0.0f, 0.0f, 0.0f, s.Alpha});
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _staging.size() * sizeof(float);
    // Doubling keeps a slowly growing scene from reallocating every frame: 3 instances need 240
    // bytes and reserve 480, enough for 6. New storage loses the old contents, which is fine
    // because the whole frame is uploaded next.
    if (bytes > _instanceCapacity) {
        _instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _staging.data());
}

// Points the instance attributes at a batch's first instance by byte offset, as GL ES 3.0 draws
// have no base instance. For instance 3 the matrix starts at byte 240 and the colour at 304. The
// mesh's vertex array must already be bound, because it is what stores these pointers.
void ScenePass::BindInstances(std::size_t firstInstance) {
    const GLsizei stride = FLOATS_PER_INSTANCE * sizeof(float);
    const std::size_t base = firstInstance * stride;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint a = 0; a < INSTANCE_ATTRIBUTES; ++a)
        glVertexAttribPointer(ATTR_INSTANCE + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
}

void ScenePass::Draw(const RenderFrame& frame) {
    _drawCalls = 0;
    glViewport(0, 0, frame.Width, frame.Height);
    // glClear obeys the depth mask, so with writes off the depth buffer would keep the last frame.
    glDepthMask(GL_TRUE);
    glClearColor(frame.Environment.SkyHorizon.r, frame.Environment.SkyHorizon.g,
                 frame.Environment.SkyHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the picture is just the horizon colour, and nothing is uploaded.
    if (!frame.HasCamera)
        return;
    UploadInstances(frame);

    const EnvironmentSettings& env = frame.Environment;
    const glm::mat4 viewProj = frame.Projection * frame.View;
    glUseProgram(_shapeProgram);
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // The direction must not be zero, or normalizing it divides by zero.
    glUniform3fv(_uSunDir, 1, glm::value_ptr(glm::normalize(env.SunDirection)));
    glUniform3fv(_uSunColor, 1, glm::value_ptr(env.SunColor));
    glUniform3fv(_uAmbient, 1, glm::value_ptr(env.Ambient));
    glUniform3fv(_uFogColor, 1, glm::value_ptr(env.FogColor));
    glUniform2f(_uFog, env.FogStart, env.FogEnd);
    glUniform3fv(_uCamera, 1, glm::value_ptr(frame.CameraPosition));

    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared value, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // the world is left-handed: outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    // Solid shapes first, then the sky only where they left the far plane (so its pixels under the
    // track are never shaded: a software rasteriser pays for every one), then the shadows and the
    // see-through shapes over both.
    std::size_t first = 0;
    // The iterator and `first` carry on into the second loop. The first see-through batch ends
    // this one, so a solid batch listed after it is drawn later, over the sky and shadows.
    auto batch = frame.Batches.begin();
    for (; batch != frame.Batches.end() && !batch->Transparent; ++batch) {
        DrawBatch(*batch, first);
        first += batch->Instances.size();
    }
    DrawSky(frame);
    DrawShadows(frame, frame.InstanceCount());
    // The sky and the shadows bound their own programs. Uniform values belong to a program, so
    // those set above still hold.
    glUseProgram(_shapeProgram);
    for (; batch != frame.Batches.end(); ++batch) {
        DrawBatch(*batch, first);
        first += batch->Instances.size();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Must follow Draw for the same frame: it uploads nothing and relies on the instances and the
// shape program's uniforms that Draw left behind.
void ScenePass::DrawOverUi(const RenderFrame& frame) {
    _drawCalls = 0;
    if (!frame.HasCamera || frame.OverUi.empty())
        return;
    // The over-UI instances lie behind the scene's in the buffer: after scene batches of 5 and 7,
    // they start at 12.
    std::size_t first = 0;
    for (const ShapeBatch& b : frame.Batches)
        first += b.Instances.size();
    glViewport(0, 0, frame.Width, frame.Height);
    glDepthMask(GL_TRUE);
    // With the scene's depth gone, these shapes can hide only each other and are never cut off by
    // the world under the UI.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glUseProgram(_shapeProgram); // its uniforms are still this frame's
    for (const ShapeBatch& b : frame.OverUi) {
        DrawBatch(b, first);
        first += b.Instances.size();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void ScenePass::DrawSky(const RenderFrame& frame) {
    const EnvironmentSettings& env = frame.Environment;
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE); // drawn on the far plane, where the depth test lets it through
    glUseProgram(_skyProgram);
    const glm::mat4 inverse = glm::inverse(frame.Projection * frame.View);
    glUniformMatrix4fv(_uSkyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_uSkyCamera, 1, glm::value_ptr(frame.CameraPosition));
    glUniform3fv(_uSkyTop, 1, glm::value_ptr(env.SkyTop));
    glUniform3fv(_uSkyHorizon, 1, glm::value_ptr(env.SkyHorizon));
    glUniform3fv(_uSkyFog, 1, glm::value_ptr(env.FogColor));
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

// Sets culling, blending and depth writes itself, so it does not depend on what was drawn before;
// the shape program must be in use. An empty batch costs no draw call.
void ScenePass::DrawBatch(const ShapeBatch& batch, std::size_t firstInstance) {
    if (batch.Instances.empty())
        return;
    // Planes are seen from both sides; every other primitive is closed.
    if (batch.Shape == Primitive::Plane)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    if (batch.Transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so solid shapes still hide see-through ones, but a see-through
        // shape does not block another drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glUniform1f(_uLit, batch.Lit ? 1.0f : 0.0f);
    const Mesh& mesh = _meshes[static_cast<std::size_t>(batch.Shape)];
    glBindVertexArray(mesh.Vao);
    BindInstances(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                            GLsizei(batch.Instances.size()));
    ++_drawCalls;
}

// Draws every disc in one call with the plane mesh. The depth test from Draw still applies, so
// solid shapes in front cover a shadow. Discs write no depth, so overlapping ones add up: two of
// alpha 0.5 leave a quarter of the colour beneath.
void ScenePass::DrawShadows(const RenderFrame& frame, std::size_t firstInstance) {
    if (frame.Shadows.empty())
        return;
    glUseProgram(_shadowProgram);
    glUniformMatrix4fv(_uShadowViewProj, 1, GL_FALSE, glm::value_ptr(frame.Projection * frame.View));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const Mesh& plane = _meshes[static_cast<std::size_t>(Primitive::Plane)];
    glBindVertexArray(plane.Vao);
    BindInstances(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, plane.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                            GLsizei(frame.Shadows.size()));
    ++_drawCalls;
}

} // namespace platform::gl
