// The program's own start options, read before anything else so that a
// wrong one is told without a display. Everything it does not know is left
// for the toolkit (-platform, -display, ...).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pomurako {

struct StartOptions {
    std::string child;                     // whose records; "" the default child
    bool kiroku = false;                   // open the records view, not the drill
    std::optional<std::string> exportCsv;  // write every record as CSV here ("-": standard output) and end
};

struct ParsedOptions {
    StartOptions options;
    std::string error;              // one line naming the option; empty when all was understood
    std::vector<std::string> rest;  // the arguments left for the toolkit, in order, the program name first
};

// args: the whole command line, the program name first. Takes both
// "--child NAME" and "--child=NAME".
ParsedOptions ParseStartOptions(const std::vector<std::string>& args);

// A child's name as an option may give it: 1 to 40 characters, no control
// characters, valid UTF-8.
bool ValidChildName(const std::string& name);

}  // namespace pomurako
