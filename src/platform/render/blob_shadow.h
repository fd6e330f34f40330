#pragma once
// BlobShadow: a soft dark disc on the ground under its object (racers), found by a ray cast
// straight down; it fades and shrinks as the object rises, and is not drawn when nothing is below
// within `_maxDistance`.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

namespace platform {

class BlobShadow final : public Behaviour {
    SB_OBJECT(BlobShadow)
public:
    void Fields(FieldVisitor& v) override {
        v("_radius", _radius);
        v("_darkness", _darkness);
        v("_maxDistance", _maxDistance);
    }
    float Radius() const { return _radius; }
    float Darkness() const { return _darkness; }
    float MaxDistance() const { return _maxDistance; }

private:
    float _radius = 0.6f;
    float _darkness = 0.45f; // alpha at the centre, on the ground
    float _maxDistance = 12.0f;
};

} // namespace platform
