/*
 * Each time the component is enabled, it asks for its object's destruction after `time` seconds.
 */
#include "src/ui/DestroySelf.h"

#include "engine/core/GameObject.h"

void DestroySelf::OnEnable() {
    Destroy(gameObject(), time);
}
