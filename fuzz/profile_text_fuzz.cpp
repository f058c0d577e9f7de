// Any profile content reads, and an edit reads back what it wrote without changing what any
// other entry reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    kernel::IniText ini(text);
    for (std::string_view section : ini.sections())
        for (std::string_view key : ini.keys(section))
            if (!ini.value(section, key))
                std::abort();

    kernel::IniText edited = ini;
    if (edited.set("Dravelin 1.1", "Zoomed", "1")) {
        if (edited.value("dravelin 1.1", "ZOOMED") != std::string_view("1"))
            std::abort();
        // and every other entry reads as it did
        for (std::string_view section : ini.sections())
            for (std::string_view key : ini.keys(section))
                if (!(kernel::EqualNoCase(section, "Dravelin 1.1") && kernel::EqualNoCase(key, "Zoomed")) &&
                    edited.value(section, key) != ini.value(section, key))
                    std::abort();
    }
    edited.eraseSection("devices");
    if (edited.hasSection("DEVICES"))
        std::abort();
    edited.eraseKey("Dravelin 1.1", "zoomed");
    if (edited.value("Dravelin 1.1", "Zoomed"))
        std::abort();
    return 0;
}
