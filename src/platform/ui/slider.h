#pragma once
// Slider: a value between a minimum and a maximum, shown as a bar (a progress bar when not
// interactable).
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <algorithm>

namespace platform {

class Slider final : public Behaviour {
    SB_OBJECT(Slider)
public:
    void Fields(FieldVisitor& v) override {
        v("_minValue", _minValue);
        v("_maxValue", _maxValue);
        v("_value", _value);
        v("_interactable", _interactable);
    }
    float Value() const { return _value; }
    // Clamped to the range.
    void SetValue(float value) { _value = std::clamp(value, _minValue, std::max(_minValue, _maxValue)); }
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Where the value stands in the range, 0..1.
    float NormalizedValue() const {
        return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0.0f;
    }
    bool Interactable() const { return _interactable; }

private:
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _interactable = true;
};

} // namespace platform
