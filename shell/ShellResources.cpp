/*
 * Registers the two resource sets through a static function outside the namespace, as
 * Q_INIT_RESOURCE must not be expanded inside one.
 */
#include "ShellResources.h"

#include <QtGlobal>

static void initShellResources()
{
    Q_INIT_RESOURCE(shell);
    Q_INIT_RESOURCE(shell_translations);
}

namespace ShellResources {
void init()
{
    initShellResources();
}
}
