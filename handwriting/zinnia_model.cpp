/*
 * Turns a recogniser's model file into a list of characters and back, byte by byte so that the
 * host's byte order does not matter. Reading walks a cursor through the bytes, asks before each
 * piece whether enough is left, and gives up with a reason at the first thing that does not fit.
 * Writing leaves room for the magic, appends everything, then fills it in from the final size.
 * Picking characters by name works on the list between the two.
 */
#include "handwriting/zinnia_model.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pomurako::handwriting {
namespace {

constexpr std::uint32_t kMagicXor = 0x0ef71821u;
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kNameBytes = 16;

// Word, Float and Name do not check the bounds themselves; call Has for the bytes first.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    // The cursor stays within the bytes, so this subtraction cannot wrap, whereas at_ + n could
    // for a huge n.
    bool Has(std::size_t n) const { return bytes_.size() - at_ >= n; }
    std::uint32_t Word() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[at_ + i]} << (8 * i);
        at_ += 4;
        return v;
    }
    float Float() { return std::bit_cast<float>(Word()); }
    std::string Name() {
        const auto* p = reinterpret_cast<const char*>(bytes_.data() + at_);
        at_ += kNameBytes;
        // A name may fill all 16 bytes with no closing zero, so the search for its end stops at
        // the field's edge.
        return std::string(p, strnlen(p, kNameBytes));
    }
    std::size_t At() const { return at_; }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

void PutWord(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Returns nullopt so that a reader can record the reason and leave in one statement.
std::nullopt_t Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ModelCharacter>> ReadModel(std::span<const unsigned char> bytes,
                                                     std::string* error) {
    Reader in(bytes);
    if (!in.Has(12)) return Fail(error, "shorter than the header");
    const std::uint32_t magic = in.Word();
    if ((magic ^ kMagicXor) != bytes.size())
        return Fail(error, "the magic does not match the file's size");
    if (const std::uint32_t version = in.Word(); version != kVersion)
        return Fail(error, "version " + std::to_string(version));
    const std::uint32_t count = in.Word();
    std::vector<ModelCharacter> model;
    // The count comes from the file, so nothing is reserved for it; one that is too large ends at
    // the check below when the bytes run out.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.Has(kNameBytes + 4)) return Fail(error, "cut short in a character");
        ModelCharacter c;
        c.name = in.Name();
        c.bias = in.Float();
        for (;;) {
            if (!in.Has(8)) return Fail(error, "a character's weights do not end");
            const auto index = static_cast<std::int32_t>(in.Word());
            // Read before the index is tested, because the closing pair has a weight too and the
            // cursor must pass it.
            const float weight = in.Float();
            if (index == -1) break;
            c.weights.emplace_back(index, weight);
        }
        model.push_back(std::move(c));
    }
    if (in.At() != bytes.size()) return Fail(error, "bytes after the last character");
    return model;
}

std::vector<unsigned char> WriteModel(const std::vector<ModelCharacter>& characters) {
    std::vector<unsigned char> out;
    PutWord(out, 0);  // the magic, once the size is known
    PutWord(out, kVersion);
    PutWord(out, static_cast<std::uint32_t>(characters.size()));
    for (const ModelCharacter& c : characters) {
        char name[kNameBytes] = {};
        // Copies at most 15 bytes, so the last one stays zero; a longer name is cut.
        std::memcpy(name, c.name.data(), std::min(c.name.size(), kNameBytes - 1));
        out.insert(out.end(), name, name + kNameBytes);
        PutWord(out, std::bit_cast<std::uint32_t>(c.bias));
        for (const auto& [index, weight] : c.weights) {
            PutWord(out, static_cast<std::uint32_t>(index));
            PutWord(out, std::bit_cast<std::uint32_t>(weight));
        }
        // No real weight may use index -1, or reading would end the list there.
        PutWord(out, static_cast<std::uint32_t>(-1));
        PutWord(out, std::bit_cast<std::uint32_t>(0.0f));
    }
    const auto magic = static_cast<std::uint32_t>(out.size()) ^ kMagicXor;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(magic >> (8 * i));
    return out;
}

std::vector<ModelCharacter> Keep(const std::vector<ModelCharacter>& model,
                                 const std::vector<std::string>& names) {
    std::vector<ModelCharacter> kept;
    for (const std::string& name : names) {
        // Takes the first character of that name; a name listed twice is kept twice.
        const auto it = std::find_if(model.begin(), model.end(),
                                     [&](const ModelCharacter& c) { return c.name == name; });
        if (it != model.end()) kept.push_back(*it);
    }
    return kept;
}

}  // namespace pomurako::handwriting
