#include "framework/component_frames.h"

#include <cmath>
#include <string>

#include "engine/app/time.h"
#include "engine/core/registry.h"

namespace Quarno {

ENGINE_REGISTER_COMPONENT(Quarno::ComponentFrames);
ENGINE_REGISTER_COMPONENT(Quarno::ComponentVersion);

void ComponentFrames::Tick(float deltaTime) {
  const float before = count;
  time += deltaTime;
  count += 1;
  if (before > frames) {
    const double rate = time > 0 ? count / time : 0.0;
    SetData(std::vector<std::string>{std::to_string(std::lround(rate))});
    count = 0;
    time = 0;
  }
}

void ComponentFrames::Update() { Tick(engine::Time::deltaTime()); }

void ComponentVersion::Start() {
  Text::Start();
  SetData(std::vector<std::string>{kVersion});
}

}  // namespace Quarno
