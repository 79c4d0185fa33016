#include "engine/ui/ui_module.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/module.h"
#include "engine/input/input.h"
#include "engine/render/ui_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_mesh.h"

namespace engine {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

Rect ScreenBounds(const Matrix4& m, const Rect& r) {
  Vector2 lo(1e30f), hi(-1e30f);
  for (Vector2 c : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMin()), Vector2(r.xMax(), r.yMax()),
                    Vector2(r.xMin(), r.yMax())}) {
    const Vector2 p(m[0][0] * c.x + m[1][0] * c.y + m[3][0], m[0][1] * c.x + m[1][1] * c.y + m[3][1]);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class UiEngineModule final : public EngineModule {
 public:
  const char* Name() const override { return "ui"; }
  int Order() const override { return 100; }
  void OnFrameStart() override {
    UiLayout::RunIfChanged();
    EventSystem::Process();
  }
  void OnRender() override {
    UiLayout::Run();
    UiModule::BuildDrawList();
    UiModule::Submit();
  }
  void OnReset() override {
    EventSystem::Reset();
    UiLayout::Reset();
    UiDrawList::Get().Clear();
  }
};

UiEngineModule module;
const bool registered = (Modules::Register(&module), true);

}  // namespace

void UiModule::BuildDrawList() {
  UiDrawList& list = UiDrawList::Get();
  list.Clear();
  for (const Canvas* canvas : UiLayout::Canvases()) {
    for (const UiElement& e : canvas->elements()) {
      const Rect* clip = e.clipped ? &e.clip : nullptr;
      if (e.graphic && e.drawGraphic) {
        const Graphic& g = *e.graphic;
        const Color m(g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b, g.color.a * g.tint.a * e.alpha);
        if (m.a <= 0.0f) continue;
        if (clip && !Overlaps(*clip, ScreenBounds(e.localToScreen, e.rect))) continue;
        list.BeginElement(e.localToScreen, m, clip);
        e.graphic->Populate(list, e.rect, *canvas);
      }
      if (e.mesh && e.mesh->mesh) {
        list.BeginElement(e.localToScreen, Color::White(), clip);
        list.AddMesh(e.mesh->mesh.shared(), e.mesh->material.shared(), e.localToScreen);
      }
    }
  }
}

Matrix4 UiModule::ViewProjection() {
  const float w = static_cast<float>(std::max(1, Input::screenWidth()));
  const float h = static_cast<float>(std::max(1, Input::screenHeight()));
  const float depth = std::max(w, h) * 4.0f;
  return glm::orthoLH_NO(0.0f, w, 0.0f, h, -depth, depth);
}

void UiModule::Submit() {
  const UiDrawList& list = UiDrawList::Get();
  UiBatch::Clear();
  const Matrix4 viewProjection = ViewProjection();
  const std::vector<UiDrawCommand>& commands = list.commands();
  // The vertices go across in command order in one pass, read where the list wrote them.
  size_t base = 0;
  bool first = true;
  list.ForEachRun([&](const UiDrawVertex* v, size_t n) {
    const size_t at = UiBatch::AddVertices(v, n);
    if (first) base = at;
    first = false;
  });
  for (const UiDrawCommand& c : commands) {
    const Rect* clip = c.clipped ? &c.clip : nullptr;
    if (c.kind == UiDrawCommand::Kind::TRIANGLES)
      UiBatch::AddTrianglesAt(c.texture, base + c.firstVertex, c.vertexCount, clip);
    else
      UiBatch::AddMesh(c.mesh, c.material, c.model, viewProjection, clip);
  }
}

}  // namespace engine
