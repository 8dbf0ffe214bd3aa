// Writes the corpus of synthesised digits kept in the repository:
//   write_corpus handwriting/tests/digits_corpus.txt
#include "handwriting/tests/stroke_synth.h"

#include <fstream>
#include <iostream>

using namespace pomurako::handwriting;

// Exits with 2 for a wrong command line, 1 when the file could not be written and 0 when it was.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_corpus FILE\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "# Digits drawn by the stroke synthesiser (stroke_synth.h) with seed " << kCorpusSeed
        << ", " << kCorpusPerDigit << " of each.\n"
           "# digit style hand side: x,y x,y ...; next stroke ... (pixels of a side x side square)\n";
    WriteCorpus(out, MakeCorpus(kCorpusPerDigit, kCorpusSeed, kCorpusSide));
    // Closing flushes what is still buffered, so the check below sees late write errors as well as
    // a failed open.
    out.close();
    if (!out) {
        std::cerr << "could not write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
