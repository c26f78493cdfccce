#include "game/menu.h"

void menu::shareIt() {}
void menu::actuallyDoshare() {}
