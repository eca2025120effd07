#pragma once

#include "shell/Desktop.h"

// Whether a popup or a crossing's sound would intrude on what the user is
// doing: presenting, or playing or watching something full screen.
namespace tarnwick {

// A popup at Pointer would: the system says the user is busy, or a
// full-screen window covers the monitor Pointer is on. The user working on
// another monitor still gets a popup there.
bool PopupWouldIntrude(const TUserActivity& Activity, TPoint Pointer);

// A crossing's sound would: the system says the user is busy, or a
// full-screen window is up, whose sound it would play over.
bool SoundWouldIntrude(const TUserActivity& Activity);

}  // namespace tarnwick
