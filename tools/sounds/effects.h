// The game's short sounds: interface clicks, pickups, board sounds, popups and their recipes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sounds/synth.h"

namespace sounds {

// One sound effect: its resource path (without extension) and how to make it.
struct Effect {
  std::string path;
  std::function<Track()> render;
};

// Every effect the game loads.
const std::vector<Effect>& Effects();

}  // namespace sounds
