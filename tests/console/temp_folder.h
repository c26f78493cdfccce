#pragma once
// The console and reliability suites' scratch folder: the shared one, by its short name.
#include "tests/support/temp_folder.h"

using cw::test::TempFolder;
