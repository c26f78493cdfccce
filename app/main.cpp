#include <cstdio>

int main() {
    std::puts("Coralwick: the game is being built; nothing to run yet.");
    return 1;
}
