/*
 * Creates the example site by calling generateDemoSite with default DemoOptions.
 */
#include "demo/DemoSite.h"

#include "demo/DemoGenerator.h"

namespace dalvira {

Result createDemoSite(Storage &storage, const QString &code)
{
    return generateDemoSite(storage, code, DemoOptions{});
}

} // namespace dalvira
