// Implemented: rounded rectangles with outlines, circles and rings, round-capped segments,
// triangles and distance-field glyphs, all in one instanced draw, edges a framebuffer pixel soft.
// Missing: clipping masks, gradients, image sprites (every sprite is a vector icon).
#include "platform/backends/gl/ui_pass.h"

#include "platform/backends/gl/gl_program.h"
#include "platform/render/font_atlas.h"

namespace platform::gl {

namespace {

// Per quad: rectangle, colour, P0, P1, outline colour (4 each) and the shape kind.
constexpr int FLOATS_PER_QUAD = 21;
// The slots must match the layout(location) numbers in UI_VS. Only the corner advances per vertex;
// the rest advance per quad.
constexpr GLuint ATTR_CORNER = 0, ATTR_RECT = 1, ATTR_COLOR = 2, ATTR_P0 = 3, ATTR_P1 = 4, ATTR_OUTLINE = 5,
                 ATTR_SHAPE = 6;

// Stretches a unit square over each quad's rectangle, in list pixels with y upward, since (0, 0)
// maps to clip (-1, -1), the bottom left. At three framebuffer pixels per list pixel the margin is
// 1/3, so a rectangle 10 wide is drawn about 10.67 wide and its soft edge is not cut off. The
// unwidened rectangle goes on in vRect, because the fragment shader measures distances from it.
const char* UI_VS = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aP0;
layout(location = 4) in vec4 aP1;
layout(location = 5) in vec4 aOutline;
layout(location = 6) in float aShape;
uniform vec2 uScreen;      // the list's size, in its pixels
uniform float uPixelScale; // framebuffer pixels per list pixel
out vec2 vPos;
flat out vec4 vRect;
flat out vec4 vColor;
flat out vec4 vP0;
flat out vec4 vP1;
flat out vec4 vOutline;
flat out int vShape;
void main() {
    vShape = int(aShape + 0.5);
    // A framebuffer pixel of room around each shape for its soft edge; glyphs carry their own.
    float margin = vShape == 4 ? 0.0 : 1.0 / uPixelScale;
    vec2 p = aRect.xy - margin + aCorner * (aRect.zw + 2.0 * margin);
    vPos = p;
    vRect = aRect;
    vColor = aColor;
    vP0 = aP0;
    vP1 = aP1;
    vOutline = aOutline;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Turns a distance into coverage by shape kind: 0 box, 1 circle, 2 segment, 3 triangle, otherwise
// a glyph. Cover gives 0.5 on the edge and falls from 1 to 0 across one framebuffer pixel. P0 and
// P1 change meaning with the kind: a box has its corner radius and outline width in P0, a glyph
// its atlas corners in P0 and its scale and edge value in P1. A ring lies inside its rim: with
// radius 10 and thickness 4, its edges are at 10 and 6 from the centre.
const char* UI_FS = R"(#version 300 es
precision highp float;
in vec2 vPos;
flat in vec4 vRect;
flat in vec4 vColor;
flat in vec4 vP0;
flat in vec4 vP1;
flat in vec4 vOutline;
flat in int vShape;
uniform float uPixelScale;
uniform sampler2D uAtlas;
out vec4 fragColor;

// Coverage of a pixel at signed distance d (list pixels, negative inside) from an edge.
float Cover(float d) {
    return clamp(0.5 - d * uPixelScale, 0.0, 1.0);
}

float RoundedBox(vec2 p, vec2 centre, vec2 halfSize, float radius) {
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - centre) - (halfSize - r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-6), 0.0, 1.0);
    return length(pa - ba * h);
}

float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / max(dot(e0, e0), 1e-6), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / max(dot(e1, e1), 1e-6), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / max(dot(e2, e2), 1e-6), 0.0, 1.0);
    float s = e0.x * e2.y - e0.y * e2.x < 0.0 ? -1.0 : 1.0; // either winding
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

