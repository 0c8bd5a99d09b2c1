#pragma once

#include "engine/core/Component.h"

// Marks the boss picture's object in the scene; it has no behaviour of its own.
class BossController : public eng::Cloneable<BossController> {};
