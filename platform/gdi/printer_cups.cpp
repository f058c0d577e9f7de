// CUPS's destinations through libcups: the scheduler's queues and the user's instances of them.
#include <cups/cups.h>

#include "gdi/printer_list.h"

namespace gdi {
namespace {

int CollectDestination(void* userData, unsigned flags, cups_dest_t* dest)
{
    auto* list = static_cast<PrinterDestinations*>(userData);
    if (!dest || !dest->name || !*dest->name)
        return 1;
    std::string name = dest->name;
    if (dest->instance && *dest->instance)
        name += "/" + std::string(dest->instance);
    std::erase_if(*list, [&](const PrinterDestination& d) { return d.name == name; });
    if (!(flags & CUPS_DEST_FLAGS_REMOVED))
        list->push_back({name, dest->is_default != 0});
    return 1;
}

}  // namespace

PrinterDestinations QueryCupsDestinations(int timeoutMs)
{
    PrinterDestinations list;
    // Type 0 under the mask "discovered" keeps to the scheduler's own queues (what lpstat -a
    // lists), so no time goes into browsing the network for printers that announce themselves.
    cupsEnumDests(CUPS_DEST_FLAGS_NONE, timeoutMs, nullptr, 0, CUPS_PRINTER_DISCOVERED, CollectDestination, &list);
    return list;
}

}  // namespace gdi
