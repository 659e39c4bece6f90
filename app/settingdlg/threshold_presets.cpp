// The threshold families' table.
#include "settingdlg/threshold_presets.h"

namespace {

// Keeps family names and levels in one table, so the offered list and the lookup agree and a new
// row extends both.
struct Preset {
    const char* family;
    const char* number;
};
constexpr Preset Presets[] = {{"TTL", "1.4"}, {"ECL", "-1.3"}, {"CMOS", "2.5"}};

} // namespace

QStringList ThresholdFamilies()
{
    QStringList families;
    for (const Preset& preset : Presets)
        families << QLatin1String(preset.family);
    return families;
}

std::optional<QString> ThresholdFamilyNumber(const QString& family)
{
    for (const Preset& preset : Presets) {
        if (family == QLatin1String(preset.family))
            return QLatin1String(preset.number);
    }
    // Callers take the empty result to mean a user threshold, typed as a number.
    return std::nullopt;
}
