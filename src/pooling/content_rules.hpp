#pragma once

namespace engine {
class ContentValidator;
}

// Adds the pooler's rule to validate: every weighted entry of a pool group names its pool.
void RegisterPoolingRules(engine::ContentValidator& validator);
