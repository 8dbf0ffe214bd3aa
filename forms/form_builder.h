// Builds a window's controls from the layout table, as platform controls.
#pragma once

#include "behaviour/controls.h"
#include "behaviour/layout.h"

#include <QFont>
#include <QWidget>

#include <array>

namespace pomurako {

using ControlMap = std::array<QWidget*, kControlCount>;

QFont FontOf(const FontStyle& font);

// Creates every control of the window `form` stands for, in table order,
// places them, sets their fonts, colours, texts and flags, and chains the
// window's tab order. Returns them by id; controls of other windows stay null.
ControlMap BuildControls(QWidget& form, Control window);

// Control of that window by id, checked to be of the expected class.
template <class T>
T* ControlAs(const ControlMap& map, Control c)
{
    auto* w = dynamic_cast<T*>(map.at(static_cast<std::size_t>(Index(c))));
    Q_ASSERT(w);
    return w;
}

// Points each member at its control: a run of controls whose ids follow
// one another from `first`, in the order of the members.
template <class T, std::size_t N>
void NameRun(const ControlMap& map, T** (&members)[N], Control first)
{
    for (std::size_t i = 0; i < N; ++i) *members[i] = ControlAs<T>(map, Offset(first, static_cast<int>(i)));
}

}  // namespace pomurako
