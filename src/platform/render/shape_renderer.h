#pragma once
// ShapeRenderer: draws its scene object as one primitive (a unit shape placed, turned and sized by
// the object's transform) in one colour. Looks are composed in templates from several such parts on
// child objects. A colour with alpha below 1 is drawn see-through, after the solid shapes.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <glm/glm.hpp>

namespace platform {

// The unit primitives, all centred on the object's origin:
//   Box      1 x 1 x 1
//   Sphere   diameter 1
//   Cylinder diameter 1, height 1 along y
//   Capsule  diameter 1, height 2 along y (two half spheres on a cylinder of height 1)
//   Wedge    a ramp: 1 x 1 x 1 box cut from its top back edge (-z) down to its bottom front (+z)
//   Plane    1 x 1 in x and z, facing +y
enum class Primitive { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Wedge = 4, Plane = 5 };
constexpr int PRIMITIVE_COUNT = 6;

template <> struct EnumNames<Primitive> {
    static constexpr EnumName Names[] = {{"Box", 0},     {"Sphere", 1}, {"Cylinder", 2},
                                         {"Capsule", 3}, {"Wedge", 4},  {"Plane", 5}};
};

class ShapeRenderer final : public Behaviour {
    SB_OBJECT(ShapeRenderer)
public:
    void Fields(FieldVisitor& v) override {
        v("_shape", _shape);
        v("_color", _color);
        v("_lit", _lit);
    }
    Primitive Shape() const { return _shape; }
    void SetShape(Primitive shape) { _shape = shape; }
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    // Lit shapes take the sun and the ambient light; unlit ones show their colour as it is.
    bool Lit() const { return _lit; }
    void SetLit(bool lit) { _lit = lit; }

private:
    Primitive _shape = Primitive::Box;
    glm::vec4 _color{1.0f};
    bool _lit = true;
};

} // namespace platform
