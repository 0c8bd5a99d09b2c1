/*
 * Turns by speed times frame time: 90 at 1/60 s gives 1.5 degrees.
 */
#include "tests/present/Spinner.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace eng::demo {

void Spinner::Update() {
    transform().Rotate(degreesPerSecond * engine().time().deltaTime());
}

}  // namespace eng::demo
