// DefaultToolSelector: what the control switch needs of the tractor's tool manager when the
// player leaves the tractor. The tool manager implements it; the switch finds it on the component
// its scene field names and does nothing when there is none.
#pragma once

namespace woodyard {

class DefaultToolSelector {
 public:
  virtual ~DefaultToolSelector() = default;
  // The default tool becomes current and stays inactive until the tractor is controlled again.
  virtual void SelectDefaultTool() = 0;
};

}  // namespace woodyard
