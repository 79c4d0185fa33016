#include "data/app_context.h"

namespace Quarno {

namespace {
AppContext*& Installed() {
  static AppContext* context = nullptr;
  return context;
}
}  // namespace

AppContext& AppContext::Get() {
  static AppContext idle;
  AppContext* context = Installed();
  return context ? *context : idle;
}

void AppContext::Set(AppContext* context) { Installed() = context; }

}  // namespace Quarno
