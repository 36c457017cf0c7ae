// Input events as the backends deliver them to the window system.
#pragma once

#include "platform/geometry.h"

namespace plat {

enum class MouseButton { Left, Right, Middle };

struct InputEvent {
  enum class Type {
    KeyDown,
    MouseDown,
    MouseUp,
    MouseMove,
    Activate,  // the top-level window became active (value 1) or inactive (0)
    Close,     // the user asked to close the top-level window
    Quit,      // end the program at once, no questions
  };
  Type type = Type::KeyDown;
  int key = 0;        // KeyDown: key code (keys.h)
  unsigned mods = 0;  // KeyDown: modifier bits
  MouseButton button = MouseButton::Left;
  Point pos;      // mouse events: top-level client coordinates
  int value = 0;  // Activate

  static InputEvent Key(int code, unsigned modifiers = 0) {
    InputEvent e;
    e.type = Type::KeyDown;
    e.key = code;
    e.mods = modifiers;
    return e;
  }
  static InputEvent Mouse(Type t, MouseButton b, Point p) {
    InputEvent e;
    e.type = t;
    e.button = b;
    e.pos = p;
    return e;
  }
  static InputEvent Of(Type t, int v = 0) {
    InputEvent e;
    e.type = t;
    e.value = v;
    return e;
  }
};

}  // namespace plat
