// The binary model file of the Zinnia recogniser, read and written in
// standard C++: a header (magic, version, count) and a list of characters,
// each a 16-byte name, a bias and index-weight pairs ending at index -1,
// all little-endian. The magic is the file's size XOR a fixed word, so a
// file cut short is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pomurako::handwriting {

struct ModelCharacter {
    std::string name;  // UTF-8, at most 15 bytes
    float bias = 0;
    std::vector<std::pair<std::int32_t, float>> weights;  // without the closing -1
};

// The characters of a model file, in its order; nothing, and why in *error,
// when the bytes are not a whole model.
std::optional<std::vector<ModelCharacter>> ReadModel(std::span<const unsigned char> bytes,
                                                     std::string* error = nullptr);

// The model file holding these characters, in this order, as Zinnia loads it.
std::vector<unsigned char> WriteModel(const std::vector<ModelCharacter>& characters);

// The characters named in `names`, in that order; a name the model lacks
// leaves it out.
std::vector<ModelCharacter> Keep(const std::vector<ModelCharacter>& model,
                                 const std::vector<std::string>& names);

}  // namespace pomurako::handwriting
