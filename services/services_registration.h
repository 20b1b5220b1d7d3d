// Registers the monetisation and app-service components and their process-level state.
#pragma once

namespace woodyard {

void RegisterServiceComponents();

}  // namespace woodyard
