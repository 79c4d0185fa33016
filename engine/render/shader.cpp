#include "engine/render/shader.h"

#include <atomic>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/render/gpu_queue.h"

namespace engine {
namespace {
std::atomic<uint32_t> nextShaderId{1};
}

Shader::Shader(ShaderKind kind, std::string name, std::string source)
    : kind_(kind), name_(std::move(name)), source_(std::move(source)), sortId_(nextShaderId.fetch_add(1)) {
  if (kind_ != ShaderKind::CUSTOM) return;
  // Text before the first "#pass" is shared by every pass.
  auto trimmed = [](const std::string& l) {
    const size_t a = l.find_first_not_of(" \t\r");
    return a == std::string::npos ? std::string() : l.substr(a, l.find_last_not_of(" \t\r") - a + 1);
  };
  std::istringstream in(source_);
  std::string line, prelude;
  bool inPass = false;
  PassBlend preludeBlend = PassBlend::OFF;
  while (std::getline(in, line)) {
    const std::string t = trimmed(line);
    if (t == "#pass") {
      passes_.push_back({prelude, preludeBlend});
      inPass = true;
    } else if (t.rfind("#blend", 0) == 0) {
      const std::string mode = trimmed(t.substr(6));
      const PassBlend blend = mode == "alpha" ? PassBlend::ALPHA : mode == "add" ? PassBlend::ADD : PassBlend::OFF;
      (inPass ? passes_.back().blend : preludeBlend) = blend;
    } else {
      (inPass ? passes_.back().source : prelude) += line + "\n";
    }
  }
  if (passes_.empty()) passes_.push_back({prelude, preludeBlend});
}

Shader::~Shader() { detail::ReleaseGpu(detail::GpuKind::SHADER, gpu_); }

const std::shared_ptr<Shader>& Shader::Unlit() {
  static const std::shared_ptr<Shader> s = std::make_shared<Shader>(ShaderKind::UNLIT, "Unlit", "");
  return s;
}

const std::shared_ptr<Shader>& Shader::Lit() {
  static const std::shared_ptr<Shader> s = std::make_shared<Shader>(ShaderKind::LIT, "Lit", "");
  return s;
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string fragmentSource) {
  return std::make_shared<Shader>(ShaderKind::CUSTOM, std::move(name), std::move(fragmentSource));
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  if (name == "Unlit") return Unlit();
  if (name == "Lit") return Lit();
  if (auto found = Resources::FindFile(name, {".frag", ".glsl"})) return Resources::Load<Shader>(name);
  return Resources::Load<Shader>("shaders/" + name);
}

}  // namespace engine
