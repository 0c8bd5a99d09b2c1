#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// To show or to hide a widget is to make the object that carries it active or inactive; a
// widget the scene left unset is skipped.
class UiShow {
public:
    // The object that carries a widget, or nullptr for a widget the scene left unset.
    static eng::GameObject* ObjectOf(const eng::Ref<eng::GameObject>& object) {
        return object.get();
    }
    template <class Widget>
    static eng::GameObject* ObjectOf(const eng::Ref<Widget>& widget) {
        return widget ? &widget->gameObject() : nullptr;
    }

    template <class Target>
    static void Set(const Target& target, bool shown) {
        if (eng::GameObject* object = ObjectOf(target)) {
            object->SetActive(shown);
        }
    }
    template <class Target>
    static void Show(const Target& target) {
        Set(target, true);
    }
    template <class Target>
    static void Hide(const Target& target) {
        Set(target, false);
    }

    // One widget of a form and whether the form shows it.
    struct Shown {
        eng::GameObject* object;
        bool shown;
    };
    // Shows and hides the widgets of a form in the order given.
    static void LayOut(std::initializer_list<Shown> form) {
        for (const Shown& widget : form) {
            if (widget.object != nullptr) {
                widget.object->SetActive(widget.shown);
            }
        }
    }

    static void Label(const eng::Ref<eng::Text>& label, std::string_view value) {
        if (label) {
            label->SetText(value);
        }
    }
};
