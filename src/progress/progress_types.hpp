#pragma once

#include <string_view>

// Where a bar's fill starts: line bars pass it to the image's fill origin, stage bars order their
// points by it.
enum class FillDirection { Original = 0, Reverted = 1 };

// Whether a bar shows its value as it is or mirrored against the maximum.
enum class VisualBehaviour { SameAsActual = 0, InvertedRelativeToActual = 1 };

// How a bar shows a change: at once, with only the fill moving gradually, or with the value
// itself moving gradually.
enum class SmoothType { None = 0, VisuallyOnly = 1, ActuallyAndVisually = 2 };

std::string_view EnumName(FillDirection value);
std::string_view EnumName(VisualBehaviour value);
std::string_view EnumName(SmoothType value);
bool ParseEnum(std::string_view name, FillDirection& out);
bool ParseEnum(std::string_view name, VisualBehaviour& out);
bool ParseEnum(std::string_view name, SmoothType& out);

// The records that senders raise on a bar class's channels. T only names the bar class a record
// is meant for, so records for different classes cannot be mixed up.
template <class T>
struct InitialData {
    float MinValue = 0;
    float MaxValue = 0;
    float CurrentValue = 0;

    InitialData() = default;
    InitialData(float minValue, float maxValue, float currentValue)
        : MinValue(minValue), MaxValue(maxValue), CurrentValue(currentValue) {}
};

template <class T>
struct UpdateData {
    float CurrentValue = 0;
};

template <class T>
struct OnFinishProgress {};
