// engine/render: what the scene looks like. Cameras draw the enabled renderers they see (meshes, sprites,
// trails, lines, particles) with materials, one directional light, ambient light and linear fog; render
// textures take camera images and blits, with CPU read-back; the UI layer draws through UiBatch after the
// cameras. Headless runs keep every component's state and simulate particles and trails, but draw nothing.
//
//   camera.h           Camera (perspective/orthographic, viewport, world <-> screen), Ray
//   light.h            Light (directional)
//   render_settings.h  RenderSettings (fog, ambient) and its scene component "RenderSettings"
//   mesh.h             Mesh (procedural shapes, JSON/OBJ files, "builtin/<shape>"), Bounds
//   material.h         Material (shader, colour, texture, tiling, fog, transparency, named properties)
//   shader.h           Shader (unlit, simple lit, custom GLSL fragment passes)
//   texture.h          Texture (RGBA8 pixels, PNG/SVG, sub-rectangle updates, lazy upload)
//   sprite.h           Sprite (texture rect, pivot, 9-slice border, pixels per unit)
//   render_texture.h   RenderTexture (draw target, ReadPixels, temporary pool)
//   graphics.h         Graphics::Blit (draw a texture through a material into a render texture)
//   post_effect.h      PostEffect (processes a camera's finished image)
//   renderer.h         Renderer (base: material, sorting order, bounds)
//   mesh_filter.h, mesh_renderer.h, sprite_renderer.h, trail_renderer.h, line_renderer.h, particle_system.h
//   ui_batch.h         UiBatch (the UI layer's overlay triangles and meshes)
#pragma once

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/ui_batch.h"
