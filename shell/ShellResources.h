#pragma once

namespace ShellResources {
// Registers the compiled-in images, style sheet and translation of the shell
// (they live in a static library, so the program must pull them in).
void init();
}