void main() {
    vec2 halfSize = 0.5 * vRect.zw;
    vec2 centre = vRect.xy + halfSize;
    vec4 fill = vec4(vColor.rgb * vColor.a, vColor.a);
    vec4 color;
    if (vShape == 0) {
        float d = RoundedBox(vPos, centre, halfSize, vP0.x);
        float outer = Cover(d);
        float inner = vP0.y > 0.0 ? Cover(d + vP0.y) : outer;
        color = fill * inner + vec4(vOutline.rgb * vOutline.a, vOutline.a) * (outer - inner);
    } else if (vShape == 1) {
        float radius = min(halfSize.x, halfSize.y);
        float d = length(vPos - centre) - radius;
        if (vP0.x > 0.0)
            d = abs(d + 0.5 * vP0.x) - 0.5 * vP0.x;
        color = fill * Cover(d);
    } else if (vShape == 2) {
        color = fill * Cover(Segment(vPos, vP0.xy, vP0.zw) - 0.5 * vP1.x);
    } else if (vShape == 3) {
        color = fill * Cover(Triangle(vPos, vP0.xy, vP0.zw, vP1.xy));
    } else {
        vec2 t = (vPos - vRect.xy) / vRect.zw;
        float value = texture(uAtlas, mix(vP0.xy, vP0.zw, t)).r;
        float d = (vP1.y - value) * vP1.x;
        float inner = Cover(d);
        // The outline: the same field, vP1.z pixels further out, under the glyph's fill.
        float outer = vP1.z > 0.0 ? Cover(d - vP1.z) : inner;
        color = fill * inner + vec4(vOutline.rgb * vOutline.a, vOutline.a) * (outer - inner);
    }
    if (color.a <= 0.0)
        discard;
    fragColor = color;
}
)";

} // namespace

UiPass::~UiPass() {
    // ForgetContext zeroes both names too, so destroying the pass after a lost context makes no GL
    // calls.
    if (!_program && !_vao)
        return; // never initialised: there may be no context to talk to
    if (_program)
        glDeleteProgram(_program);
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
    // GL ignores the name 0 here, so neither buffer needs a check.
    const GLuint buffers[] = {_corners, _instances};
    glDeleteBuffers(2, buffers);
    if (_atlas)
        glDeleteTextures(1, &_atlas);
}

void UiPass::ForgetContext() {
    _program = 0;
    _vao = _corners = _instances = _atlas = 0;
    // A new buffer has no storage, so this must return to 0 for the next Draw to allocate some
    // before it writes.
    _instanceCapacity = 0;
    _font = nullptr;
    _fontRevision = 0;
}

bool UiPass::Init(std::string& error, const FontAtlas* font) {
    _program = BuildProgram(UI_VS, UI_FS, error);
    // A failed build returns before any other GL object is made, and the zero program turns Draw
    // into a no-op.
    if (!_program) {
        error = "UI shader: " + error;
        return false;
    }
    _uScreen = glGetUniformLocation(_program, "uScreen");
    _uPixelScale = glGetUniformLocation(_program, "uPixelScale");
    _uAtlas = glGetUniformLocation(_program, "uAtlas");

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    // In triangle strip order: bottom left, bottom right, top left, top right. Draw's four
    // vertices per instance rely on it.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(ATTR_CORNER);
    glVertexAttribPointer(ATTR_CORNER, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenBuffers(1, &_instances);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const GLsizei stride = FLOATS_PER_QUAD * sizeof(float);
    // Describes one field of the interleaved quad record, 84 bytes long. The vertex array
    // remembers the buffer bound at this moment, so _instances must be bound first. Draw can later
    // resize that buffer without repeating this setup, because its name stays the same.
    const auto attribute = [&](GLuint index, GLint size, int firstFloat) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(std::size_t(firstFloat) * sizeof(float)));
        // Advances once per instance, so the four corners of a quad all read the same record.
        glVertexAttribDivisor(index, 1);
    };
    attribute(ATTR_RECT, 4, 0);
    attribute(ATTR_COLOR, 4, 4);
    attribute(ATTR_P0, 4, 8);
    attribute(ATTR_P1, 4, 12);
    attribute(ATTR_OUTLINE, 4, 16);
    // The last of the 21 floats, at byte 80.
    attribute(ATTR_SHAPE, 1, 20);
    // Unbound so that attribute setup elsewhere does not change this vertex array.
    glBindVertexArray(0);

    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // The default minifying filter wants mipmaps, which this texture never gets; without this line
    // it would be incomplete. Linear filtering also blends neighbouring distances, which keeps
    // scaled glyph edges smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UploadFont(font);
    return true;
}

