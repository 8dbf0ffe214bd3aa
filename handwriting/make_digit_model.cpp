// Build-time tool: takes the digits 0-9 out of Zinnia's full Japanese model
// and writes them as a model file of their own and as a C++ source that
// holds the same bytes, so that the recogniser carries 25 kB, not 26 MB.
//   make_digit_model FULL.model DIGITS.model digit_model.cpp
#include "handwriting/zinnia_model.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using namespace pomurako::handwriting;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_digit_model FULL.model DIGITS.model digit_model.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // A file that cannot be opened gives no bytes, and ReadModel refuses those as shorter than a
    // header, so this one check covers both.
    const std::vector<unsigned char> full{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto model = ReadModel(full, &error);
    if (!model) {
        std::cerr << argv[1] << ": not a Zinnia model (" << error << ")\n";
        return 1;
    }
    // The order counts: Keep returns the characters in the order asked for, which puts each digit
    // at the index equal to its value.
    const std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const std::vector<ModelCharacter> kept = Keep(*model, digits);
    // Keep passes over names the model lacks, so a missing digit shows only in the count.
    if (kept.size() != digits.size()) {
        std::cerr << argv[1] << ": holds " << kept.size() << " of the ten digits\n";
        return 1;
    }
    // One buffer feeds both outputs, which keeps the model file and the built-in array identical
    // byte for byte.
    const std::vector<unsigned char> bytes = WriteModel(kept);

    std::ofstream file(argv[2], std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream source(argv[3]);
    source << "// Written at build time by make_digit_model: the digits 0-9 of Zinnia's\n"
              "// Japanese handwriting model (" << model->size() << " characters).\n"
              "#include \"handwriting/digit_model.h\"\n\n"
              "namespace pomurako::handwriting {\nnamespace {\n"
              "// Zinnia reads the weights in place: 4-byte aligned.\n"
              "alignas(4) const unsigned char kModel[" << bytes.size() << "] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast each byte would be written as a character, not as a number. A new line
        // starts at every sixteenth byte.
        source << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ',';
    }
    source << "\n};\n}  // namespace\n\n"
              "std::span<const unsigned char> DigitModel() { return kModel; }\n\n"
              "}  // namespace pomurako::handwriting\n";
    // Closing flushes what is still buffered, so the check after it sees a failed last write as
    // well as a failed open.
    file.close();
    source.close();
    if (!file || !source) {
        std::cerr << "could not write " << argv[2] << " or " << argv[3] << '\n';
        return 1;
    }
    std::cout << "digit model: " << bytes.size() << " bytes, " << kept.size() << " of "
              << model->size() << " characters\n";
    return 0;
}
