// Input: pointer position in pixels (origin bottom-left), buttons and touches, the back key, screen size.
// Backends feed it; ScriptedInput plays presses, moves and releases at given frames for tests.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/types.h"

namespace engine {

enum class Key { ESCAPE, SPACE, RETURN, BACKSPACE, F1, F2, F3, F4, F5, W, A, S, D, C, E, F, Q, R, UP, DOWN, LEFT, RIGHT, COUNT };

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

// One finger (or the mouse as finger 0).
struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::BEGAN;
};

class Input {
 public:
  // Pointer 0 (the mouse or first finger).
  static Vector2 mousePosition();
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  // Mouse-wheel notches this frame (positive away from the user).
  static float mouseScrollDelta();
  // How far the mouse moved this frame, in pixels (y up); also while the cursor is locked and its position
  // stays put.
  static Vector2 mouseDelta();
  // A locked cursor is hidden and held in the window (the desktop's relative mouse mode): mousePosition()
  // stays where it was locked and only mouseDelta() moves. Unlocking shows it again. Headless it is state only.
  static void SetCursorLocked(bool locked);
  static bool cursorLocked();
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // With multi-touch off only the first finger counts.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  static int screenWidth();
  static int screenHeight();
  static float dpi();

  // Backend side.
  static void SetScreen(int width, int height, float dpi);
  static void BeginFrame();
  static void FeedPointer(int id, Vector2 position, bool down);
  static void FeedKey(Key key, bool down);
  static void FeedScroll(float notches);
  // Mouse movement that leaves the position where it is (a locked cursor).
  static void FeedMouseMotion(Vector2 delta);
  // Called with the new state whenever the cursor lock changes (the desktop backend applies it); null: none.
  static void SetCursorLockHandler(std::function<void(bool)> handler);
  // For the rest of this frame nothing is pressed, held or touched (something covers the game).
  static void Suppress();
  static void Reset();
};

// Scripted pointer and key input for headless runs: each event is applied at the start of its frame.
class ScriptedInput {
 public:
  static void Press(int frame, Vector2 position, int pointer = 0);
  static void Move(int frame, Vector2 position, int pointer = 0);
  static void Release(int frame, Vector2 position, int pointer = 0);
  // Press, a straight drag over `frames` frames, and release.
  static void Drag(int frame, Vector2 from, Vector2 to, int frames, int pointer = 0);
  static void Tap(int frame, Vector2 position, int pointer = 0);
  static void KeyPress(int frame, Key key);
  static void Apply(int frame);
  static void Clear();
  static bool empty();
};

}  // namespace engine
