#include "services/service_settings.h"

#include "engine/services/services_config.h"

namespace Quarno::Services {

std::string ServiceSettings::Get(const char* name, const char* builtIn) { return engine::ServicesConfig::Setting(name, builtIn); }

}  // namespace Quarno::Services
