// Who is practising: whether the drill asks before it starts, the tiles it
// offers, a name typed for a new child, and the drill's title while it
// writes a named child's records. Both shells draw only what this says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

// A child with records and the time of their latest one, local time with
// offset as the records hold it (2026-12-16T09:05:31+09:00).
struct ChildLatest {
    std::string child;
    std::string latest;
};

struct WhoTile {
    std::string child;  // as --child would name it; "" the default child
    std::string label;  // what the tile says
    bool operator==(const WhoTile&) const = default;
};

struct WhoQuestion {
    bool ask = false;
    std::vector<WhoTile> tiles;  // empty when not asked
};

// Asked only when no child was named at start and the records hold a named
// child. The tiles: each named child, the latest record first, then the
// default child. Times are compared as instants; one that cannot be read
// counts as the oldest.
WhoQuestion AskWho(const std::vector<ChildLatest>& children, bool childNamed);

// A name typed for a new child, as the drill takes it: spaces around it
// dropped, then the rules of --child. `refusal` says in Japanese why it
// cannot be used; empty when `name` can.
struct NewName {
    std::string name;
    std::string refusal;
    bool operator==(const NewName&) const = default;
};
NewName CheckNewName(std::string_view typed);

// The texts of the question.
struct WhoTexts {
    std::string title;        // the window's title
    std::string question;     // "だれがやる？"
    std::string newName;      // the label of the field for a new name
    std::string add;          // its button
};
const WhoTexts& TextsOfWho();

// What a page says once the drill has ended (a page cannot close itself),
// and its button back to a problem.
struct GoodbyeTexts {
    std::string bye;
    std::string again;
};
const GoodbyeTexts& TextsOfGoodbye();

// The drill window's title while it writes the child's records; the
// caption itself for the default child.
std::string DrillTitle(std::string_view caption, std::string_view child);

}  // namespace pomurako
