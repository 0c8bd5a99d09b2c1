#pragma once

#include "engine/core/Component.h"

// The round target of the play scene. For now it only marks the target object the game
// manager points at; turning, bouncing and breaking come with the target itself.
class TargetController : public eng::Cloneable<TargetController> {};
