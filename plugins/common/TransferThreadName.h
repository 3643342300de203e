#pragma once

// The name every link gives its transfer thread, as a debugger or the
// system's thread list shows it (the system keeps 15 characters of it); the
// tests look for it to see that no link outlives the case that made it.
namespace TransferThreadName {
constexpr const char *Name = "zento link";
} // namespace TransferThreadName
