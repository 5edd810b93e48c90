// grammar-count FILE   prints what a source file of an import holds, by the grammar counter alone: one line of
//                      "frames N signals N values N" (a LIN description also "entries N sections N"), the format
//                      chosen by the file's extension (.dbc, .txt, .ldf, .uef). Exit status 2 for another kind or
//                      a file that cannot be read.
#include "GrammarCount.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: grammar-count FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "grammar-count: cannot read %s\n", path.c_str());
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string ext = path.size() > 4 ? path.substr(path.size() - 4) : std::string();
    grammar_count::Counts c;
    if (ext == ".dbc" || ext == ".DBC")
        c = grammar_count::Dbc(text);
    else if (ext == ".txt" || ext == ".TXT")
        c = grammar_count::TextReport(text);
    else if (ext == ".ldf" || ext == ".LDF")
        c = grammar_count::Ldf(text);
    else if (ext == ".uef" || ext == ".UEF")
        c = grammar_count::Uef(text);
    else {
        std::fprintf(stderr, "grammar-count: no format for %s\n", path.c_str());
        return 2;
    }
    std::printf("frames %d signals %d values %d entries %d sections %d\n", c.frames, c.sigs, c.values, c.entries,
                c.sections);
    return 0;
}
