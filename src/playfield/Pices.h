#pragma once

#include "engine/core/Component.h"

// Marks a break-apart piece of the target in the scene; it has no behaviour of its own.
class Pices : public eng::Cloneable<Pices> {};
