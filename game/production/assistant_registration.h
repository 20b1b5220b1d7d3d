// Registration of the assistants, their points and their registry.
#pragma once

namespace woodyard {

void RegisterAssistantComponents();

}  // namespace woodyard
