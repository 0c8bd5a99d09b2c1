#pragma once

// Type tags of the engine's component families that the frame passes look for. A component
// carries the bits of every tagged class it is (an Image is a Graphic too), so a lookup by one of
// these classes is a bit test in place of a dynamic_cast. A class is tagged by a specialization
// of kKindOf declared before the class, and its constructors mark the bit (eng::Cloneable does it
// for its Derived; an abstract base marks its own). Untagged classes are looked up as before.

#include <cstdint>

namespace eng {

enum class ComponentKind : std::uint32_t {
    None = 0,
    Canvas = 1u << 0,
    UiRect = 1u << 1,
    Graphic = 1u << 2,
    Image = 1u << 3,
    Text = 1u << 4,
    RawImage = 1u << 5,
    Button = 1u << 6,
    LayoutGroup = 1u << 7,
    Animator = 1u << 8,
    Tween = 1u << 9,
    Collider2D = 1u << 10,
    CircleCollider2D = 1u << 11,
    BoxCollider2D = 1u << 12,
    EdgeCollider2D = 1u << 13,
    Rigidbody2D = 1u << 14,
    ParticleSystem = 1u << 15,
};

constexpr std::uint32_t KindBits(ComponentKind kind) {
    return static_cast<std::uint32_t>(kind);
}

// The tag of exactly this class (not inherited by its subclasses); None when it has none.
template <class T>
inline constexpr ComponentKind kKindOf = ComponentKind::None;

}  // namespace eng
