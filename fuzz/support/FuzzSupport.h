#pragma once

// What the fuzz targets of the program's own areas share: the process objects
// a copy of the program has at start, in a private home, with dialogs that
// answer themselves and a quiet log.
namespace FuzzSupport {

// Application (offscreen), settings store of instance 1 under a temporary
// home, the analyzer's element objects. Call once, from LLVMFuzzerInitialize.
void startProgramObjects(int *argc, char ***argv);

// The private folder files may be written to.
const char *scratchFolder();

} // namespace FuzzSupport
