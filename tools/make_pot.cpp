// Writes the catalogues' template, po/coralwick.pot, from the game's sources:
//   make_pot SOURCE_ROOT
// Translators start a language from it, and merge a language with it when the game's texts change
// (msgmerge --update po/de.po po/coralwick.pot).
#include <fstream>
#include <iostream>

#include "tools/game_texts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_pot SOURCE_ROOT\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<GameText> texts = gameTexts(root);
    std::ofstream out(potFile(root), std::ios::binary | std::ios::trunc);
    out << potText(texts);
    if (!out.flush()) {
        std::cerr << "make_pot: cannot write " << potFile(root) << "\n";
        return 1;
    }
    std::cout << potFile(root).string() << ": " << texts.size() << " texts\n";
    return 0;
}
