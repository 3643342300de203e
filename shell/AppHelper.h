#pragma once

namespace AppHelper {
// Applies the compiled-in skin ":/Qss/default.qss" to the whole application;
// an unreadable resource leaves an empty style sheet.
void loadStyleSheet();
}