// Without a font the sampler still needs a texture: one clear texel.
void UiPass::UploadFont(const FontAtlas* font) {
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // Rows are packed one byte per texel. With the default alignment of 4, an atlas 510 wide would
    // be read as if its rows were 512 bytes apart, and the glyphs would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font && font->Loaded()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->Width(), font->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font->Pixels().data());
        // Kept with the revision so that Draw can tell when the texture is out of date. The pass
        // does not own the font.
        _font = font;
        _fontRevision = font->Revision();
    } else {
        const uint8_t clear = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &clear);
        // A font that was not loaded yet is not remembered, so the next Draw that names it tries
        // the upload again.
        _font = nullptr;
        _fontRevision = 0;
    }
}

void UiPass::Draw(const UiDrawList& list, int width, int height) {
    _drawCalls = 0;
    if (list.Quads.empty() || width <= 0 || height <= 0 || !_program)
        return;
    // A list without a font leaves the current atlas in place, so switching between lists with and
    // without text costs no upload.
    if (list.Font && (list.Font != _font || list.Font->Revision() != _fontRevision))
        UploadFont(list.Font);

    // Clearing keeps the vector's memory for the next frame.
    _staging.clear();
    _staging.reserve(list.Quads.size() * FLOATS_PER_QUAD);
    for (const UiQuad& q : list.Quads) {
        // This order is the record layout that Init described to GL; change both together, along
        // with FLOATS_PER_QUAD.
        for (const glm::vec4* v : {&q.Rect, &q.Color, &q.P0, &q.P1, &q.OutlineColor})
            _staging.insert(_staging.end(), {v->x, v->y, v->z, v->w});
        // Sent as a float like the rest of the record and rounded back in the vertex shader. The
        // enum's values must stay equal to the numbers the shaders compare with.
        _staging.push_back(static_cast<float>(q.Shape));
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const std::size_t bytes = _staging.size() * sizeof(float);
    // Grows to twice the need so that slowly growing lists seldom reallocate. Ten quads need 840
    // bytes and reserve 1680, so up to twenty fit later.
    if (bytes > _instanceCapacity) {
        _instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _staging.data());

    // A list laid out for no particular screen is taken as framebuffer pixels.
    const float listWidth = list.Width > 0 ? static_cast<float>(list.Width) : static_cast<float>(width);
    const float listHeight = list.Height > 0 ? static_cast<float>(list.Height) : static_cast<float>(height);
    glViewport(0, 0, width, height);
    // Quads cover each other by list order alone, so they neither test nor write depth.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // the shader gives premultiplied colour
    glUseProgram(_program);
    glUniform2f(_uScreen, listWidth, listHeight);
    // Taken from the widths: a list 400 wide on a framebuffer 1200 wide gives 3, and the shaders
    // then soften edges over 1/3 of a list pixel.
    glUniform1f(_uPixelScale, static_cast<float>(width) / listWidth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glUniform1i(_uAtlas, 0);
    glBindVertexArray(_vao);
    // Instances are blended in the order they were staged, so later quads land on top of earlier
    // ones.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.Quads.size()));
    ++_drawCalls;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // A depth clear obeys this mask, so it is turned back on for the next frame. Depth testing and
    // culling stay off; a pass that needs them must enable them itself.
    glDepthMask(GL_TRUE);
}

} // namespace platform::gl
