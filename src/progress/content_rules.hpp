#pragma once

namespace engine {
class ContentValidator;
}

// Adds the progress bars' rule to validate: a bar that smooths has a positive smoothing duration.
void RegisterProgressRules(engine::ContentValidator& validator);
