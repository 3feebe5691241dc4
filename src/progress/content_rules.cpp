#include "progress/content_rules.hpp"

#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/content/written_content.hpp"

namespace {

// The smoothing step divides by the duration, so a duration of 0 or less never reaches its end.
void CheckSmoothing(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    engine::ForEachWrittenComponent(library, [&problems](const engine::WrittenComponent& written) {
        const engine::Json& fields = written.fields;
        // Read as a string rather than compared as JSON, which GCC 12 takes for a bounds fault.
        if (!fields.contains("smoothType") || !fields["smoothType"].is_string() ||
            fields["smoothType"].get_ref<const std::string&>() == "None") {
            return;
        }
        const bool hasDuration = fields.contains("smoothDuration");
        const engine::Json duration = hasDuration ? fields["smoothDuration"] : engine::Json(0);
        if (duration.is_number() && !(duration.get<double>() > 0)) {
            problems.push_back(written.Where("smoothDuration") + "smoothing " +
                               fields["smoothType"].get<std::string>() +
                               " needs a positive duration, not " + duration.dump());
        }
    });
}

}  // namespace

void RegisterProgressRules(engine::ContentValidator& validator) {
    validator.AddRule(&CheckSmoothing);
}
