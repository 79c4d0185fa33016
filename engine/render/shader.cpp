#include "engine/render/shader.h"

#include <atomic>

#include "engine/assets/resources.h"
#include "engine/render/gpu_queue.h"

namespace engine {
namespace {
std::atomic<uint32_t> nextShaderId{1};
}

Shader::Shader(ShaderKind kind, std::string name, std::string source)
    : kind_(kind), name_(std::move(name)), source_(std::move(source)), sortId_(nextShaderId.fetch_add(1)) {}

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
  return Resources::Load<Shader>(name);
}

}  // namespace engine
