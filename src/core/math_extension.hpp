#pragma once

namespace Templates::Tools {

struct MathExtension {
    // Maps value from the range [from1, to1] onto [from2, to2] without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
    }
    // Both ends are included.
    static bool IsInRange(float value, float min, float max) {
        return min <= value && value <= max;
    }
};

}  // namespace Templates::Tools
