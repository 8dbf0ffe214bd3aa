// The window that asks who is practising before the drill opens.
#pragma once

#include "behaviour/who.h"

#include <optional>
#include <string>

namespace pomurako {

// Shows the question's tiles and a field for a new name, and waits. The
// child chosen, as --child would name them ("" the default child);
// nothing when the window was closed without a choice.
std::optional<std::string> AskWhoWindow(const WhoQuestion& question);

}  // namespace pomurako
